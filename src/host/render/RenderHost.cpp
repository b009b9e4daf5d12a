// RenderHost: frame hooks, event pump, pacing, screenshots.
#include "host/render/RenderHost.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <algorithm>

#include "host/core/Log.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/render/GL.h"
#include "host/render/Overlay.h"
#include "host/render/Renderer.h"
#include "host/render/UiRenderer.h"

namespace host {

// Runs a windowed game: Create builds the window first, then the renderer, UI and overlay that
// need its GL context, and adds three hooks to the engine's frame. The app then alternates
// WaitForNextFrame, which paces, pumps events and measures time, with an engine step that fires
// the hooks: Render draws world then UI, Present adds the overlay, serves a screenshot and swaps.
// ApplyLayout keeps view size, render size, Screen and overlay scale in agreement, so code that
// resizes the window or changes the requested resolution ends there. m_minimised, set by
// HandleEvent, slows pacing and stops drawing.
std::string RenderHost::NoDisplayMessage(std::string_view reason) {
    // The reason comes from the video system and may run over several lines: the message is one.
    std::string why;
    // Leading blanks are dropped and inner runs become one space: "a\r\n\tb " gives "a b " here,
    // and the loop below trims the last space.
    for (char c : reason) {
        const bool space = c == '\n' || c == '\r' || c == '\t' || c == ' ';
        if (space && (why.empty() || why.back() == ' ')) continue;
        why += space ? ' ' : c;
    }
    while (!why.empty() && why.back() == ' ') why.pop_back();
    // A reason made only of whitespace is empty by now; the stock text keeps the brackets in the
    // message from being empty.
    if (why.empty()) why = "the video system does not start";
    return "No display available (" + why +
           "): run with --headless (and --frames N or --seconds S), or render without a display with "
           "SDL_VIDEODRIVER=offscreen --screenshot FILE [--at-frame N].";
}

RenderHost::RenderHost(Engine& engine) : m_engine(engine) {}

std::unique_ptr<RenderHost> RenderHost::Create(Engine& engine, const RenderOptions& options,
                                               std::string& error) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<RenderHost> h(new RenderHost(engine));
    h->m_options = options;
    std::string reason;
    h->m_window = Window::Create(options.window, reason);
    // On failure h is destroyed with no hooks and null members, so its destructor has nothing to
    // remove from the engine.
    if (!h->m_window) {
        error = NoDisplayMessage(reason.empty() ? "the video system does not start" : reason);
        return nullptr;
    }
    if (!options.fonts.ui.empty() || !options.fonts.cjk.empty())
        TextEngine::Get().SetFontFiles(options.fonts);
    if (!TextEngine::Get().Ready()) Log::Warning(TextEngine::Get().error());
    InstallTextMeasurer();
    // The Renderer constructor makes GL calls, so the window must exist. The setters below record
    // settings; the framebuffers they call for are made later, in Renderer::BindTarget.
    h->m_renderer = std::make_unique<Renderer>();
    h->m_renderer->SetMultisample(options.samples);
    h->m_renderer->SetPostAntiAliasing(options.postAntiAliasing);
    h->m_renderer->SetWorldScale(options.worldScale);
    h->m_ui = std::make_unique<UiRenderer>(*h->m_renderer);
    h->m_overlay = std::make_unique<Overlay>(*h->m_window);
    // The raw renderer pointer stays valid because the destructor resets the overlay before the
    // renderer.
    h->m_overlay->statsLines = [r = h->m_renderer.get()] {
        const RenderStats& s = r->stats();
        ImGui::Text("cameras %d  draws %d  objects %d  particles %d  ui draws %d", s.cameras, s.drawCalls,
                    s.instances, s.particles, s.uiDrawCalls);
    };
    Screen::SetHasWindow(true);
    // Needs the window, renderer and overlay, and runs before the hooks are added so that the
    // first frame already has a render size.
    h->ApplyLayout();
    // The hooks may keep this pointer: the object is on the heap, moving the returned unique_ptr
    // does not move it, and the destructor removes the hooks.
    RenderHost* self = h.get();
    h->m_hooks.push_back(engine.AddPhaseHook(FramePhase::Render, [self] { self->Render(); }));
    h->m_hooks.push_back(engine.AddPhaseHook(FramePhase::Overlay, [self] {
        if (self->m_engine.overlayVisible) self->m_overlay->BeginFrame(Time::UnscaledDeltaTime());
    }));
    h->m_hooks.push_back(engine.AddPhaseHook(FramePhase::Present, [self] { self->Present(); }));
    // Without this start value the first WaitForNextFrame would report the whole counter as frame
    // time.
    h->m_lastTicks = SDL_GetPerformanceCounter();
    h->PumpEvents();
    return h;
}

// Hooks go first so the engine cannot call into a half-destroyed host. The overlay and UI both
// refer to the renderer and go before it; the window goes last because freeing GL objects needs
// its context.
RenderHost::~RenderHost() {
    for (auto id : m_hooks) m_engine.RemoveHook(id);
    m_overlay.reset();
    m_ui.reset();
    m_renderer.reset();
    m_window.reset();
    Screen::SetHasWindow(false);
}

