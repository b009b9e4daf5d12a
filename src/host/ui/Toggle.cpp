// Toggle: the on/off value and its checkmark.
#include "host/ui/Toggle.h"

#include <array>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/Graphic.h"
#include "host/ui/UILoad.h"

namespace host::ui {

namespace {
constexpr float kFadeSeconds = 0.1f;
}

void Toggle::SetIsOn(bool on) {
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

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic(true);
}

std::unique_ptr<Component> Toggle::Clone() const {
    auto c = std::make_unique<Toggle>();
    CopySelectableTo(*c);
    c->m_isOn = m_isOn;
    c->toggleTransition = toggleTransition;
    c->m_graphic = m_graphic;
    return c;
}

void Toggle::RemapReferences(const std::function<GameObject*(GameObject*)>& map) {
    Selectable::RemapReferences(map);
    if (m_graphic) m_graphic = map(m_graphic);
}

void Toggle::LoadFields(Toggle& c, FieldReader& r) {
    LoadSelectableFields(c, r);
    r.Read("isOn", c.m_isOn);
    static constexpr std::array<std::string_view, 2> kTransitions{"None", "Fade"};
    detail::ReadEnum(r, "toggleTransition", c.toggleTransition, kTransitions);
    r.ReadObjectRef("graphic", c.m_graphic);
}

MERGEDIG_REGISTER_COMPONENT(Toggle, "Toggle", &Toggle::LoadFields);

}  // namespace host::ui
