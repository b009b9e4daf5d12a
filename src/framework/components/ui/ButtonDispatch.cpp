// ButtonDispatch: the listeners of bound buttons.
#include "framework/components/ui/ButtonDispatch.h"

#include "framework/components/ui/AutoAddListenerButton.h"
#include "framework/components/ui/UIBindView.h"
#include "framework/components/ui/UIButtonHooks.h"
#include "framework/core/GameFrameLog.h"
#include "host/ui/Button.h"

namespace GameFrame {

namespace {
// The sound of every press, and the haptic of a marker that asks for it.
void Feedback(host::ui::Button* button) {
    // Runs for Custom and Close clicks alike. The marker is looked up at each click, so a changed
    // isNeedVibration counts from the next press.
    UIButtonHooks::PlayPressSound();
    auto* marker = button->gameObject()->GetComponent<AutoAddListenerButton>();
    if (marker && marker->isNeedVibration) UIButtonHooks::PlaySelectionHaptic();
}
}  // namespace

void ButtonDispatch::Wire(UIBindView& bind, const void* owner, Pacing pacing, ClickHandler onClick,
                          std::function<void()> onClose) {
    // The lists are read as they stand, so InitButton must have run before. A null entry is
    // skipped and the remaining buttons are still wired.
    for (host::ui::Button* button : bind.addBtnListenerList) {
        if (!button) {
            Log::Error("当前有按钮丢失 检测面板");
            continue;
        }
        button->onClick().AddListener(
            [button, onClick, pacing] {
                // The handler is captured by copy because it outlives this call. Counting and
                // feedback come before it, so they happen even if onClick is empty.
                if (pacing == Pacing::Counted) UIButtonHooks::CountPress();
                Feedback(button);
                if (onClick) onClick(button->gameObject()->name(), button);
            },
            owner);
    }
    for (host::ui::Button* button : bind.addCloseBtnListenerList) {
        if (!button) {
            Log::Error("当前有按钮丢失 检测面板");
            continue;
        }
        // Pacing is not captured here: a Close press is never counted, even with Pacing::Counted.
        button->onClick().AddListener(
            [button, onClose] {
                Feedback(button);
                if (onClose) onClose();
            },
            owner);
    }
}

void ButtonDispatch::Unwire(UIBindView& bind, const void* owner) {
    // Reaches only buttons still in the lists, so InitButton must not rebuild them between Wire
    // and Unwire.
    for (host::ui::Button* button : bind.addBtnListenerList)
        if (button) button->onClick().RemoveListeners(owner);
    for (host::ui::Button* button : bind.addCloseBtnListenerList)
        if (button) button->onClick().RemoveListeners(owner);
}

void ButtonDispatch::LogUnhandledClick(const std::string& name) {
    Log::Warning("有按钮被响应但是方法没有被重写:" + name);
}

}  // namespace GameFrame
