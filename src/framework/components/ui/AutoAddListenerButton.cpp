// AutoAddListenerButton: content fields and the marker's lookups.
#include "framework/components/ui/AutoAddListenerButton.h"

#include "framework/components/ui/UIBindView.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/Button.h"

namespace GameFrame {

GAMEFRAME_REGISTER_TYPE(AutoAddListenerButton, "GameFrame.AutoAddListenerButton");
MERGEDIG_REGISTER_COMPONENT(AutoAddListenerButton, "GameFrame.AutoAddListenerButton",
                            AutoAddListenerButton::LoadFields);

void AutoAddListenerButton::LoadFields(AutoAddListenerButton& c, host::FieldReader& r) {
    r.ReadObjectRef("target", c.target);
    std::string type;
    if (r.Read("listenerType", type) && !TryParseEnum(type, c.listenerType))
        r.Fail("listenerType", "not a listener type (None, Custom or Close): " + type);
    r.Read("isNeedVibration", c.isNeedVibration);
}

host::ui::Button* AutoAddListenerButton::Button() const {
    host::ui::Button* b = gameObject() ? gameObject()->GetComponent<host::ui::Button>() : nullptr;
    if (!b) Log::Error("没有按钮节点");
    return b;
}

UIBindView* AutoAddListenerButton::Binding() const {
    if (target) return target->GetComponent<UIBindView>();
    return gameObject() ? gameObject()->GetComponentInParent<UIBindView>() : nullptr;
}

std::unique_ptr<host::Component> AutoAddListenerButton::Clone() const {
    auto c = std::make_unique<AutoAddListenerButton>();
    c->target = target;
    c->listenerType = listenerType;
    c->isNeedVibration = isNeedVibration;
    return c;
}

void AutoAddListenerButton::RemapReferences(const std::function<host::GameObject*(host::GameObject*)>& map) {
    if (target) target = map(target);
}

}  // namespace GameFrame
