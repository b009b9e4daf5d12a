// Selectable: the shared state of pointer-driven widgets (Button, Toggle).
//
// interactable is the widget's own switch; IsInteractable() also asks the
// CanvasGroups above. The visual state (Normal, Highlighted while the pointer
// is over it, Pressed while held over it, Disabled when not interactable)
// tints targetGraphic by `colors` (ColorTint transition) over fadeDuration
// seconds of unscaled time; the change is instant when the widget is enabled.
// targetGraphic is an object reference (its Graphic is used); Awake takes the
// Graphic on the widget's own object when none is set.
// Owned by its GameObject. Main thread only.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "host/core/Component.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/PointerEvents.h"

namespace host {
class FieldTable;
class GameObject;
}  // namespace host

namespace host::ui {

class Graphic;

struct TintColors {
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColor{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

enum class Transition { None = 0, ColorTint = 1 };
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

class Selectable : public Behaviour, public IPointerHandler {
public:
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v);
    // Own flag, active and enabled, and every CanvasGroup above allows it.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    const TintColors& colors() const { return m_colors; }
    void SetColors(const TintColors& c);

    Graphic* targetGraphic() const;
    GameObject* targetGraphicObject() const { return m_targetGraphic; }
    void SetTargetGraphic(Graphic* graphic);
    void SetTargetGraphicObject(GameObject* object);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return m_pointerInside > 0; }
    bool isPointerDown() const { return m_pointerDown > 0; }

    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    bool AcceptsPointerEvents() const override { return isActiveAndEnabled(); }

    // interactable, transition, the tints, fadeDuration, targetGraphic.
    static const FieldTable& Fields();

protected:
    Selectable() { SetWantsLateUpdate(false); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Applies the tint of the current state.
    void ApplyState(bool instant);

private:
    bool m_interactable = true;
    TintColors m_colors;
    GameObject* m_targetGraphic = nullptr;
    int m_pointerInside = 0;  // pointers over it (mouse and fingers)
    int m_pointerDown = 0;    // pointers pressed on it
    SelectionState m_applied = SelectionState::Normal;
    bool m_hasApplied = false;
    mutable CanvasGroupChain m_groups;
};

std::string_view SelectionStateName(SelectionState s);

}  // namespace host::ui
