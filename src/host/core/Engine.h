// Engine: the frame loop and the owner of the scene and host services.
//
// One frame, in this order: input events -> Start of new behaviours ->
// Update -> routines resumed -> tweens -> animators (animation events) ->
// LateUpdate -> render (world cameras, UI canvases, debug overlay) ->
// end-of-frame routines -> deferred destroys -> present.
// Host subsystems plug into the phases with AddPhaseHook; the engine knows
// nothing of them. Services are owned by the engine and destroyed after the
// scene, in reverse order of addition. One engine is current at a time
// (Engine::Current()). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "host/core/Scene.h"

namespace host {

enum class FramePhase { Input, Tweens, Animators, Render, Overlay, Present };

enum class AppEvent { Paused, Resumed, FocusLost, FocusGained, Quit };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running, or nullptr.
    static Engine* Current();

    Scene& scene() { return *m_scene; }

    // Runs one frame that lasted realSeconds (the frame time before clamping and scaling).
    void Step(double realSeconds);

    using HookId = int;
    HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
    // Called on pause, resume, focus changes and quit, after the behaviours heard of it.
    HookId AddAppEventHook(std::function<void(AppEvent)> hook);
    void RemoveHook(HookId id);

    void SetPaused(bool paused);
    bool paused() const { return m_paused; }
    void SetFocused(bool focused);
    bool focused() const { return m_focused; }
    // Tells behaviours and hooks that the application quits; the loop ends.
    void Quit();
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    // Whether the overlay phase draws behaviours' OnOverlay.
    bool overlayVisible = false;
    // 0 or less: as fast as possible (headless) or vsync (window).
    int targetFrameRate = 60;

    template <class T>
    T* GetService() const {
        for (auto& s : m_services)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.ptr.get());
        return nullptr;
    }
    template <class T>
    T* AddService(std::unique_ptr<T> service) {
        T* raw = service.get();
        m_services.push_back(
            {std::type_index(typeid(T)), std::unique_ptr<void, void (*)(void*)>(
                                             service.release(), [](void* p) { delete static_cast<T*>(p); })});
        return raw;
    }

private:
    void RunHooks(FramePhase phase);
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> fn;
    };
    struct AppHook {
        HookId id;
        std::function<void(AppEvent)> fn;
    };
    struct Service {
        std::type_index type;
        std::unique_ptr<void, void (*)(void*)> ptr;
    };
    std::vector<Service> m_services;  // destroyed after the scene (declared first)
    std::unique_ptr<Scene> m_scene;
    std::vector<Hook> m_hooks;
    std::vector<AppHook> m_appHooks;
    HookId m_nextHook = 1;
    bool m_paused = false;
    bool m_focused = true;
    bool m_quitRequested = false;
    bool m_quitSent = false;
    Engine* m_previous = nullptr;
};

}  // namespace host
