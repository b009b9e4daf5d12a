// Button: click dispatch.
#include "host/ui/Button.h"

#include "host/assets/ComponentRegistry.h"

namespace host::ui {

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    // True reports only that the checks above passed, even with no listeners.
    m_onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    // Press does the gating, so a blocked click is dropped here.
    Press();
}

MERGEDIG_REGISTER_COMPONENT(Button, "Button");

}  // namespace host::ui
