// Scene: life-cycle phases, attachment and deferred destruction.
// A std::exception from a behaviour is logged and the frame goes on; anything
// else is a fault the application handles (main logs it, saves, exits 1).
#include "host/core/Scene.h"

#include <algorithm>
#include <exception>

#include "host/core/Log.h"

namespace host {

namespace {
// A behaviour that throws is logged with its object and the frame goes on.
template <class F>
void Guarded(Behaviour* b, const char* phase, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(phase) + " of " + std::string(b->TypeName()) + " on " +
                   (b->gameObject() ? b->gameObject()->Path() : std::string("?")) + " failed: " + e.what());
    }
}
}  // namespace

Scene::Scene(std::string name) : m_name(std::move(name)) {}

Scene::~Scene() {
    // Must run while the lists and m_routines still exist, since tearing down behaviours uses
    // them. Plain member destruction would also skip the scene's OnDisable and OnDestroy calls.
    Clear();
}

GameObject* Scene::CreateGameObject(std::string name) {
    return Add(std::make_unique<GameObject>(std::move(name)));
}

GameObject* Scene::Add(std::unique_ptr<GameObject> object, GameObject* parent) {
    if (!object) return nullptr;
    GameObject* raw = object.get();
    // A parent that belongs to another scene, or to none, is ignored and the object becomes a root
    // here.
    if (parent && parent->m_scene != this) parent = nullptr;
    raw->m_parent = parent;
    if (parent)
        parent->m_children.push_back(std::move(object));
    else
        m_roots.push_back(std::move(object));
    GameObject::BumpHierarchyEpoch();
    raw->m_transform.MarkDirty();
    raw->MarkChanged(GameObject::kStructureChanged);
    // The whole tree is registered and its active state set before RefreshTree runs the first
    // Awake, so a callback on a parent finds the children already in the scene.
    Attach(raw);
    raw->UpdateActiveInHierarchy(parent ? parent->m_activeInHierarchy : true);
    RefreshTree(raw);
    return raw;
}

