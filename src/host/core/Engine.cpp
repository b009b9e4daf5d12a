// Engine: frame order and hooks.
#include "host/core/Engine.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/core/Time.h"

namespace host {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : m_scene(std::make_unique<Scene>("Main")) {
    // Engines stack: each remembers the one that was current before it, and its destructor puts
    // that one back. Nested engines must therefore be destroyed in reverse order of construction.
    m_previous = g_current;
    g_current = this;
    Time::Reset();
}

Engine::~Engine() {
    // The scene goes while hooks, services and Current() are still in place, because the OnDisable
    // and OnDestroy of its behaviours may use them.
    m_scene->Clear();
    m_scene.reset();
    // Hooks go before the services, since their closures may hold pointers into one.
    for (auto& list : m_hooks) list.Clear();
    m_appHooks.Clear();
    while (!m_services.empty()) m_services.pop_back();
    g_current = m_previous;
}

Engine* Engine::Current() {
    return g_current;
}

Engine::HookId Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    if (!hook) return 0;
    return m_hooks[static_cast<size_t>(phase)].Add(std::move(hook));
}

Engine::HookId Engine::AddAppEventHook(std::function<void(AppEvent)> hook) {
    if (!hook) return 0;
    return m_appHooks.Add(std::move(hook));
}

void Engine::RemoveHook(HookId id) {
    for (auto& list : m_hooks)
        if (list.Remove(id)) return;
    m_appHooks.Remove(id);
}

void Engine::RunHooks(FramePhase phase) {
    m_hooks[static_cast<size_t>(phase)].ForEach([](const HandlerList<void()>::Handler& hook) {
        // Caught per hook, so one that throws does not keep the later hooks of the phase from
        // running.
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Error(std::string("frame hook failed: ") + e.what());
        }
    });
}

void Engine::RunAppHooks(AppEvent event) {
    m_appHooks.Raise(event);
}

void Engine::Step(double realSeconds) {
    Time::Advance(realSeconds);
    Scene& s = *m_scene;
    RunHooks(FramePhase::Input);
    s.RunStart();
    s.RunUpdate();
    s.RunRoutines(false);
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Animators);
    s.RunLateUpdate();
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::Overlay);
    if (overlayVisible) s.RunOverlay();
    s.RunRoutines(true);
    s.FlushDestroyed();
    if (m_sceneLoad) {
        // Taken out of the member before anything runs: a scene change requested by an OnDestroy
        // during Clear, or by load itself, is kept for the end of the next frame. A moved-from
        // std::function has no specified state, hence the explicit reset.
        auto load = std::move(m_sceneLoad);
        m_sceneLoad = nullptr;
        s.Clear();
        load(s);
    }
    RunHooks(FramePhase::Present);
}

void Engine::SetPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    m_scene->BroadcastPause(paused);
    RunAppHooks(paused ? AppEvent::Paused : AppEvent::Resumed);
}

void Engine::SetFocused(bool focused) {
    if (m_focused == focused) return;
    m_focused = focused;
    m_scene->BroadcastFocus(focused);
    RunAppHooks(focused ? AppEvent::FocusGained : AppEvent::FocusLost);
}

void Engine::NotifyLowMemory() {
    RunAppHooks(AppEvent::LowMemory);
}

void Engine::Quit() {
    m_quitRequested = true;
    // A repeated call still sets the request flag, but behaviours and hooks hear of the quit once.
    if (m_quitSent) return;
    m_quitSent = true;
    m_scene->BroadcastQuit();
    RunAppHooks(AppEvent::Quit);
}

}  // namespace host
