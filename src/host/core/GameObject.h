// GameObject: a named node of the scene tree with a transform and components.
//
// A parent owns its children; an object owns its components. An object made
// with `new`/make_unique is detached: it holds components without any life
// cycle until Scene::Add attaches it (so loaders can fill fields first).
// Once attached, adding a Behaviour to an active object awakes it at once.
// Destroy (host::Destroy) takes effect at the end of the frame.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Transform.h"

namespace host {

class Scene;

// Named layers (0..31), as culling masks and raycasts use them.
class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int Shadow = 8;
    static constexpr int Actor = 9;
    // -1 when the name is unknown.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Registers a name for a free layer (8..31) and returns it; an existing name returns its layer.
    static int Define(std::string_view name);
    static uint32_t Mask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
};

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    void SetLayerRecursively(int layer);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Scene* scene() const { return m_scene; }
    GameObject* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    size_t childCount() const { return m_children.size(); }
    GameObject* child(size_t i) const { return i < m_children.size() ? m_children[i].get() : nullptr; }
    // A descendant by relative path "a/b/c"; nullptr when any step is missing.
    GameObject* Find(std::string_view path) const;
    // Names from the scene root, joined with '/', for messages.
    std::string Path() const;

    // A new child, attached (and awake) if this object is attached.
    GameObject* CreateChild(std::string name);
    // Takes ownership of a detached object as the last child.
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    // Moves this object under newParent (nullptr: scene root), keeping the
    // world pose or the local pose.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponent(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : m_children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        for (auto& ch : m_children) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    bool IsDestroyPending() const { return m_destroyPending; }

    // Change marks, for caches kept over a subtree (a UI canvas's layout and
    // draw list). A change marks the object it happened to, and every
    // ancestor up to the first one already marked records that something
    // below changed; a cache that has caught up with a subtree clears its
    // marks. A new object carries every mark.
    enum ChangeMark : uint8_t {
        kPoseChanged = 1,       // this object's pose (or layout rectangle)
        kStructureChanged = 2,  // this object's activation, components or parent
        kChangedBelow = 4,      // something changed at or below this object
        kStructureBelow = 8,    // activation, components, children or their order changed at or below
    };
    uint8_t changeMarks() const { return m_changeMarks; }
    // Marks this object (pose or structure, or only kStructureBelow for a
    // change of its children or their order) and records it up the tree.
    void MarkChanged(uint8_t marks);
    // Clears the marks of this object and of every marked object below it.
    void ClearChangeMarks();
    // Bumps whenever a parent link changes anywhere (an object attached,
    // re-parented or destroyed), for caches of what lies above an object.
    static uint64_t HierarchyEpoch();

private:
    friend class Scene;
    friend class Transform;
    void UpdateActiveInHierarchy(bool parentActive);
    static void BumpHierarchyEpoch();

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;  // false while detached
    bool m_destroyPending = false;
    uint8_t m_changeMarks = kPoseChanged | kStructureChanged | kChangedBelow | kStructureBelow;
    Scene* m_scene = nullptr;
    GameObject* m_parent = nullptr;
    Transform m_transform{this};
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

// Destroys an object (with its children) or a component at the end of the frame.
// A detached object cannot be destroyed this way: drop its owner instead.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace host
