// RectTransform: rect arithmetic and the sync with the Transform.
#include "host/ui/RectTransform.h"

#include <vector>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/Canvas.h"

namespace host::ui {

Rect RectTransform::RectIn(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
                           glm::vec2 pivot) {
    // Stretched anchors add a share of the parent's size: with a parent 200 wide, anchors 0 to 1
    // and sizeDelta -20, the width is 180, and a pivot of 0.5 puts x at -90.
    glm::vec2 size = (anchorMax - anchorMin) * parent.size() + sizeDelta;
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    // The pivot picks the point between the anchors, per axis. A parent with x -100 and width 200,
    // anchors 0 to 1 and pivot 0.25 gives -100 + 0.25 * 200 = -50.
    return parent.min() + glm::mix(m_anchorMin, m_anchorMax, m_pivot) * parent.size();
}

RectTransform* RectTransform::parentRectTransform() const {
    GameObject* go = gameObject();
    GameObject* p = go ? go->parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

// Computed from the stored values on each call, recursing up through parentRect(). The Transform
// is not read, so a pending move does not matter here, but the cost grows with depth.
Rect RectTransform::rect() const {
    return RectIn(parentRect(), m_anchorMin, m_anchorMax, m_sizeDelta, m_pivot);
}

Canvas* RectTransform::canvas() const {
    GameObject* go = gameObject();
    Canvas* c = go ? go->GetComponentInParent<Canvas>() : nullptr;
    return c ? c->rootCanvas() : nullptr;
}

// Works in both directions: a Transform that moved since the last write updates the stored layout,
// otherwise the stored layout is written to the Transform. It is const because getters call it,
// hence the mutable members.
void RectTransform::Sync(const Rect& parent) const {
    if (m_driven || !gameObject()) return;
    Transform& t = *transform();
    const glm::vec3 lp = t.localPosition();
    const glm::vec2 ref = AnchorReference(parent);
    // An exact comparison, since m_written holds the very value seen or written last. With
    // reference 10 and anchoredPosition 5 it is 15; if a tween then sets x to 40, anchoredPosition
    // becomes 30. While m_hasWritten is false this branch is skipped and the stored layout wins.
    if (m_hasWritten && (lp.x != m_written.x || lp.y != m_written.y)) {
        // Moved through the Transform: that position is the layout now.
        m_anchoredPosition = glm::vec2(lp) - ref;
        m_written = glm::vec2(lp);
        return;
    }
    const glm::vec2 want = ref + m_anchoredPosition;
    // Writes only on a difference, so syncing a settled layout leaves the Transform untouched. z
    // is passed back as it was read.
    if (lp.x != want.x || lp.y != want.y) t.SetLocalPosition(glm::vec3(want, lp.z));
    m_written = want;
    m_hasWritten = true;
}

namespace {
// Children of a plain object (no RectTransform) lay out against a zero rect.
void SyncBelow(const GameObject* object, const Rect& objectRect);
void SyncMarkedBelow(const GameObject* object, const Rect& objectRect);
}  // namespace

void RectTransform::SyncChildren(const Rect& self) const {
    if (const GameObject* go = gameObject()) SyncBelow(go, self);
}

namespace {
// Recurses together with SyncOne, which calls back here through SyncChildren, until the whole
// subtree is done. Each rect is computed once on the way down instead of walking up from every
// child.
void SyncBelow(const GameObject* object, const Rect& objectRect) {
    for (auto& child : object->children()) {
        if (RectTransform* rt = child->GetComponent<RectTransform>())
            rt->SyncOne(objectRect, true);
        else
            SyncBelow(child.get(), Rect{});
    }
}
}  // namespace

// The caller must pass the rect this object is really laid out against; it is not checked against
// parentRect().
void RectTransform::SyncOne(const Rect& parent, bool children) const {
    Sync(parent);
    if (children) SyncChildren(RectIn(parent, m_anchorMin, m_anchorMax, m_sizeDelta, m_pivot));
}

void RectTransform::SyncMarked(const Rect& parent) const {
    const GameObject* go = gameObject();
    if (!go) return;
    const uint8_t marks = go->changeMarks();
    // Syncing the whole subtree covers what the other two marks ask for, so they need no look.
    if (marks & GameObject::kStructureChanged) return SyncOne(parent, true);
    // A move alone leaves this rect's size and pivot as they were, so the children's positions
    // still hold. Setters that resize go through Change, which syncs the children itself.
    if (marks & GameObject::kPoseChanged) Sync(parent);
    if (marks & GameObject::kChangedBelow)
        SyncMarkedBelow(go, RectIn(parent, m_anchorMin, m_anchorMax, m_sizeDelta, m_pivot));
}

namespace {
void SyncMarkedBelow(const GameObject* object, const Rect& objectRect) {
    for (auto& child : object->children()) {
        const uint8_t marks = child->changeMarks();
        // Skips the child with everything under it. This relies on a change deeper down having
        // left a mark on each object above it.
        if (!marks) continue;
        if (RectTransform* rt = child->GetComponent<RectTransform>())
            rt->SyncMarked(objectRect);
        else if (marks & GameObject::kStructureChanged)
            SyncBelow(child.get(), Rect{});
        else
            SyncMarkedBelow(child.get(), Rect{});
    }
}
}  // namespace

void RectTransform::SyncSubtree() const {
    const Rect parent = parentRect();
    Sync(parent);
    SyncChildren(RectIn(parent, m_anchorMin, m_anchorMax, m_sizeDelta, m_pivot));
}

// Collects the chain from this object upwards, then walks it from the top down so that each
// parent's rect is known before its child needs it. The walk stops at the first object without a
// RectTransform, because the one below it is laid out against a zero rect, as in parentRect().
void RectTransform::ForceUpdate() const {
    std::vector<const RectTransform*> chain;
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        const RectTransform* rt = o->GetComponent<RectTransform>();
        if (!rt) break;
        chain.push_back(rt);
    }
    Rect parent{};  // the top of the chain has no parent RectTransform
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RectTransform* rt = *it;
        rt->Sync(parent);
        parent = RectIn(parent, rt->m_anchorMin, rt->m_anchorMax, rt->m_sizeDelta, rt->m_pivot);
    }
}

