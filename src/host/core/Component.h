// Component and Behaviour: what a GameObject is made of.
//
// A GameObject owns its components. A Behaviour is a component with the life
// cycle of an engine script: Awake when first active, OnEnable, Start before
// its first Update, Update, LateUpdate, OnDisable, OnDestroy, and the
// application pause, focus and quit notifications, plus an overlay draw hook.
// The scene calls them; nothing else should. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "host/core/Routine.h"

namespace host {

class GameObject;
class Transform;
class Scene;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    // The registered type name when the type is in the component registry,
    // otherwise the C++ type name.
    virtual std::string_view TypeName() const;
    // The registry's use: the name TypeName gives for every component of that C++ type.
    static void SetRegisteredName(const std::type_info& type, std::string name);
    // A copy for Instantiate of a type that is not in the component registry
    // (internal helpers); nullptr when it cannot be copied. Registered types
    // are copied, and their object references remapped, through their field
    // table (host/assets/ComponentFields.h) instead.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    bool IsDestroyed() const { return m_destroyed; }

protected:
    // Called once when the component has been added to its object.
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* m_gameObject = nullptr;
    bool m_destroyed = false;
};

class Behaviour : public Component {
public:
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return m_started; }

    // Lower runs earlier within a phase; equal orders run in creation order.
    virtual int ExecutionOrder() const { return 0; }
    // Whether the scene calls Update / LateUpdate (both by default). A class
    // whose callback has nothing to do most frames turns it off and on again
    // when there is work; a subclass that overrides a callback its base has
    // turned off turns it back on.
    bool wantsUpdate() const { return m_wantsUpdate; }
    bool wantsLateUpdate() const { return m_wantsLateUpdate; }

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    friend class Scene;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults have nothing to do: on their first call they turn their
    // phase off for this behaviour (so the scene stops calling a class that
    // does not override them). An override calls no Behaviour::Update() or
    // Behaviour::LateUpdate() of its own.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    // Drawn after the UI (debug overlay); only called while the overlay is drawn.
    virtual void OnOverlay() {}
    void SetWantsUpdate(bool wants);
    void SetWantsLateUpdate(bool wants);

private:
    bool m_enabled = true;
    bool m_wantsUpdate = true;
    bool m_wantsLateUpdate = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable ran and OnDisable has not
    uint64_t m_sequence = 0;       // creation order
    size_t m_slot = SIZE_MAX;      // its place in the scene's list while registered
};

// dynamic_cast<T*>(c) for components, remembered per dynamic type: a
// component's type is looked up by its type_info (one pointer compare on a
// hit) and the cast's answer (its offset, or none) is kept in a small cache
// of recent types, one per thread. Finding components by type is what the
// scene, the UI and the game do most often, and a failed dynamic_cast walks
// the whole class hierarchy comparing type names.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    thread_local Entry cache[64];
    const std::type_info* type = &typeid(*c);
    Entry& e = cache[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
    if (e.type != type) {
        T* t = dynamic_cast<T*>(c);
        e.type = type;
        e.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNone;
        return t;
    }
    if (e.offset == kNone) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
}

}  // namespace host
