// Toggle: the on/off value and its checkmark.
#include "host/ui/Toggle.h"

#include <array>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/Graphic.h"

namespace host::ui {

namespace {
// Keeps an on/off value and fades a graphic to match it. Clicks go through SetIsOn, which updates
// the value, starts the fade and then notifies listeners; the other paths set the alpha at once
// and stay silent.
constexpr float kFadeSeconds = 0.1f;
}

void Toggle::SetIsOn(bool on) {
    // Setting the current value again does nothing, which also ends the loop when a listener sets
    // the same value back.
    if (m_isOn == on) return;
    m_isOn = on;
    ShowGraphic(false);
    m_onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowGraphic(true);
}

Graphic* Toggle::graphic() const {
    return m_graphic ? m_graphic->GetComponent<Graphic>() : nullptr;
}

void Toggle::SetGraphicObject(GameObject* object) {
    m_graphic = object;
    ShowGraphic(true);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* g = graphic())
        g->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f,
                          instant || toggleTransition == ToggleTransition::None ? 0.0f : kFadeSeconds);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!m_isOn);
}

// Loading writes m_isOn directly through the field table, so the graphic is brought into line
// here.
void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic(true);
}

const FieldTable& Toggle::Fields() {
    static constexpr std::array<std::string_view, 2> kTransitions{"None", "Fade"};
    static const FieldTable table{
        Selectable::Fields(),
        Field("isOn", &Toggle::m_isOn),
        Enum("toggleTransition", &Toggle::toggleTransition, kTransitions),
        host::Ref("graphic", &Toggle::m_graphic),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(Toggle, "Toggle");

}  // namespace host::ui
