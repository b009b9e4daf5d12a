// Window: SDL video start-up, GL context, letterbox maths.
#include "host/window/Window.h"

#include <string_view>

#include <algorithm>
#include <cmath>

#include "host/core/Log.h"

namespace host {

// Opens the SDL window with its OpenGL context and keeps the letterboxed game view in step with
// the drawable. Create runs the start-up steps in the order SDL needs and undoes them on failure.
// SetFullscreen and SetSize end in UpdateLayout, which stores the sizes and feeds them to
// LetterboxRect. The two point conversions use those stored sizes, so they are right only once
// UpdateLayout has run for the current window size.
glm::ivec4 LetterboxRect(glm::ivec2 drawable, glm::ivec2 aspect) {
    const int W = std::max(drawable.x, 1), H = std::max(drawable.y, 1);
    if (aspect.x <= 0 || aspect.y <= 0) return {0, 0, W, H};
    // Wider than the aspect: bars left and right; taller: bars top and bottom.
    const double want = static_cast<double>(aspect.x) / aspect.y;
    int w = W, h = H;
    // A 1920 x 1080 drawable at 750 : 1334 is too wide: the height stays, w becomes round(1080 *
    // 0.5622) = 607 and x is (1920 - 607) / 2 = 656.
    if (static_cast<double>(W) / H > want)
        w = std::max(1, static_cast<int>(std::lround(H * want)));
    else
        h = std::max(1, static_cast<int>(std::lround(W / want)));
    return {(W - w) / 2, (H - h) / 2, w, h};
}

std::unique_ptr<Window> Window::Create(const WindowOptions& o, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back on its own to a driver that shows
    // nothing; a player would get an invisible game. Only a driver that was
    // asked for by name (SDL_VIDEODRIVER=offscreen for screenshots) may be one.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") &&
        !(asked && *asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "no display found";
        return nullptr;
    }
    SDL_EnableScreenSaver();
    // GL attributes affect windows and contexts created afterwards, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<Window> w(new Window());
    w->m_aspect = o.aspect;
    // A remembered corner is used only while it lies on a display still there.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (o.position) {
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect bounds{};
            if (SDL_GetDisplayBounds(d, &bounds) != 0) continue;
            const SDL_Point corner{o.position->x, o.position->y};
            // SDL_PointInRect leaves out the right and bottom edges: x = 1920 is not on a display
            // spanning 0 to 1920 but on the one that starts there.
            if (SDL_PointInRect(&corner, &bounds)) {
                x = o.position->x;
                y = o.position->y;
                break;
            }
        }
    }
    w->m_window = SDL_CreateWindow(o.title.c_str(), x, y, std::max(o.width, 1), std::max(o.height, 1), flags);
    // Seeds the windowed size, because NoteWindowedPlace records nothing while the window is full
    // screen.
    w->m_windowedSize = {std::max(o.width, 1), std::max(o.height, 1)};
    if (!w->m_window) {
        // The text is taken before SDL_QuitSubSystem, which could replace it.
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->m_context = SDL_GL_CreateContext(w->m_window);
    if (!w->m_context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(w->m_window);
        // Cleared so that ~Window, run when w goes out of scope, does not destroy the window and
        // quit the subsystem a second time.
        w->m_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The swap interval applies to the current context, so this has to come before SetVsync.
    SDL_GL_MakeCurrent(w->m_window, w->m_context);
    w->SetVsync(o.vsync);
    w->UpdateLayout();
    return w;
}

// A non-null m_window also means the video subsystem is still held; the failure paths of Create
// leave it null after quitting SDL themselves. The context goes before its window.
Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) {
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void Window::UpdateLayout() {
    SDL_GetWindowSize(m_window, &m_windowSize.x, &m_windowSize.y);
    SDL_GL_GetDrawableSize(m_window, &m_drawable.x, &m_drawable.y);
    // A size of at least 1 keeps the scale in the point conversions finite and non-zero.
    m_windowSize = glm::max(m_windowSize, glm::ivec2(1));
    m_drawable = glm::max(m_drawable, glm::ivec2(1));
    m_view = LetterboxRect(m_drawable, m_aspect);
    NoteWindowedPlace();
}

void Window::NoteWindowedPlace() {
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    // Desktop full screen includes the SDL_WINDOW_FULLSCREEN bit, so it is caught too.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(m_window, &m_windowedPos.x, &m_windowedPos.y);
    SDL_GetWindowSize(m_window, &m_windowedSize.x, &m_windowedSize.y);
    m_windowedSize = glm::max(m_windowedSize, glm::ivec2(1));
}

// Scales to drawable pixels, then flips y and takes off the bars. With a 960 x 540 window, a 1920
// x 1080 drawable and the view {656, 0, 607, 1080}, (480, 270) becomes (960, 540) and then (304,
// 540). Points over the bars are not clamped and fall outside the view's range.
glm::vec2 Window::WindowToGameView(glm::vec2 p) const {
    glm::vec2 scale = glm::vec2(m_drawable) / glm::vec2(m_windowSize);
    glm::vec2 px = p * scale;
    return {px.x - static_cast<float>(m_view.x),
            static_cast<float>(m_drawable.y) - px.y - static_cast<float>(m_view.y)};
}

// Takes the same steps backwards: (304, 540) becomes (960, 540) in drawable pixels and (480, 270)
// in the window.
glm::vec2 Window::GameViewToWindow(glm::vec2 g) const {
    glm::vec2 scale = glm::vec2(m_drawable) / glm::vec2(m_windowSize);
    glm::vec2 px(g.x + static_cast<float>(m_view.x),
                 static_cast<float>(m_drawable.y) - (g.y + static_cast<float>(m_view.y)));
    return px / scale;
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// A refused change is only logged, and the layout is read again either way.
void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("window: cannot change full screen: ") + SDL_GetError());
    UpdateLayout();
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(m_window, std::max(width, 1), std::max(height, 1));
    UpdateLayout();
}

void Window::SetVsync(bool vsync) {
    // Adaptive vsync first (tears rather than halving the rate when late).
    if (vsync) {
        // SDL returns non-zero where adaptive vsync is not supported; plain vsync is then
        // requested.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

void Window::Swap() {
    SDL_GL_SwapWindow(m_window);
}

}  // namespace host
