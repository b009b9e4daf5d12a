// Window: the SDL2 window with its OpenGL 3.3 core context.
//
// The window is resizable and high-DPI aware; the game view is the largest
// rectangle of the UI aspect (portrait 750 x 1334 by default) centred in the
// drawable, the rest are black bars (letterbox). Sizes of the game view are
// drawable pixels, so on a high-DPI screen the game renders at full
// resolution. SDL events are translated here: pointer positions become game
// view pixels with the origin at the bottom-left (bars removed, y flipped).
// The screensaver is allowed. Created by RenderHost; one at a time;
// main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include <SDL2/SDL.h>

namespace host {

// The game view inside a drawable of `drawable` pixels for a view of
// aspect.x : aspect.y (x, y from the bottom-left, width, height).
glm::ivec4 LetterboxRect(glm::ivec2 drawable, glm::ivec2 aspect);

struct WindowOptions {
    std::string title = "MergeDig";
    int width = 450;  // window size in screen coordinates
    int height = 800;
    // Top-left corner in screen coordinates; without one the window is centred.
    std::optional<glm::ivec2> position;
    bool fullscreen = false;
    bool vsync = true;
    glm::ivec2 aspect{750, 1334};
};

class Window {
public:
    // nullptr with the reason in `error` when SDL's video or the GL context
    // cannot start (no display, no GL 3.3).
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return m_window; }
    void* glContext() const { return m_context; }

    // Re-reads the drawable size and recomputes the game view.
    void UpdateLayout();
    glm::ivec2 windowSize() const { return m_windowSize; }
    glm::ivec2 drawableSize() const { return m_drawable; }
    glm::ivec4 gameView() const { return m_view; }
    glm::ivec2 aspect() const { return m_aspect; }

    // A point in window coordinates (top-left origin, screen units) in game
    // view pixels (bottom-left origin).
    glm::vec2 WindowToGameView(glm::vec2 windowPoint) const;
    // The inverse, for the debug overlay.
    glm::vec2 GameViewToWindow(glm::vec2 gamePoint) const;

    // Where the window is when it is not full screen: its top-left corner
    // and size in screen coordinates, as last seen windowed (kept through a
    // full-screen spell, so it can be remembered and restored).
    glm::ivec2 windowedPosition() const { return m_windowedPos; }
    glm::ivec2 windowedSize() const { return m_windowedSize; }
    // Records the place when the window is plainly windowed (moves call it; so does UpdateLayout).
    void NoteWindowedPlace();

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    void SetSize(int width, int height);
    void SetVsync(bool vsync);
    void Swap();

private:
    Window() = default;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    glm::ivec2 m_aspect{750, 1334};
    glm::ivec2 m_windowSize{1};
    glm::ivec2 m_drawable{1};
    glm::ivec4 m_view{0, 0, 1, 1};
    glm::ivec2 m_windowedPos{0};
    glm::ivec2 m_windowedSize{1};
};

}  // namespace host
