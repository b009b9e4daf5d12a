// GameObject: hierarchy, activation and components.
#include "host/core/GameObject.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "host/core/Scene.h"

namespace host {

namespace {
struct LayerNames {
    std::mutex mutex;
    // "Shadow": what projected shadows are drawn from (blob shadows), seen by no ordinary camera.
    // "Actor": what stands on the ground over its own blob shadow, which must not shade it.
    std::array<std::string, 32> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "",
                                      "",        "Shadow",        "Actor"};
};
LayerNames& LayerNameTable() {
    static LayerNames n;
    return n;
}
uint64_t g_hierarchyEpoch = 1;
}  // namespace

uint64_t GameObject::HierarchyEpoch() {
    return g_hierarchyEpoch;
}

void GameObject::BumpHierarchyEpoch() {
    ++g_hierarchyEpoch;
}

void GameObject::MarkChanged(uint8_t marks) {
    // A structure mark tells the ancestors both that something changed below and that the
    // structure did; other marks pass up only kChangedBelow. SetActive on a grandchild, for
    // example, leaves kChangedBelow and kStructureBelow on it, its parent and its grandparent. The
    // walk up stops at the first ancestor that already has these bits, because whoever set them
    // there marked everything above as well.
    const uint8_t path =
        (marks & (kStructureChanged | kStructureBelow)) ? kChangedBelow | kStructureBelow : kChangedBelow;
    m_changeMarks |= marks | path;
    // From the parent on: an object carries marks of its own before it is attached.
    for (GameObject* o = m_parent; o && (o->m_changeMarks & path) != path; o = o->m_parent)
        o->m_changeMarks |= path;
}

void GameObject::ClearChangeMarks() {
    if (!m_changeMarks) return;  // nothing below is marked either
    m_changeMarks = 0;
    for (auto& c : m_children) c->ClearChangeMarks();
}

// Free slots hold an empty string and are skipped, so an empty name gives -1 and not the first
// free slot.
int Layers::NameToLayer(std::string_view name) {
    auto& n = LayerNameTable();
    std::lock_guard lock(n.mutex);
    for (int i = 0; i < 32; ++i)
        if (!n.names[i].empty() && n.names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    auto& n = LayerNameTable();
    std::lock_guard lock(n.mutex);
    return n.names[layer];
}

int Layers::Define(std::string_view name) {
    // The lookup takes and releases the table's mutex itself, so it has to finish before the lock
    // below; std::mutex cannot be locked twice by one thread.
    if (int l = NameToLayer(name); l >= 0) return l;
    auto& n = LayerNameTable();
    std::lock_guard lock(n.mutex);
    // Slots 0 to 7 are never handed out, even the empty ones. With the initial table 8 and 9 are
    // taken, so the first new name gets 10. When no slot is left the result is -1.
    for (int i = 8; i < 32; ++i)
        if (n.names[i].empty()) {
            n.names[i] = std::string(name);
            return i;
        }
    return -1;
}

// Unknown names add no bit. {"Water", "UI"} gives bits 4 and 5, which is 48.
uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto name : names)
        if (int l = NameToLayer(name); l >= 0) mask |= 1u << l;
    return mask;
}

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components, each in reverse order of creation.
    while (!m_children.empty()) m_children.pop_back();
    while (!m_components.empty()) m_components.pop_back();
}

void GameObject::SetLayerRecursively(int layer) {
    m_layer = layer;
    for (auto& c : m_children) c->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    MarkChanged(kStructureChanged);
    // Outside a scene only the object's own flag is kept, since nothing there counts as active in
    // the hierarchy.
    if (!m_scene) return;
    bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
    bool was = m_activeInHierarchy;
    UpdateActiveInHierarchy(parentActive);
    // The scene is told only when the effective state flipped. Switching on a child of an inactive
    // parent changes its flag and nothing else.
    if (was != m_activeInHierarchy) m_scene->RefreshTree(this);
}

// Works from the top down: each child is computed from the value its parent has just been given.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    m_activeInHierarchy = parentActive && m_activeSelf && m_scene != nullptr;
    for (auto& c : m_children) c->UpdateActiveInHierarchy(m_activeInHierarchy);
}

// Walks the path one part at a time from this object. Empty parts and "." are skipped, so "/A//B"
// finds the same as "A/B" and an empty path gives the object itself. ".." steps to the parent and
// fails above the root. Among children of equal name the first wins, and inactive ones are found
// too.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->m_parent;
            if (!cur) return nullptr;
            continue;
        }
        const GameObject* next = nullptr;
        for (auto& c : cur->m_children)
            if (c->m_name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    std::string p = m_name;
    for (const GameObject* o = m_parent; o; o = o->m_parent) p = o->m_name + "/" + p;
    return p;
}

