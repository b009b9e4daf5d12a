// RenderHost: the window, renderer, UI drawing and debug overlay of a running game.
//
// The app makes one after the engine and keeps it for the run:
//
//     std::string error;
//     auto video = host::RenderHost::Create(engine, options, error);
//     if (!video) { print error (one line); exit non-zero; }
//     while (!engine.quitRequested()) engine.Step(video->WaitForNextFrame());
//
// Create hooks into the engine's frame: Render draws the world cameras and
// then the UI canvases into the game view, Overlay starts the ImGui frame
// when engine.overlayVisible, Present draws ImGui, writes a requested
// screenshot and swaps. WaitForNextFrame paces to engine.targetFrameRate
// (10 fps while the window has no focus; the game clock keeps running),
// pumps SDL events into Input and window state into the engine (focus ->
// SetFocused, minimise -> SetPaused, close -> Quit), sets Screen to the
// game view size, and returns the real seconds since the last call.
// Render resolution: a slow device may draw fewer pixels. Below the game
// view's size the world and UI are drawn into an offscreen framebuffer of
// that size and scaled up (linear filter) into the letterboxed view; Screen
// then reports the render resolution and pointer positions arrive in its
// pixels, so layout, canvas scaling and hit tests agree with what is drawn.
// Screenshots and CaptureGameView read that framebuffer (the render
// resolution, without the debug overlay); CaptureDrawable reads the window
// as shown, scaled up.
// Keys: F11 or Alt+Enter toggle full screen, F1 toggles the overlay.
// Destroying the RenderHost removes its hooks; it must go before the engine.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "host/core/Engine.h"
#include "host/render/Image.h"
#include "host/render/Text.h"
#include "host/window/Window.h"

namespace host {

class Renderer;
class Overlay;
class UiRenderer;

struct RenderOptions {
    WindowOptions window;
    // Font files; empty fields are looked up (Text.h).
    FontFiles fonts;
    int unfocusedFrameRate = 10;
    // Anti-aliasing of the world and UI passes: multisampling with this many
    // samples (0: none), else the edge-smoothing pass when postAntiAliasing.
    // Multisampling costs a software rasteriser about three times the frame.
    int samples = 0;
    bool postAntiAliasing = true;
    // The world's share of the view's width and height under the edge pass
    // (Renderer::SetWorldScale; 0: picked from the view's size).
    float worldScale = 0.0f;
};

class RenderHost {
public:
    // nullptr with a one-line message for the player in `error` when there is
    // no display (or no OpenGL 3.3).
    static std::unique_ptr<RenderHost> Create(Engine& engine, const RenderOptions& options,
                                              std::string& error);
    // The message Create gives when the video system does not start.
    static std::string NoDisplayMessage(std::string_view reason);
    ~RenderHost();
    RenderHost(const RenderHost&) = delete;
    RenderHost& operator=(const RenderHost&) = delete;

    double WaitForNextFrame();
    // Pumps pending SDL events without waiting (tests, tools).
    void PumpEvents();

    // Writes the game view to `path` (PNG) once frame `atFrame` (Time::FrameCount)
    // has been drawn; atFrame <= 0: the next frame drawn. onScreenshot hears
    // the result (true, path) or (false, reason).
    void RequestScreenshot(std::string path, int64_t atFrame = 0);
    bool screenshotPending() const { return !m_shotPath.empty(); }
    std::function<void(bool ok, const std::string& pathOrError)> onScreenshot;
    // The game view as drawn so far this frame (RGB, rows top to bottom).
    Image CaptureGameView() const;
    // The whole drawable, letterbox bars included.
    Image CaptureDrawable() const;
    // Called each frame once everything is drawn, before the swap (tests and
    // tools read pixels here).
    std::function<void()> onDrawn;

    // Resizes the window (screen units) or switches full screen, and applies
    // the new letterbox at once.
    void ResizeWindow(int width, int height);
    void SetFullscreen(bool fullscreen);

    // width x height pixels for the game view; (0, 0) (or any size not
    // below the view's) draws at the view's own size. Kept across window
    // resizes: a request larger than the view on one axis is clamped to it.
    void SetRenderResolution(int width, int height);
    // The request as set ((0, 0) = native).
    glm::ivec2 renderResolution() const { return m_renderRequest; }
    // The pixels the game view is drawn at now (what Screen reports).
    glm::ivec2 renderSize() const { return m_renderSize; }

    Window& window() { return *m_window; }
    // Whether the window is minimised now (the app may stop the game clock then).
    bool minimised() const { return m_minimised; }
    Renderer& renderer() { return *m_renderer; }
    Overlay& overlay() { return *m_overlay; }
    UiRenderer& ui() { return *m_ui; }
    // Frame time of the last frames (seconds), for the overlay.
    double lastFrameSeconds() const { return m_lastFrame; }

private:
    explicit RenderHost(Engine& engine);
    void HandleEvent(const union SDL_Event& e);
    void Render();
    void Present();
    void ApplyLayout();
    Image Capture(unsigned framebuffer, glm::ivec4 rect) const;
    // A window point in render-resolution pixels (bottom-left origin).
    glm::vec2 WindowToRender(glm::vec2 windowPoint) const;

    Engine& m_engine;
    RenderOptions m_options;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<UiRenderer> m_ui;
    std::unique_ptr<Overlay> m_overlay;
    std::vector<Engine::HookId> m_hooks;
    std::string m_shotPath;
    int64_t m_shotFrame = 0;
    uint64_t m_lastTicks = 0;
    uint64_t m_nextDeadline = 0;
    double m_lastFrame = 0.0;
    bool m_minimised = false;
    glm::ivec2 m_renderRequest{0, 0};
    glm::ivec2 m_renderSize{1, 1};
};

}  // namespace host
