// UIMessage: the toast, a short text that pops in, stays and fades out.
//
// Opened with the text as open parameter (a std::string*, read during the
// open; ToastRequest opens it so). The toast pops in over 0.2 s (alpha and
// the background's scale on the in-out-sine curve), stays 2 s of game time,
// fades out over 0.2 s and closes itself; an empty text (or none) closes it
// at once. Each open runs its own routine on the form's object.
//
// UIConfirmMessage asks a question (a ConfirmMessage) with confirm and
// cancel buttons; "btnConfirm" runs the confirm action, "btnClose" the
// cancel action (when set), and either closes the form, which gives the
// record back to the pool. Main thread only.
#pragma once

#include <string>

#include "framework/components/ui/UIFormBindBehaviour.h"
#include "host/core/Routine.h"

namespace host {
class Transform;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace host
class ConfirmMessage;

class UIMessage final : public GameFrame::UIFormLogic {
public:
    static constexpr float PopTime = 0.2f;
    static constexpr float HoldTime = 2.0f;
    static constexpr float FadeTime = 0.2f;

    host::ui::Text* lb_message = nullptr;
    host::Transform* bg = nullptr;
    host::ui::CanvasGroup* canvasGroup = nullptr;

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose() override;

private:
    host::Routine Toast();
};

class UIConfirmMessageBind : public GameFrame::UIBindView {
public:
    host::ui::Text* lb_message = nullptr;

protected:
    void BindWidgets() override;
};

class UIConfirmMessage final : public GameFrame::UIFormLogicBindBehaviour<UIConfirmMessageBind> {
public:
    ConfirmMessage* m_ConfirmMessage = nullptr;

    void OnOpen(void* userData) override;
    void OnClose() override;
    void OnClick(const std::string& name, host::ui::Button* button) override;

private:
    void ReleaseMessage();
};
