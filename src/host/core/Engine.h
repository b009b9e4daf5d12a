// Engine: the frame loop and the owner of the scene and host services.
//
// One frame, in this order: input events -> Start of new behaviours ->
// Update -> routines resumed -> tweens -> animators (animation events) ->
// LateUpdate -> render (world cameras, UI canvases, debug overlay) ->
// end-of-frame routines -> deferred destroys -> present.
// Host subsystems plug into the phases with AddPhaseHook; the engine knows
// nothing of them. Hooks are HandlerLists (one per phase and one for app
// events): a hook removed while its phase runs is not called again, one added
// then runs from the next time its phase comes. Services are owned by the engine and destroyed after the
// scene, in reverse order of addition. One engine is current at a time
// (Engine::Current()). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "host/core/HandlerList.h"
#include "host/core/Scene.h"

namespace host {

enum class FramePhase { Input, Tweens, Animators, Render, Overlay, Present };

// LowMemory: the system asks the application to free what it can (SDL's low-memory event).
enum class AppEvent { Paused, Resumed, FocusLost, FocusGained, Quit, LowMemory };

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

    using HookId = uint64_t;
    HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
    // Called on pause, resume, focus changes, quit and low memory, after the behaviours heard of it.
    HookId AddAppEventHook(std::function<void(AppEvent)> hook);
    void RemoveHook(HookId id);

    void SetPaused(bool paused);
    bool paused() const { return m_paused; }
    void SetFocused(bool focused);
    bool focused() const { return m_focused; }
    // Tells behaviours and hooks that the application quits; the loop ends.
    void Quit();
    void RequestQuit() { m_quitRequested = true; }
    // A scene change: at the end of this frame (after the deferred destroys;
    // at the end of the next frame when no frame runs) every object of the
    // scene is destroyed, with OnDisable and OnDestroy, and then load fills the
    // empty scene. What the old objects do as they go never meets the new ones.
    // A later request replaces an earlier one of the same frame.
    void LoadSceneAtEndOfFrame(std::function<void(Scene&)> load) { m_sceneLoad = std::move(load); }
    bool sceneLoadPending() const { return static_cast<bool>(m_sceneLoad); }
    // Tells the app-event hooks that memory runs low.
    void NotifyLowMemory();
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
    void RunAppHooks(AppEvent event);
    struct Service {
        std::type_index type;
        std::unique_ptr<void, void (*)(void*)> ptr;
    };
    std::vector<Service> m_services;  // destroyed after the scene (declared first)
    std::unique_ptr<Scene> m_scene;
    static constexpr size_t kPhases = static_cast<size_t>(FramePhase::Present) + 1;
    std::array<HandlerList<void()>, kPhases> m_hooks;
    HandlerList<void(AppEvent)> m_appHooks;
    std::function<void(Scene&)> m_sceneLoad;
    bool m_paused = false;
    bool m_focused = true;
    bool m_quitRequested = false;
    bool m_quitSent = false;
    Engine* m_previous = nullptr;
};

}  // namespace host
