// Selectable: pointer state and colour-tint transitions.
#include "host/ui/Selectable.h"

#include <algorithm>
#include <array>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Graphic.h"
#include "host/ui/UILoad.h"

namespace host::ui {

namespace {
// In the order of SelectionState's values.
constexpr std::array<std::string_view, 4> kStates{"Normal", "Highlighted", "Pressed", "Disabled"};
}

std::string_view SelectionStateName(SelectionState s) {
    return detail::EnumName(s, kStates);
}

void Selectable::SetInteractable(bool v) {
    if (m_interactable == v) return;
    m_interactable = v;
    // Fades to the new state. While the widget is off only the flag is stored, and OnEnable
    // applies the tint later.
    if (isActiveAndEnabled()) ApplyState(false);
}

bool Selectable::IsInteractable() const {
    // False without an object, so a detached widget reports Disabled.
    return m_interactable && gameObject() && m_groups.AllowsInteraction(gameObject());
}

void Selectable::SetColors(const TintColors& c) {
    m_colors = c;
    if (isActiveAndEnabled()) ApplyState(true);
}

Graphic* Selectable::targetGraphic() const {
    // Looked up on each call because only the object is stored, so a Graphic added to it later is
    // found.
    return m_targetGraphic ? m_targetGraphic->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    SetTargetGraphicObject(graphic ? graphic->gameObject() : nullptr);
}

void Selectable::SetTargetGraphicObject(GameObject* object) {
    m_targetGraphic = object;
    if (isActiveAndEnabled()) ApplyState(true);
}

// The order of the tests is the priority. Pressed needs the pointer both down and inside: dragging
// a held pointer off the widget shows Normal, and dragging it back shows Pressed again.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown() && isPointerInside()) return SelectionState::Pressed;
    if (isPointerInside()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState(bool instant) {
    const SelectionState s = currentSelectionState();
    // Recorded before the early returns, so that Update does not see a difference every frame when
    // there is no tint to draw.
    m_applied = s;
    m_hasApplied = true;
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    glm::vec4 tint = s == SelectionState::Disabled      ? m_colors.disabledColor
                     : s == SelectionState::Pressed     ? m_colors.pressedColor
                     : s == SelectionState::Highlighted ? m_colors.highlightedColor
                                                        : m_colors.normalColor;
    // The multiplier scales alpha as well: the default disabled alpha of 0.5 with a multiplier of
    // 2 becomes 1.
    g->CrossFadeColor(tint * m_colors.colorMultiplier, instant ? 0.0f : m_colors.fadeDuration);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    // A count rather than a flag, since the mouse and several fingers can be over the widget at
    // once; it stays highlighted until the last one leaves.
    ++m_pointerInside;
    ApplyState(false);
}
void Selectable::OnPointerExit(const PointerEventData&) {
    // OnDisable zeroes the counts, so an exit can arrive with no enter left to match. Going to -1
    // would make the next enter count as 0, that is, outside.
    m_pointerInside = std::max(0, m_pointerInside - 1);
    ApplyState(false);
}
void Selectable::OnPointerDown(const PointerEventData&) {
    ++m_pointerDown;
    ApplyState(false);
}
void Selectable::OnPointerUp(const PointerEventData&) {
    // Floored for the same reason: a release may follow a disable that already cleared the press.
    m_pointerDown = std::max(0, m_pointerDown - 1);
    ApplyState(false);
}

void Selectable::Awake() {
    // A target set beforehand is kept. Without a Graphic on this object the target stays null and
    // ApplyState draws nothing.
    if (!m_targetGraphic && gameObject()->GetComponent<Graphic>()) m_targetGraphic = gameObject();
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    // Pointers from before the disable must not leave the widget highlighted or pressed when it is
    // enabled again.
    m_pointerInside = 0;
    m_pointerDown = 0;
    m_hasApplied = false;
    // Puts the tint back to white at once, so the graphic does not keep a pressed or disabled look
    // while the widget is off.
    if (transition == Transition::ColorTint)
        if (Graphic* g = targetGraphic()) g->CrossFadeColor(glm::vec4(1.0f), 0.0f);
}

// Polls every frame and compares with the last applied state, so a fade starts once per change and
// not again on each frame.
void Selectable::Update() {
    // CanvasGroups above may have changed interactability since.
    if (!m_hasApplied || currentSelectionState() != m_applied) ApplyState(false);
}

const FieldTable& Selectable::Fields() {
    static constexpr std::array<std::string_view, 2> kTransitions{"None", "ColorTint"};
    static const FieldTable table{
        Field("interactable", &Selectable::m_interactable),
        Enum("transition", &Selectable::transition, kTransitions),
        Field("normalColor", &Selectable::m_colors, &TintColors::normalColor),
        Field("highlightedColor", &Selectable::m_colors, &TintColors::highlightedColor),
        Field("pressedColor", &Selectable::m_colors, &TintColors::pressedColor),
        Field("disabledColor", &Selectable::m_colors, &TintColors::disabledColor),
        Field("colorMultiplier", &Selectable::m_colors, &TintColors::colorMultiplier).Within(1.0f, 5.0f),
        Field("fadeDuration", &Selectable::m_colors, &TintColors::fadeDuration).AtLeast(0.0f),
        host::Ref("targetGraphic", &Selectable::m_targetGraphic),
    };
    return table;
}

}  // namespace host::ui