GameObject* GameObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    if (!child) return nullptr;
    // In a live scene the scene does the attaching. The rest of this method serves trees that are
    // still being built outside one.
    if (m_scene) return m_scene->Add(std::move(child), this);
    GameObject* raw = child.get();
    raw->m_parent = this;
    m_children.push_back(std::move(child));
    BumpHierarchyEpoch();
    // The parent must be set by now: the world pose depends on it, and MarkChanged walks up
    // through it.
    raw->m_transform.MarkDirty();
    raw->MarkChanged(kStructureChanged);
    return raw;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return;
    for (GameObject* p = newParent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    // Moves stay within one scene; a parent from another scene, or from a detached tree when this
    // object is in a scene, is ignored.
    if (newParent && newParent->m_scene != m_scene) return;

    // Read before the move, while the old parent chain still defines the world pose.
    glm::vec3 wp = m_transform.position();
    glm::quat wr = m_transform.rotation();
    glm::vec3 ws = m_transform.lossyScale();

    std::vector<std::unique_ptr<GameObject>>* from =
        m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
    if (!from) return;  // a detached root has no owner to move from
    auto it = std::find_if(from->begin(), from->end(), [&](auto& p) { return p.get() == this; });
    if (it == from->end()) return;
    // Ownership is taken out of the slot first; erasing it while it still held the pointer would
    // delete this object in the middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    from->erase(it);
    // The old parent needs its own mark here, because the MarkChanged further down climbs only the
    // new chain.
    if (m_parent) m_parent->MarkChanged(kStructureBelow);
    BumpHierarchyEpoch();

    m_parent = newParent;
    auto& to = newParent ? newParent->m_children : m_scene->m_roots;
    // The object becomes the last sibling under its new parent.
    to.push_back(std::move(self));

    if (worldPositionStays) {
        if (newParent) {
            Transform& pt = newParent->m_transform;
            glm::quat pr = pt.rotation();
            glm::vec3 ps = pt.lossyScale();
            // Expresses the saved world pose in the new parent's space. Scale is divided per axis:
            // world scale 6 under a parent of scale 2 becomes local 3. An axis the parent scales
            // to 0 gets 0 instead of a division by zero.
            glm::vec3 lp = pt.InverseTransformPoint(wp);
            glm::vec3 ls(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                         ps.z != 0 ? ws.z / ps.z : 0);
            m_transform.SetLocalPose(lp, glm::inverse(pr) * wr, ls);
        } else {
            m_transform.SetLocalPose(wp, wr, ws);
        }
    } else {
        // The local pose stays as it was, so the world pose changes with the parent and must be
        // recomputed.
        m_transform.MarkDirty();
    }
    MarkChanged(kStructureChanged);

    if (m_scene) {
        bool was = m_activeInHierarchy;
        // The new parent may be active where the old one was not, or the reverse.
        UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
        if (was != m_activeInHierarchy) m_scene->RefreshTree(this);
    }
}

int GameObject::siblingIndex() const {
    const auto* list = m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is the place in the finished list, clamped to its ends. Moving A to 2 in A B C D first
// leaves B C D and then gives B C A D.
void GameObject::SetSiblingIndex(int index) {
    auto* list = m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
    if (!list || list->empty()) return;
    int cur = siblingIndex();
    int target = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (cur == target) return;
    auto self = std::move((*list)[cur]);
    list->erase(list->begin() + cur);
    list->insert(list->begin() + target, std::move(self));
    if (m_parent) m_parent->MarkChanged(kStructureBelow);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    MarkChanged(kStructureChanged);
    // Runs when the component already knows its object and is in its list, but before the scene
    // registers or activates it.
    raw->OnAttached();
    if (m_scene) {
        if (auto* b = dynamic_cast<Behaviour*>(raw)) {
            m_scene->RegisterBehaviour(b);
            // On an inactive object the behaviour is registered but not activated here.
            if (m_activeInHierarchy) m_scene->Activate(b);
        }
    }
    return raw;
}

// Hands the object to its scene. Null, or an object that is in no scene, is left alone; a detached
// tree is freed by its owner.
void Destroy(GameObject* object) {
    if (object && object->scene()) object->scene()->Destroy(object);
}

void Destroy(Component* component) {
    if (component && component->gameObject() && component->gameObject()->scene())
        component->gameObject()->scene()->Destroy(component);
}

}  // namespace host
