// BaseBindView: wiring at creation, the ledger until destruction.
#include "framework/components/ui/BaseBindView.h"

#include "framework/components/ui/ButtonDispatch.h"

namespace GameFrame {

// Lets a scene binding handle its own clicks and subscriptions. Awake wires the buttons, the
// ledger is made on first use, and OnDestroy undoes both.
GAMEFRAME_REGISTER_TYPE(BaseBindView, "GameFrame.BaseBindView", UIBindView);

BaseBindView::~BaseBindView() {
    ReleaseLedger();
}

void BaseBindView::Awake() {
    Resolve();
    // Must come before Wire, which walks the lists filled here.
    InitButton();
    ButtonDispatch::Wire(
        *this, this, ButtonDispatch::Pacing::Counted,
        [this](const std::string& name, host::ui::Button* button) { OnClick(name, button); });
}

void BaseBindView::OnDestroy() {
    ButtonDispatch::Unwire(*this, this);
    ReleaseLedger();
}

EventSubscriber& BaseBindView::Ledger() {
    if (!m_EventSubscriber) m_EventSubscriber = EventSubscriber::Create(this);
    return *m_EventSubscriber;
}

void BaseBindView::ReleaseLedger() {
    if (!m_EventSubscriber) return;
    EventSubscriber* ledger = m_EventSubscriber;
    // Cleared before the release, so the destructor's call after OnDestroy finds null and releases
    // nothing twice.
    m_EventSubscriber = nullptr;
    ReferencePool::Release(ledger);
}

void BaseBindView::Subscribe(int32_t id, const EventHandler& handler) {
    Ledger().Subscribe(id, handler);
}

void BaseBindView::OnClick(const std::string& name, host::ui::Button*) {
    ButtonDispatch::LogUnhandledClick(name);
}

}  // namespace GameFrame
