// UIMessage: the toast's routine; UIConfirmMessage: the question's buttons.
#include "game/ui/forms/UIMessage.h"

#include <algorithm>

#include "framework/components/curves/BuiltInCurve.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/ReferencePool.h"
#include "game/ui/ConfirmMessage.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Text.h"

// Runs the self-closing toast and the two-button question. UIMessage restarts its Toast routine on
// each open, and the routine closes the form when the fade is done. UIConfirmMessage holds one
// pooled ConfirmMessage from open to close, runs the action of the pressed button and gives the
// record back through ReleaseMessage.
GAMEFRAME_REGISTER_TYPE(UIMessage, "UIMessage", GameFrame::UIFormLogic);
GAMEFRAME_REGISTER_TYPE(UIConfirmMessage, "UIConfirmMessage", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(UIConfirmMessageBind, "UIConfirmMessageBind");

namespace {
// Eased progress from 0 to 1; length must not be zero. For a length of 0.2, t = 0.1 gives 0.5, and
// t = 0.25 after a long frame is held at 1.
float InOutSine01(float t, float length) {
    const float p = BuiltInCurve::Evaluate(EaseCurve::InOutSine, std::clamp(t / length, 0.0f, 1.0f));
    return std::clamp(p, 0.0f, 1.0f);
}
}  // namespace

void UIMessage::OnInit(void* userData) {
    host::GameObject* root = gameObject();
    if (host::GameObject* b = root->Find("bg")) bg = &b->transform();
    if (host::GameObject* label = root->Find("bg/lb_message"))
        lb_message = label->GetComponent<host::ui::Text>();
    canvasGroup = root->GetComponent<host::ui::CanvasGroup>();
}

void UIMessage::OnOpen(void* userData) {
    // Stops the routine of an earlier open, which would otherwise fade and close the form under
    // the new text.
    StopAllRoutines();
    const auto* text = static_cast<const std::string*>(userData);
    if (!text || text->empty()) {
        CloseForm();
        return;
    }
    // The text is handed over here and Toast takes no pointer to it, so the caller's string is not
    // needed by the routine.
    if (lb_message) lb_message->SetText(*text);
    StartRoutine(Toast());
}

void UIMessage::OnClose() {
    StopAllRoutines();
}

host::Routine UIMessage::Toast() {
    auto show = [this](float p) {
        if (canvasGroup) canvasGroup->SetAlpha(p);
        if (bg) bg->SetLocalScale(glm::vec3(p));
    };
    float t = 0.0f;
    // Resets a reused form: the previous fade changed just the alpha and left the background at
    // full scale.
    show(0.0f);
    while (t < PopTime) {
        co_await host::NextFrame{};
        t += host::Time::DeltaTime();
        show(InOutSine01(t, PopTime));
    }
    co_await host::WaitForSeconds{HoldTime};
    t = 0.0f;
    while (t < FadeTime) {
        co_await host::NextFrame{};
        t += host::Time::DeltaTime();
        if (canvasGroup) canvasGroup->SetAlpha(1.0f - InOutSine01(t, FadeTime));
    }
    CloseForm();
}

void UIConfirmMessageBind::BindWidgets() {
    lb_message = Bind<host::ui::Text>("bg/lb_message");
}

void UIConfirmMessage::OnOpen(void* userData) {
    UIFormLogicBindBehaviour::OnOpen(userData);
    auto* message = static_cast<ConfirmMessage*>(userData);
    // The same record opened again must not be released, as it is about to be shown; a different
    // one replaces the old, which goes back to the pool.
    if (message != m_ConfirmMessage) ReleaseMessage();
    m_ConfirmMessage = message;
    if (!m_ConfirmMessage) {
        GameFrame::Log::Error("m_ConfirmMessage is null");
        return;
    }
    if (m_Bind && m_Bind->lb_message) m_Bind->lb_message->SetText(m_ConfirmMessage->Message);
}

void UIConfirmMessage::OnClick(const std::string& name, host::ui::Button* button) {
    if (name == "btnClose") {
        // The action runs before CloseForm, because closing releases the record that holds it. The
        // same order applies to btnConfirm.
        if (m_ConfirmMessage && m_ConfirmMessage->CancelAction) m_ConfirmMessage->CancelAction();
        CloseForm();
        return;
    }
    if (name == "btnConfirm") {
        if (m_ConfirmMessage && m_ConfirmMessage->ConfirmAction) m_ConfirmMessage->ConfirmAction();
        CloseForm();
        return;
    }
    UIFormLogicBindBehaviour::OnClick(name, button);
}

void UIConfirmMessage::OnClose() {
    UIFormLogicBindBehaviour::OnClose();
    ReleaseMessage();
}

void UIConfirmMessage::ReleaseMessage() {
    if (m_ConfirmMessage) GameFrame::ReferencePool::Release(m_ConfirmMessage);
    // Cleared so that a second call cannot release the record twice.
    m_ConfirmMessage = nullptr;
}
