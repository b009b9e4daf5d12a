// AutoAddListenerButton: the marker that wires a button of a layout to its binding.
//
// Put next to a Button. `target` is the object of the binding it belongs to;
// empty means the nearest binding above the marker. `listenerType` says what
// a click does: Custom reaches the owner's OnClick(name, button), Close
// closes the form. `isNeedVibration` also plays the selection haptic.
// Content: {"type": "GameFrame.AutoAddListenerButton", "target": "../..",
// "listenerType": "Close", "isNeedVibration": true}.
// Owned by its GameObject. Main thread only.
#pragma once

#include <cstdint>

#include "framework/core/Enum.h"
#include "host/core/Component.h"

namespace host {
class FieldTable;
namespace ui {
class Button;
}
}  // namespace host

namespace GameFrame {

class UIBindView;

enum class ListenerType : int32_t { None = 0, Custom = 1, Close = 2 };
GAMEFRAME_ENUM_NAMES(ListenerType, None, Custom, Close)

class AutoAddListenerButton : public host::Behaviour {
public:
    host::GameObject* target = nullptr;
    ListenerType listenerType = ListenerType::Custom;
    bool isNeedVibration = false;

    // The Button on the marker's object; nullptr (logging "没有按钮节点") when there is none.
    host::ui::Button* Button() const;
    // The binding this marker belongs to: the one on target, else the nearest above.
    UIBindView* Binding() const;

    static const host::FieldTable& Fields();
};

}  // namespace GameFrame