void Scene::Attach(GameObject* object) {
    object->m_scene = this;
    for (auto& c : object->m_components)
        if (auto* b = ComponentCast<Behaviour>(c.get())) RegisterBehaviour(b);
    for (auto& ch : object->m_children) Attach(ch.get());
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // For "ui/panel/title" the head is "ui" and that root searches for "panel/title". The first
    // root with a matching name decides the result; a later root of the same name is not tried.
    for (auto& r : m_roots)
        if (r->name() == head)
            return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

uint8_t Scene::WantsOf(const Behaviour* b) {
    return static_cast<uint8_t>((b->m_wantsUpdate ? kWantsUpdate : 0) |
                                (b->m_wantsLateUpdate ? kWantsLateUpdate : 0));
}

void Scene::RegisterBehaviour(Behaviour* b) {
    // Registration order breaks ties between equal execution orders when CompactBehaviours sorts.
    b->m_sequence = m_nextSequence++;
    const int order = b->ExecutionOrder();
    if (m_iterating > 0) {
        // Appending keeps the indices of a running loop valid; a new behaviour
        // has not started, so its place only matters from the next frame on.
        if (!m_behaviours.empty() && m_behaviours.back() && m_behaviours.back()->ExecutionOrder() > order)
            m_needsCompact = true;  // re-sorted when compacting
        b->m_slot = m_behaviours.size();
        m_behaviours.push_back(b);
        m_wants.push_back(WantsOf(b));
        return;
    }
    // The binary search below reads ExecutionOrder from the entries, so null slots and unsorted
    // appends have to be gone first.
    if (m_needsCompact) CompactBehaviours();
    // upper_bound places the newcomer after those of equal order: with orders 0, 0, 10, a new 0
    // goes to index 2.
    auto it = std::upper_bound(m_behaviours.begin(), m_behaviours.end(), order,
                               [](int o, Behaviour* y) { return o < y->ExecutionOrder(); });
    const auto at = it - m_behaviours.begin();
    m_behaviours.insert(it, b);
    m_wants.insert(m_wants.begin() + at, WantsOf(b));
    // Everything from the insertion point on has moved by one, and UnregisterBehaviour relies on
    // m_slot being exact.
    Reindex(static_cast<size_t>(at));
}

void Scene::Reindex(size_t from) {
    for (size_t i = from; i < m_behaviours.size(); ++i)
        if (Behaviour* b = m_behaviours[i]) b->m_slot = i;
}

void Scene::UnregisterBehaviour(Behaviour* b) {
    if (b->m_slot < m_behaviours.size() && m_behaviours[b->m_slot] == b) {
        // The slot is emptied, not erased, so the indices of a running loop and the other m_slot
        // values stay valid. The zero in m_wants makes ForEachWanting pass over it.
        m_behaviours[b->m_slot] = nullptr;
        m_wants[b->m_slot] = 0;
        m_needsCompact = true;
    }
    // SIZE_MAX is no valid index, so unregistering a second time leaves the lists alone.
    b->m_slot = SIZE_MAX;
    std::replace(m_pendingStart.begin(), m_pendingStart.end(), b, static_cast<Behaviour*>(nullptr));
    m_routines.StopAll(b);
}

void Scene::Activate(Behaviour* b) {
    if (b->m_destroyed || !b->gameObject()->m_activeInHierarchy) return;
    if (!b->m_awoken) {
        // Set before the call, so an Activate reached from inside Awake does not run Awake again.
        b->m_awoken = true;
        Guarded(b, "Awake", [&] { b->Awake(); });
        // Awake may have deactivated or destroyed it.
        if (b->m_destroyed || !b->gameObject()->m_activeInHierarchy) return;
    }
    if (b->m_enabled && !b->m_enabledCalled) {
        b->m_enabledCalled = true;
        Guarded(b, "OnEnable", [&] { b->OnEnable(); });
        // A behaviour disabled and enabled again before its Start is queued twice; RunStart skips
        // the second entry because m_started is set by then.
        if (!b->m_started) m_pendingStart.push_back(b);
    }
}

void Scene::Deactivate(Behaviour* b) {
    if (!b->m_enabledCalled) return;
    // Cleared before the callback, so a nested Deactivate returns early and OnDisable runs once
    // for each OnEnable.
    b->m_enabledCalled = false;
    m_routines.StopAll(b);
    Guarded(b, "OnDisable", [&] { b->OnDisable(); });
}

void Scene::RefreshTree(GameObject* object) {
    // Components may be added by the callbacks: iterate by index.
    for (size_t i = 0; i < object->m_components.size(); ++i) {
        auto* b = ComponentCast<Behaviour>(object->m_components[i].get());
        if (!b) continue;
        // The active state is read anew for each component, as the callback of an earlier one may
        // have changed it.
        if (object->m_activeInHierarchy)
            Activate(b);
        else
            Deactivate(b);
    }
    for (size_t i = 0; i < object->m_children.size(); ++i) RefreshTree(object->m_children[i].get());
}

template <class F>
void Scene::ForEachBehaviour(F&& f) {
    // While this count is above zero, registering appends and unregistering only empties slots,
    // which is what keeps the index loop valid. It is a count, not a flag, because loops can nest;
    // the outermost one compacts.
    ++m_iterating;
    // The length is taken once, so behaviours added by a callback wait for the next pass.
    const size_t n = m_behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = m_behaviours[i];
        // Tested at each slot and not beforehand, since an earlier callback in the same pass may
        // have disabled or removed this behaviour.
        if (b && b->m_enabledCalled) f(b);
    }
    --m_iterating;
    if (m_iterating == 0 && m_needsCompact) CompactBehaviours();
}

// The same, over the behaviours whose slot says they want this phase.
template <class F>
void Scene::ForEachWanting(uint8_t wants, F&& f) {
    ++m_iterating;
    const size_t n = m_behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        if (!(m_wants[i] & wants)) continue;
        Behaviour* b = m_behaviours[i];
        if (b && b->m_enabledCalled) f(b);
    }
    --m_iterating;
    if (m_iterating == 0 && m_needsCompact) CompactBehaviours();
}

