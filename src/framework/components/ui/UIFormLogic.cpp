// UIFormLogic: the bookkeeping around the hooks.
#include "framework/components/ui/UIFormLogic.h"

#include "framework/components/GameEntry.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/components/ui/UIForm.h"
#include "framework/core/GameFrameLog.h"
#include "host/core/GameObject.h"

namespace GameFrame {

// Drives a form's logic through init, open and close, keeping flags and the event ledger in step
// with the virtual hooks. The owning form calls InternalInit, then InternalOpen and InternalClose
// for each showing; CloseForm only asks the UI component to close. m_Available gates SetVisible
// and CloseForm, so both are refused outside an open period.
GAMEFRAME_REGISTER_TYPE(UIFormLogic, "GameFrame.UIFormLogic");

UIFormLogic::~UIFormLogic() {
    if (m_EventSubscriber) {
        // The member is cleared before the release, so nothing reached from Release can see a
        // ledger that is already going back to the pool.
        EventSubscriber* ledger = m_EventSubscriber;
        m_EventSubscriber = nullptr;
        ReferencePool::Release(ledger);
    }
    if (m_UIForm) m_UIForm->LogicGone(this);
}

const std::string& UIFormLogic::Name() const {
    // A static empty string keeps the returned reference valid when there is no object.
    static const std::string kNone;
    return gameObject() ? gameObject()->name() : kNone;
}

void UIFormLogic::SetVisible(bool visible) {
    if (!m_Available) {
        Log::Warning("UI form '{0}' is not available.", Name());
        return;
    }
    if (m_Visible == visible) return;
    m_Visible = visible;
    InternalSetVisible(visible);
}

void UIFormLogic::InternalSetVisible(bool visible) {
    if (gameObject()) gameObject()->SetActive(visible);
}

EventSubscriber& UIFormLogic::Ledger() {
    if (!m_EventSubscriber) m_EventSubscriber = EventSubscriber::Create(this);
    return *m_EventSubscriber;
}

void UIFormLogic::Subscribe(int32_t id, const EventHandler& handler) {
    Ledger().Subscribe(id, handler);
}

void UIFormLogic::UnEventSubscriberAll() {
    if (!m_EventSubscriber) return;
    m_EventSubscriber->UnSubscribeAll();
    m_EventSubscriber->UnAllRegister();
}

void UIFormLogic::CloseForm() {
    // Open means available: a form stays available through its close animation,
    // where isClosing keeps a second call from closing it again.
    UIComponent* ui = GameEntry::GetComponent<UIComponent>();
    if (!m_UIForm || !ui || !m_Available) {
        Log::Info("界面已经关闭");
        return;
    }
    if (isClosing) return;
    // Set before the call, so a CloseForm reached from inside CloseUIForm returns early.
    isClosing = true;
    ui->CloseUIForm(m_UIForm);
}

void UIFormLogic::InternalInit(class UIForm* form, void* userData) {
    // The form pointer is refreshed on each call, while the rest runs once.
    m_UIForm = form;
    if (m_Initialized) return;
    m_Initialized = true;
    Ledger();
    OnInit(userData);
}

void UIFormLogic::InternalOpen(void* userData) {
    m_Available = true;
    m_Visible = true;
    isClosing = false;
    InternalSetVisible(true);
    OnOpen(userData);
}

void UIFormLogic::InternalClose() {
    // OnClose runs first, while the logic is still available and its subscriptions are still live.
    OnClose();
    UnEventSubscriberAll();
    if (m_Available && m_Visible) InternalSetVisible(false);
    m_Visible = false;
    m_Available = false;
    isClosing = false;
}

}  // namespace GameFrame
