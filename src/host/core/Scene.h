// Scene: the tree of root objects, the behaviour lists and the routines.
//
// The scene owns its root objects (and through them everything else). It
// keeps every attached Behaviour in execution order and runs the life-cycle
// phases the engine asks for. Destroys are queued and carried out by
// FlushDestroyed at the end of the frame; removing while iterating is safe.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Routine.h"

namespace host {

class Scene {
public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // A new root object, awake at once.
    GameObject* CreateGameObject(std::string name);
    // Attaches a detached tree under parent (nullptr: as a root) and runs
    // Awake and OnEnable for every active behaviour in it, parents first.
    GameObject* Add(std::unique_ptr<GameObject> object, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    // "root/child/..." from the scene root; nullptr when missing.
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : m_roots)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : m_roots) r->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys every object now, with OnDisable and OnDestroy.
    void Clear();

    RoutineScheduler& routines() { return m_routines; }

    // Phases, called by the engine.
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void RunOverlay();
    void RunRoutines(bool endOfFrame) { m_routines.Tick(endOfFrame); }
    void FlushDestroyed();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    size_t BehaviourCount() const;

private:
    friend class GameObject;
    friend class Behaviour;
    enum Wants : uint8_t { kWantsUpdate = 1, kWantsLateUpdate = 2 };
    static uint8_t WantsOf(const Behaviour* b);
    void Attach(GameObject* object);  // sets scene recursively and registers behaviours
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    // Life-cycle transitions when the effective active state may have changed.
    void Activate(Behaviour* b);
    void Deactivate(Behaviour* b);
    void RefreshTree(GameObject* object);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void CompactBehaviours();
    void Reindex(size_t from);
    template <class F>
    void ForEachBehaviour(F&& f);
    template <class F>
    void ForEachWanting(uint8_t wants, F&& f);

    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    // Execution order; null slots compacted later. m_wants keeps each slot's
    // wantsUpdate / wantsLateUpdate side by side, so a phase skips the
    // behaviours that want nothing without touching them.
    std::vector<Behaviour*> m_behaviours;
    std::vector<uint8_t> m_wants;
    std::vector<Behaviour*> m_pendingStart;
    std::vector<GameObject*> m_destroyObjects;
    std::vector<Component*> m_destroyComponents;
    RoutineScheduler m_routines;
    uint64_t m_nextSequence = 1;
    int m_iterating = 0;
    bool m_needsCompact = false;
    bool m_clearing = false;
};

}  // namespace host
