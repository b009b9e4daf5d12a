// Overlay: the Dear ImGui debug layer, drawn after the UI.
//
// It reads the pointer from host::Input (the same path that SDL events and
// injected test input take), so it works under the offscreen video driver
// where ImGui's own SDL backend sees no mouse; keys and typed text come from
// the SDL events the window forwards. While the overlay shows, behaviours'
// OnOverlay run between BeginFrame and Render and may call ImGui freely.
// One overlay (one ImGui context) per window; main thread only.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include <SDL2/SDL.h>

namespace host {

class Window;

class Overlay {
public:
    explicit Overlay(Window& window);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    void ProcessEvent(const SDL_Event& event);
    // Starts an ImGui frame (and the built-in statistics window when shown).
    void BeginFrame(float deltaSeconds);
    // Draws the frame started by BeginFrame; nothing when none was started.
    void Render();
    bool frameOpen() const { return m_open; }

    // Whether ImGui wants the pointer (a window of the overlay is under it).
    static bool capturesPointer();

    // Game view pixels per Input pixel (more than 1 at a reduced render
    // resolution: Input speaks render pixels, ImGui window units).
    glm::vec2 inputScale{1.0f};
    bool showStats = true;
    // Extra lines for the statistics window (the renderer's counters).
    std::function<void()> statsLines;

private:
    Window& m_window;
    bool m_open = false;
};

}  // namespace host