void RenderHost::ApplyLayout() {
    m_window->UpdateLayout();
    const glm::ivec4 v = m_window->gameView();
    const glm::ivec2 view(v.z, v.w);
    const glm::ivec2 req = m_renderRequest;
    // One shorter axis is enough. With a 1600 x 900 view, a request of 2000 x 500 counts as
    // reduced and is clamped to 1600 x 500; 2000 x 1000 is not, and draws at the view's size.
    const bool reduced = req.x > 0 && req.y > 0 && (req.x < view.x || req.y < view.y);
    m_renderer->SetRenderTarget(reduced ? glm::min(req, view) : glm::ivec2(0));
    // A framebuffer that cannot be made leaves the view at full size.
    m_renderSize = m_renderer->offscreen() ? m_renderer->targetSize() : view;
    Screen::SetSize(m_renderSize.x, m_renderSize.y);
    // View pixels per render pixel: a 1600 x 900 view drawn at 800 x 450 gives (2, 2).
    const glm::vec2 toView = glm::vec2(view) / glm::vec2(m_renderSize);
    m_overlay->inputScale = toView;
    float ddpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(m_window->sdl());
    // If the display cannot be queried, Screen keeps its earlier density. Example: 96 dpi with two
    // drawable pixels per window unit is 192, and a half-size render brings it back to 96.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
        // Drawable pixels per window unit scale the density on high-DPI screens;
        // a reduced render resolution has fewer pixels to the inch.
        Screen::SetDpi(ddpi * static_cast<float>(m_window->drawableSize().x) /
                       static_cast<float>(m_window->windowSize().x) / toView.x);
    }
    m_renderer->SetGameView(v);
}

void RenderHost::SetRenderResolution(int width, int height) {
    // A size with either side zero or negative is stored as (0, 0), meaning native. The raw
    // request is kept, so ApplyLayout can judge it again after a resize.
    m_renderRequest = width > 0 && height > 0 ? glm::ivec2(width, height) : glm::ivec2(0);
    ApplyLayout();
}

glm::vec2 RenderHost::WindowToRender(glm::vec2 p) const {
    const glm::ivec4 v = m_window->gameView();
    return m_window->WindowToGameView(p) * glm::vec2(m_renderSize) / glm::vec2(v.z, v.w);
}

double RenderHost::WaitForNextFrame() {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    int fps = m_engine.targetFrameRate;
    // The lower rate wins: a target of 60 drops to 10 with the default options, a target of 5
    // stays 5, and an unlimited target (0 or less) also becomes 10.
    if (!m_engine.focused() || m_minimised)
        fps = fps > 0 ? std::min(fps, m_options.unfocusedFrameRate) : m_options.unfocusedFrameRate;
    if (fps > 0) {
        const uint64_t period = freq / static_cast<uint64_t>(fps);
        uint64_t now = SDL_GetPerformanceCounter();
        if (m_nextDeadline == 0) m_nextDeadline = now;
        // Sleep most of the wait, then yield the last millisecond or so.
        while (now < m_nextDeadline) {
            // With 5 ms left it sleeps 4; below 2 ms it only yields and checks the clock again,
            // since a sleep may overrun.
            uint64_t ms = (m_nextDeadline - now) * 1000 / freq;
            if (ms > 1)
                SDL_Delay(static_cast<Uint32>(ms - 1));
            else
                SDL_Delay(0);
            now = SDL_GetPerformanceCounter();
        }
        // Stepping from the deadline and not from now keeps the average rate: waking 2 ms late
        // makes the next wait 2 ms shorter.
        m_nextDeadline += period;
        if (m_nextDeadline < now) m_nextDeadline = now + period;  // fell behind: no catching up
    } else {
        // Zero means no schedule, so a limit set later starts from that moment and not from an old
        // deadline.
        m_nextDeadline = 0;
    }
    // Pumped after the wait, so the step that follows sees the newest input.
    PumpEvents();
    const uint64_t now = SDL_GetPerformanceCounter();
    m_lastFrame = static_cast<double>(now - m_lastTicks) / static_cast<double>(freq);
    m_lastTicks = now;
    return m_lastFrame;
}

