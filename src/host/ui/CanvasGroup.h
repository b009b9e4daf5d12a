// CanvasGroup: alpha, interactability and raycast blocking for a whole subtree.
//
// Effects combine up the hierarchy until a group with ignoreParentGroups (that
// group still counts) or the root canvas: alphas multiply; any group with
// interactable false makes every Selectable below non-interactable (they still
// block the pointer); any group with blocksRaycasts false lets the pointer pass
// through every Graphic below. A disabled group has no effect.
// Owned by its GameObject. Main thread only.
#pragma once

#include "host/core/Component.h"

namespace host {
class FieldTable;
class GameObject;
}  // namespace host

namespace host::ui {

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return m_alpha; }
    void SetAlpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the groups on `object` and above it.
    static float GroupAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

    static const FieldTable& Fields();

private:
    float m_alpha = 1.0f;
};

}  // namespace host::ui
