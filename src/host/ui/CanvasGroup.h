// CanvasGroup: alpha, interactability and raycast blocking for a whole subtree.
//
// Effects combine up the hierarchy until a group with ignoreParentGroups (that
// group still counts) or the root canvas: alphas multiply; any group with
// interactable false makes every Selectable below non-interactable (they still
// block the pointer); any group with blocksRaycasts false lets the pointer pass
// through every Graphic below. A disabled group has no effect.
// Owned by its GameObject. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/Component.h"

namespace host {
class FieldTable;
class GameObject;
}  // namespace host

namespace host::ui {

class CanvasGroup : public Behaviour {
public:
    CanvasGroup() {
        SetWantsUpdate(false);
        SetWantsLateUpdate(false);
    }
    ~CanvasGroup() override;
    float alpha() const { return m_alpha; }
    void SetAlpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the groups on `object` and above it.
    static float GroupAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);
    // Appends what hit testing reads of every group (enabled, blocksRaycasts,
    // ignoreParentGroups), so a caller can tell whether it changed.
    static void AppendRaycastState(std::vector<uint8_t>& out);

    static const FieldTable& Fields();

protected:
    void OnAttached() override;

private:
    friend class CanvasGroupChain;
    float m_alpha = 1.0f;
};

// The same answers for one object that asks often (a widget every frame):
// the groups on it and above it are found again only after the hierarchy or
// the set of groups changed; their fields are read at each call.
class CanvasGroupChain {
public:
    float GroupAlpha(const GameObject* object);
    bool AllowsInteraction(const GameObject* object);
    bool AllowsRaycasts(const GameObject* object);

private:
    template <class F>
    void ForEach(const GameObject* object, F&& f);
    struct Entry {
        const CanvasGroup* group;
        uint32_t level;  // 0: the object itself, 1: its parent, ...
    };
    std::vector<Entry> m_groups;
    const GameObject* m_object = nullptr;
    uint64_t m_hierarchyEpoch = 0;
    uint64_t m_groupEpoch = 0;
};

}  // namespace host::ui
