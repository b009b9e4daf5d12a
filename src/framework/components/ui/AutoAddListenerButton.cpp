// AutoAddListenerButton: content fields and the marker's lookups.
#include "framework/components/ui/AutoAddListenerButton.h"

#include "framework/components/RegisterComponent.h"
#include "framework/components/ui/UIBindView.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/Button.h"

namespace GameFrame {

// Gives content access to the marker's settings through a table built once, on the first call, and
// finds the marker's Button and binding. UIBindView::InitButton asks Binding first to pick its own
// markers, then Button to fill its click lists.
const host::FieldTable& AutoAddListenerButton::Fields() {
    static const host::FieldTable table{
        host::Ref("target", &AutoAddListenerButton::target),
        EnumField("listenerType", &AutoAddListenerButton::listenerType),
        host::Field("isNeedVibration", &AutoAddListenerButton::isNeedVibration),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(AutoAddListenerButton, "GameFrame.AutoAddListenerButton");

host::ui::Button* AutoAddListenerButton::Button() const {
    host::ui::Button* b = gameObject() ? gameObject()->GetComponent<host::ui::Button>() : nullptr;
    if (!b) Log::Error("没有按钮节点");
    return b;
}

UIBindView* AutoAddListenerButton::Binding() const {
    // A set target decides alone: if it has no UIBindView the result is null, and the parents are
    // not searched.
    if (target) return target->GetComponent<UIBindView>();
    return gameObject() ? gameObject()->GetComponentInParent<UIBindView>() : nullptr;
}

}  // namespace GameFrame