glm::vec2 RectTransform::anchoredPosition() const {
    // Takes up a move made through the Transform before answering, so the value is not stale.
    if (gameObject()) Sync(parentRect());
    return m_anchoredPosition;
}

// With anchoredPosition 10, sizeDelta 100 and pivot 0.5 the offsets are 10 - 50 = -40 and 10 + 50
// = 60.
glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - m_sizeDelta * m_pivot;
}
glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + m_sizeDelta * (glm::vec2(1.0f) - m_pivot);
}

// Every change that can move or resize the rect: first take up any Transform
// move (so it is not lost), then change, then write this and everything below.
template <class F>
void RectTransform::Change(F&& change) {
    // Set even without an object: OnAttached then keeps these values instead of reading the
    // Transform.
    m_touched = true;
    if (gameObject()) Sync(parentRect());
    change();
    if (GameObject* go = gameObject()) {
        go->MarkChanged(GameObject::kPoseChanged);  // the rect may have changed without a move
        SyncSubtree();
    }
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    Change([&] { m_anchorMin = v; });
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    Change([&] { m_anchorMax = v; });
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Change([&] {
        m_anchorMin = min;
        m_anchorMax = max;
    });
}
void RectTransform::SetPivot(glm::vec2 v) {
    Change([&] { m_pivot = v; });
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    Change([&] { m_sizeDelta = v; });
}

