// Button: click dispatch.
#include "host/ui/Button.h"

#include "host/assets/ComponentRegistry.h"

namespace host::ui {

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    m_onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

std::unique_ptr<Component> Button::Clone() const {
    auto c = std::make_unique<Button>();
    CopySelectableTo(*c);
    return c;
}

void Button::LoadFields(Button& c, FieldReader& r) {
    LoadSelectableFields(c, r);
}

MERGEDIG_REGISTER_COMPONENT(Button, "Button", &Button::LoadFields);

}  // namespace host::ui
