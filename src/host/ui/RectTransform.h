// RectTransform: the layout rectangle of a UI object, kept in step with its Transform.
//
// A component on a GameObject next to its host::Transform. Its rectangle is
// computed from the parent's rectangle (the parent object's RectTransform; a
// parent without one counts as a zero-sized rect at its origin):
//   size      = (anchorMax - anchorMin) * parentSize + sizeDelta
//   anchorRef = parentRect.min + lerp(anchorMin, anchorMax, pivot) * parentSize
//   localPosition.xy = anchorRef + anchoredPosition   (z is left alone)
//   rect      = (-pivot * size, size) in the object's local space.
//
// The Transform's local position is what renderers, tweens and world queries
// read, so it is kept in sync: every setter writes it, a change of this rect
// re-syncs the children at once, Awake and OnEnable sync it (so a tree that a
// loader or Instantiate attached is laid out before anyone reads it, parents
// first), and Canvas::Refresh syncs what changed in its tree since the last
// refresh (children added or re-parented, components added, objects moved). Moving the object through its
// Transform (a tween, SetParent keeping the world pose) is noticed at the next sync and becomes the new
// anchoredPosition. Values set before the component is on an object (a loader, a clone) win over the
// Transform at the first sync. A root canvas drives its own RectTransform (size and pose). It is a Behaviour
// only for Awake/OnEnable; its enabled flag has no meaning.
//
// Owned by its GameObject. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "host/core/Component.h"
#include "host/ui/UIGeometry.h"

namespace host {
class FieldTable;
}

namespace host::ui {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Behaviour {
public:
    RectTransform() {
        SetWantsUpdate(false);
        SetWantsLateUpdate(false);
    }

    glm::vec2 anchorMin() const { return m_anchorMin; }
    glm::vec2 anchorMax() const { return m_anchorMax; }
    glm::vec2 pivot() const { return m_pivot; }
    glm::vec2 sizeDelta() const { return m_sizeDelta; }
    // The pivot's offset from the anchor reference point (picks up Transform moves).
    glm::vec2 anchoredPosition() const;
    // Lower-left and upper-right corners relative to the anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;

    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);  // keeps anchoredPosition (the rect moves around the pivot)
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetOffsetMin(glm::vec2 v);  // keeps the upper-right corner
    void SetOffsetMax(glm::vec2 v);  // keeps the lower-left corner
    // Sets the size along one axis whatever the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors and offsets that fill the parent exactly.
    void StretchToParent();

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // Corners in local / world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // The parent object's RectTransform, or nullptr.
    RectTransform* parentRectTransform() const;
    // The rect of the parent this layout is computed against (zero rect without one).
    Rect parentRect() const;
    // The root canvas above (or on) this object, or nullptr.
    Canvas* canvas() const;

    // Brings the Transform in line now: this object and its parents (for world queries).
    void ForceUpdate() const;
    // The same for this object and everything below it.
    void SyncSubtree() const;

    // Whether a root canvas sets this rect and pose itself.
    bool drivenByCanvas() const { return m_driven; }

    static const FieldTable& Fields();
    // Syncs this one against a known parent rect (and optionally below); Canvas walks use it.
    void SyncOne(const Rect& parent, bool children) const;
    // Syncs what the change marks of this object and below ask for: a moved
    // object, and the whole subtree of an object whose structure changed.
    void SyncMarked(const Rect& parent) const;

protected:
    void OnAttached() override;
    void Awake() override;
    void OnEnable() override;

private:
    friend class Canvas;
    template <class F>
    void Change(F&& change);
    glm::vec2 AnchorReference(const Rect& parent) const;
    static Rect RectIn(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
                       glm::vec2 pivot);
    // Reconciles the Transform with the stored layout, given the parent's rect.
    void Sync(const Rect& parent) const;
    void SyncChildren(const Rect& self) const;
    void SetDriven(const glm::vec2& size);

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{100.0f};
    mutable glm::vec2 m_anchoredPosition{0.0f};
    // The local x, y this component last wrote; a different value means the
    // Transform was moved directly.
    mutable glm::vec2 m_written{0.0f};
    mutable bool m_hasWritten = false;
    bool m_touched = false;  // a setter ran (or a clone): the stored values win at attach
    bool m_driven = false;
};

}  // namespace host::ui