// Does not go through Change, whose first Sync would take up a pending Transform move that is
// about to be replaced. The children are left alone because this rect, relative to its pivot,
// stays the same.
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    m_touched = true;
    m_anchoredPosition = v;
    m_hasWritten = false;  // the new value wins over any Transform move
    if (GameObject* go = gameObject()) {
        go->MarkChanged(GameObject::kPoseChanged);
        Sync(parentRect());
    }
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    Change([&] {
        // d is how far the lower-left corner moves. With sizeDelta 100, pivot 0.5 and
        // anchoredPosition 0 it is at -50; setting -30 gives d = 20, sizeDelta 80 and
        // anchoredPosition 10, so the upper-right stays at 10 + 40 = 50.
        glm::vec2 d = v - (m_anchoredPosition - m_sizeDelta * m_pivot);
        m_sizeDelta -= d;
        m_anchoredPosition += d * (glm::vec2(1.0f) - m_pivot);
        m_hasWritten = false;
    });
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    Change([&] {
        // The mirror case: from the same start, setting 70 gives d = 20, sizeDelta 120 and
        // anchoredPosition 10, and the lower-left stays at 10 - 60 = -50.
        glm::vec2 d = v - (m_anchoredPosition + m_sizeDelta * (glm::vec2(1.0f) - m_pivot));
        m_sizeDelta += d;
        m_anchoredPosition += d * m_pivot;
        m_hasWritten = false;
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    // With a parent 300 wide, anchors 0 to 1 and size 120, sizeDelta becomes 120 - 300 = -180. The
    // size holds for the parent's present size only; stretched anchors follow a later resize.
    Change([&] { m_sizeDelta[i] = size - parentRect().size()[i] * (m_anchorMax[i] - m_anchorMin[i]); });
}

void RectTransform::StretchToParent() {
    Change([&] {
        m_anchorMin = glm::vec2(0.0f);
        m_anchorMax = glm::vec2(1.0f);
        m_sizeDelta = glm::vec2(0.0f);
        // Zero fits for any pivot, since the anchor reference is already at the pivot's share of
        // the parent.
        m_anchoredPosition = glm::vec2(0.0f);
        m_hasWritten = false;
    });
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.y + r.height, 0),
            glm::vec3(r.x + r.width, r.y + r.height, 0), glm::vec3(r.x + r.width, r.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    // Without an object there is no Transform to apply, so the local corners are returned.
    if (!gameObject()) return corners;
    ForceUpdate();
    for (auto& c : corners) c = transform()->TransformPoint(c);
    return corners;
}

// From here on Sync leaves this Transform alone, as the canvas sets the pose. Both anchors at 0
// make the size equal sizeDelta whatever the parent. The early return spares the children a sync
// when nothing changed.
void RectTransform::SetDriven(const glm::vec2& size) {
    m_driven = true;
    if (m_anchorMin == glm::vec2(0.0f) && m_anchorMax == glm::vec2(0.0f) && m_sizeDelta == size &&
        m_pivot == glm::vec2(0.5f))
        return;
    m_anchorMin = m_anchorMax = glm::vec2(0.0f);
    m_pivot = glm::vec2(0.5f);
    m_sizeDelta = size;
    SyncChildren(rect());
}

void RectTransform::Awake() {
    Sync(parentRect());
}
void RectTransform::OnEnable() {
    Sync(parentRect());
}

void RectTransform::OnAttached() {
    if (m_touched) {
        // Set up before it had an object (a loader, a clone): the stored layout wins.
        m_hasWritten = false;
        Sync(parentRect());
        return;
    }
    // No setter has run, so the object stays where its Transform has it and anchoredPosition is
    // derived from that.
    const glm::vec3 lp = transform()->localPosition();
    m_anchoredPosition = glm::vec2(lp) - AnchorReference(parentRect());
    m_written = glm::vec2(lp);
    m_hasWritten = true;
}

// Through the setters: a loaded or copied layout wins over the Transform at attach.
const FieldTable& RectTransform::Fields() {
    static const FieldTable table{
        Field("anchorMin", &RectTransform::m_anchorMin).Set(&RectTransform::SetAnchorMin),
        Field("anchorMax", &RectTransform::m_anchorMax).Set(&RectTransform::SetAnchorMax),
        Field("pivot", &RectTransform::m_pivot).Set(&RectTransform::SetPivot),
        Field("sizeDelta", &RectTransform::m_sizeDelta).Set(&RectTransform::SetSizeDelta),
        Field("anchoredPosition", &RectTransform::m_anchoredPosition)
            .Get(&RectTransform::anchoredPosition)
            .Set(&RectTransform::SetAnchoredPosition),
        Setter("offsetMin", &RectTransform::SetOffsetMin),
        Setter("offsetMax", &RectTransform::SetOffsetMax),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(RectTransform, "RectTransform");

}  // namespace host::ui