void RenderHost::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void RenderHost::HandleEvent(const SDL_Event& e) {
    // The overlay sees the event first but does not consume it: the game's handling below runs as
    // well.
    m_overlay->ProcessEvent(e);
    Window& w = *m_window;
    switch (e.type) {
        case SDL_QUIT:
            m_engine.Quit();
            break;
        case SDL_APP_LOWMEMORY:
            m_engine.NotifyLowMemory();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    ApplyLayout();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    w.NoteWindowedPlace();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_engine.SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_engine.SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    m_minimised = true;
                    m_engine.SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // These events also arrive for a window that was not minimised; the test keeps
                    // them from lifting a pause set elsewhere.
                    if (m_minimised) {
                        m_minimised = false;
                        m_engine.SetPaused(false);
                    }
                    ApplyLayout();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding F11 toggles once and Input gets a single press.
            // The hotkeys below are still queued as ordinary keys.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11 ||
                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                SetFullscreen(!w.fullscreen());
            } else if (e.key.keysym.sym == SDLK_F1) {
                m_engine.overlayVisible = !m_engine.overlayVisible;
            }
            Input::QueueKey(e.key.keysym.sym, true);
            break;
        case SDL_KEYUP:
            Input::QueueKey(e.key.keysym.sym, false);
            break;
        case SDL_MOUSEMOTION:
            // Touches arrive as touches; SDL's mouse copies of them would count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::QueueMouseMove(WindowToRender({e.motion.x, e.motion.y}));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL numbers the middle button 2 and the right one 3, hence a mapping and not a
            // subtraction. Other buttons are ignored.
            int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
            if (b < 0) break;
            Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                    WindowToRender({e.button.x, e.button.y}));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::QueueWheel(glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: (0.5, 0.5) in an 800 x 600
            // window becomes (400, 300) before the conversion.
            glm::vec2 p = WindowToRender(glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(w.windowSize()));
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            Input::QueueTouch(static_cast<int>(e.tfinger.fingerId), phase, p);
            break;
        }
        default:
            break;
    }
}

void RenderHost::Render() {
    m_renderer->ResetStats();
    const glm::ivec4 view = m_window->gameView();
    glm::ivec2 d = m_window->drawableSize();
    // glClear obeys the scissor box and the depth mask, so leftovers of either would spoil the
    // clears below.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (!m_minimised) m_renderer->BindTarget(view);
    // The window's pixels: the bars around the view, and the view itself
    // unless a pass of the renderer's writes every pixel of it at the end.
    if (m_minimised || !m_renderer->drawsOffscreen() || view != glm::ivec4(0, 0, d.x, d.y)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, d.x, d.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (m_minimised) return;
        m_renderer->BindTarget(view);
    }
    if (m_renderer->drawsOffscreen()) {
        const glm::ivec4 t = m_renderer->gameView();
        glViewport(0, 0, t.z, t.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    m_renderer->RenderWorld(m_engine.scene());
    // Must come before the UI: when the world has its own smaller framebuffer, this scales it into
    // the final view and the UI is then drawn over it at full size.
    m_renderer->FinishWorld();
    m_ui->Render(m_engine.scene());
    m_renderer->ResolveTarget(view);
}

void RenderHost::Present() {
    m_overlay->Render();
    if (!m_shotPath.empty() && (m_shotFrame <= 0 || Time::FrameCount() >= m_shotFrame)) {
        // The request is taken out before the callback runs, so onScreenshot may ask for another
        // one without losing it.
        std::string path = std::move(m_shotPath);
        m_shotPath.clear();
        std::string error;
        bool ok = WritePng(path, CaptureGameView(), error);
        if (ok)
            Log::Info("screenshot written to " + path);
        else
            Log::Error("screenshot failed: " + error);
        if (onScreenshot) onScreenshot(ok, ok ? path : error);
    }
    if (onDrawn) onDrawn();
    m_window->Swap();
    TextEngine::Get().Collect();
}

void RenderHost::ResizeWindow(int width, int height) {
    m_window->SetSize(width, height);
    ApplyLayout();
}

void RenderHost::SetFullscreen(bool fullscreen) {
    m_window->SetFullscreen(fullscreen);
    ApplyLayout();
}

void RenderHost::RequestScreenshot(std::string path, int64_t atFrame) {
    // One request is held at a time; a new one replaces one still waiting.
    m_shotPath = std::move(path);
    m_shotFrame = atFrame;
}

Image RenderHost::CaptureGameView() const {
    if (m_renderer->offscreen()) {
        const glm::ivec2 t = m_renderer->targetSize();
        return Capture(m_renderer->targetFramebuffer(), {0, 0, t.x, t.y});
    }
    return Capture(0, m_window->gameView());
}

Image RenderHost::CaptureDrawable() const {
    glm::ivec2 d = m_window->drawableSize();
    return Capture(0, {0, 0, d.x, d.y});
}

Image RenderHost::Capture(unsigned framebuffer, glm::ivec4 v) const {
    Image img;
    img.width = v.z;
    img.height = v.w;
    img.channels = 3;
    std::vector<uint8_t> raw(static_cast<size_t>(v.z) * v.w * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    // Rows are packed without padding to match raw: at width 5 a row is 15 bytes, and the default
    // alignment of 4 would write 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(v.x, v.y, v.z, v.w, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // GL rows run bottom to top; PNG rows top to bottom.
    img.pixels.resize(raw.size());
    const size_t row = static_cast<size_t>(v.z) * 3;
    for (int y = 0; y < v.w; ++y)
        std::copy_n(raw.data() + static_cast<size_t>(y) * row, row,
                    img.pixels.data() + static_cast<size_t>(v.w - 1 - y) * row);
    return img;
}

}  // namespace host
