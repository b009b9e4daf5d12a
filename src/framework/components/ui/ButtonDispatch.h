// ButtonDispatch: wires a binding's button lists to their owner (internal).
//
// Forms, entity logics, child views and scene views all wire buttons the
// same way: every Custom button's click plays the haptic when its marker
// asks and calls the owner's click handler with the button object's name;
// only the presses of forms and scene views count for the interstitial
// pacing hook (Pacing::Counted), those of entities and their child views do not; every Close button's click
// runs the close handler. A null entry in a list logs "当前有按钮丢失 检测面板". Listeners are tagged with
// the owner so Unwire takes exactly them off.
#pragma once

#include <functional>
#include <string>

namespace host::ui {
class Button;
}

namespace GameFrame {

class UIBindView;

class ButtonDispatch {
public:
    using ClickHandler = std::function<void(const std::string& name, host::ui::Button* button)>;
    enum class Pacing { Counted, NotCounted };
    static void Wire(UIBindView& bind, const void* owner, Pacing pacing, ClickHandler onClick,
                     std::function<void()> onClose = {});
    static void Unwire(UIBindView& bind, const void* owner);
    // The base OnClick's message for an owner that does not handle clicks.
    static void LogUnhandledClick(const std::string& name);
};

}  // namespace GameFrame