void Scene::RunStart() {
    // Behaviours made by a Start run their own Start in the same phase.
    for (int round = 0; round < 64 && !m_pendingStart.empty(); ++round) {
        std::vector<Behaviour*> pending;
        // The swap leaves m_pendingStart empty to collect new arrivals while this batch is walked.
        // If A's Start enables B, B starts in the second round; whatever remains after 64 rounds
        // waits for the next RunStart.
        pending.swap(m_pendingStart);
        pending.erase(std::remove(pending.begin(), pending.end(), nullptr), pending.end());
        // Keep execution order among the pending ones.
        std::stable_sort(pending.begin(), pending.end(), [](Behaviour* x, Behaviour* y) {
            return x->ExecutionOrder() < y->ExecutionOrder();
        });
        // The loop walks its own list, but the count still matters: behaviours registered by a
        // Start are appended to m_behaviours, and compaction waits until the rounds are over.
        ++m_iterating;
        for (Behaviour* b : pending) {
            // One disabled since it was queued is dropped here; m_started is still false, so
            // enabling it later queues it again.
            if (!b || b->m_started || !b->m_enabledCalled) continue;
            // Set before the call, so a Start that throws is not retried and the behaviour still
            // gets its updates.
            b->m_started = true;
            Guarded(b, "Start", [&] { b->Start(); });
        }
        --m_iterating;
    }
    if (m_iterating == 0 && m_needsCompact) CompactBehaviours();
}

void Scene::RunUpdate() {
    ForEachWanting(kWantsUpdate, [](Behaviour* b) {
        // A behaviour enabled after this frame's RunStart has not started yet; it is passed over
        // until its Start has run.
        if (b->m_started) Guarded(b, "Update", [&] { b->Update(); });
    });
}

void Scene::RunLateUpdate() {
    ForEachWanting(kWantsLateUpdate, [](Behaviour* b) {
        if (b->m_started) Guarded(b, "LateUpdate", [&] { b->LateUpdate(); });
    });
}

void Scene::RunOverlay() {
    // There is no m_started test here or in the broadcasts below, so an enabled behaviour can get
    // these calls before its Start.
    ForEachBehaviour([](Behaviour* b) { Guarded(b, "OnOverlay", [&] { b->OnOverlay(); }); });
}

void Scene::BroadcastPause(bool paused) {
    ForEachBehaviour(
        [&](Behaviour* b) { Guarded(b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); }); });
}

void Scene::BroadcastFocus(bool focused) {
    ForEachBehaviour(
        [&](Behaviour* b) { Guarded(b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focused); }); });
}

void Scene::BroadcastQuit() {
    ForEachBehaviour([](Behaviour* b) { Guarded(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); }); });
}

// Counts disabled behaviours too; just the slots emptied during a loop are left out.
size_t Scene::BehaviourCount() const {
    return static_cast<size_t>(
        std::count_if(m_behaviours.begin(), m_behaviours.end(), [](Behaviour* b) { return b; }));
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->m_scene != this || object->m_destroyPending) return;
    // Makes a repeated Destroy a no-op, and lets FlushDestroyed recognise descendants that will go
    // with this object.
    object->m_destroyPending = true;
    m_destroyObjects.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->m_destroyed) return;
    GameObject* go = component->gameObject();
    if (!go || go->m_scene != this) return;
    // A component has no pending flag, as m_destroyed is set only when the removal is carried out,
    // so the queue itself is searched. A duplicate would be read after the first entry had freed
    // the component.
    if (std::find(m_destroyComponents.begin(), m_destroyComponents.end(), component) ==
        m_destroyComponents.end())
        m_destroyComponents.push_back(component);
}

