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
    m_previous = g_current;
    g_current = this;
    Time::Reset();
}

Engine::~Engine() {
    m_scene->Clear();
    m_scene.reset();
    m_hooks.clear();
    m_appHooks.clear();
    while (!m_services.empty()) m_services.pop_back();
    g_current = m_previous;
}

Engine* Engine::Current() {
    return g_current;
}

Engine::HookId Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    m_hooks.push_back({m_nextHook, phase, std::move(hook)});
    return m_nextHook++;
}

Engine::HookId Engine::AddAppEventHook(std::function<void(AppEvent)> hook) {
    m_appHooks.push_back({m_nextHook, std::move(hook)});
    return m_nextHook++;
}

void Engine::RemoveHook(HookId id) {
    for (auto& h : m_hooks)
        if (h.id == id) h.fn = nullptr;
    for (auto& h : m_appHooks)
        if (h.id == id) h.fn = nullptr;
}

void Engine::RunHooks(FramePhase phase) {
    // By index: a hook may add hooks.
    for (size_t i = 0; i < m_hooks.size(); ++i)
        if (m_hooks[i].phase == phase && m_hooks[i].fn) {
            auto fn = m_hooks[i].fn;
            try {
                fn();
            } catch (const std::exception& e) {
                Log::Error(std::string("frame hook failed: ") + e.what());
            }
        }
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
    RunHooks(FramePhase::Present);
    std::erase_if(m_hooks, [](const Hook& h) { return !h.fn; });
    std::erase_if(m_appHooks, [](const AppHook& h) { return !h.fn; });
}

void Engine::SetPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    m_scene->BroadcastPause(paused);
    for (size_t i = 0; i < m_appHooks.size(); ++i)
        if (m_appHooks[i].fn) m_appHooks[i].fn(paused ? AppEvent::Paused : AppEvent::Resumed);
}

void Engine::SetFocused(bool focused) {
    if (m_focused == focused) return;
    m_focused = focused;
    m_scene->BroadcastFocus(focused);
    for (size_t i = 0; i < m_appHooks.size(); ++i)
        if (m_appHooks[i].fn) m_appHooks[i].fn(focused ? AppEvent::FocusGained : AppEvent::FocusLost);
}

void Engine::Quit() {
    m_quitRequested = true;
    if (m_quitSent) return;
    m_quitSent = true;
    m_scene->BroadcastQuit();
    for (size_t i = 0; i < m_appHooks.size(); ++i)
        if (m_appHooks[i].fn) m_appHooks[i].fn(AppEvent::Quit);
}

}  // namespace host