void Scene::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        Deactivate(b);
        // A behaviour that was never active has had no Awake and gets no OnDestroy either.
        if (b->m_awoken) Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
        // Comes after both callbacks, so routines they started are stopped as well.
        UnregisterBehaviour(b);
    }
    c->m_destroyed = true;
    go->MarkChanged(GameObject::kStructureChanged);
    auto& list = go->m_components;
    // Looked up only now, because the callbacks above may have added components and moved the
    // list.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Scene::DestroyNow(GameObject* object) {
    // Disable the whole subtree first, then tell every awoken behaviour it is
    // going, then free the tree.
    std::vector<GameObject*> subtree;
    // Lists each parent before its children, which is the order of the callbacks below.
    auto collect = [&](auto&& self, GameObject* o) -> void {
        subtree.push_back(o);
        for (auto& ch : o->m_children) self(self, ch.get());
    };
    collect(collect, object);
    for (GameObject* o : subtree) {
        // Marking the descendants too makes a Destroy call on them from a callback return at once.
        o->m_destroyPending = true;
        for (auto& c : o->m_components)
            if (auto* b = ComponentCast<Behaviour>(c.get())) Deactivate(b);
    }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->m_components.size(); ++i)
            if (auto* b = ComponentCast<Behaviour>(o->m_components[i].get())) {
                if (b->m_awoken && !b->m_destroyed) Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
                b->m_destroyed = true;
                UnregisterBehaviour(b);
            }
    // Objects created under a dying object by OnDestroy die with it.
    for (GameObject* o : subtree)
        for (auto& c : o->m_components) c->m_destroyed = true;

    auto& list = object->m_parent ? object->m_parent->m_children : m_roots;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == object; });
    if (it != list.end()) {
        // Ownership is taken out of the list before the object is freed, so the tree no longer
        // holds it while its destructors run.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        list.erase(it);
        if (object->m_parent) object->m_parent->MarkChanged(GameObject::kStructureBelow);
        GameObject::BumpHierarchyEpoch();
        // Any late-registered behaviours below were unregistered above; drop the rest.
        doomed.reset();
    }
}

void Scene::FlushDestroyed() {
    // OnDisable and OnDestroy may queue further destroys, which the next round handles. The limit
    // of 64 stops callbacks that keep queueing from hanging the frame; the rest stays queued for
    // the next flush.
    for (int round = 0; round < 64 && (!m_destroyComponents.empty() || !m_destroyObjects.empty()); ++round) {
        std::vector<Component*> comps;
        comps.swap(m_destroyComponents);
        // Components on an object that is itself going are left to DestroyNow, which disables the
        // whole subtree before any OnDestroy.
        for (Component* c : comps)
            if (!c->m_destroyed && !c->gameObject()->m_destroyPending) DestroyComponentNow(c);

        std::vector<GameObject*> objs;
        objs.swap(m_destroyObjects);
        // Skip objects whose ancestor is also going: they die with it.
        std::vector<GameObject*> tops;
        for (GameObject* o : objs) {
            bool covered = false;
            // If A and its grandchild C are both queued, C finds A marked and is left out. Calling
            // DestroyNow on C after A would use freed memory.
            for (GameObject* p = o->m_parent; p; p = p->m_parent)
                if (p->m_destroyPending) {
                    covered = true;
                    break;
                }
            if (!covered) tops.push_back(o);
        }
        for (GameObject* o : tops) DestroyNow(o);
    }
    if (m_needsCompact && m_iterating == 0) CompactBehaviours();
}

void Scene::Clear() {
    m_clearing = true;
    // Every object goes below, so entries left in these queues would point at freed memory.
    m_destroyObjects.clear();
    m_destroyComponents.clear();
    while (!m_roots.empty()) DestroyNow(m_roots.back().get());
    m_pendingStart.clear();
    CompactBehaviours();
    m_clearing = false;
}

void Scene::CompactBehaviours() {
    // Nulls go first, since the comparison below dereferences both entries.
    m_behaviours.erase(std::remove(m_behaviours.begin(), m_behaviours.end(), nullptr), m_behaviours.end());
    // Needed for behaviours appended during a loop: orders 0, 10, 0 with sequences 1, 2, 3 end up
    // as sequences 1, 3, 2.
    std::stable_sort(m_behaviours.begin(), m_behaviours.end(), [](Behaviour* x, Behaviour* y) {
        if (x->ExecutionOrder() != y->ExecutionOrder()) return x->ExecutionOrder() < y->ExecutionOrder();
        return x->m_sequence < y->m_sequence;
    });
    m_wants.resize(m_behaviours.size());
    // The sort does not move m_wants along, so it is rebuilt from the behaviours to match the new
    // slots.
    for (size_t i = 0; i < m_behaviours.size(); ++i) m_wants[i] = WantsOf(m_behaviours[i]);
    Reindex(0);
    m_pendingStart.erase(std::remove(m_pendingStart.begin(), m_pendingStart.end(), nullptr),
                         m_pendingStart.end());
    m_needsCompact = false;
}

}  // namespace host
