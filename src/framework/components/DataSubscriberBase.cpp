// DataSubscriberBase: the module's ledger.
#include "framework/components/DataSubscriberBase.h"

namespace GameFrame {

// Lets a data module create its event ledger on first use and give it back to the reference pool
// in one step.
GAMEFRAME_REGISTER_TYPE(DataSubscriberBase, "GameFrame.DataSubscriberBase", Data);

void DataSubscriberBase::InitEventSubscriber() {
    if (!m_EventSubscriber) m_EventSubscriber = EventSubscriber::Create(this);
}

EventSubscriber& DataSubscriberBase::Ledger() {
    InitEventSubscriber();
    return *m_EventSubscriber;
}

void DataSubscriberBase::Subscribe(int32_t id, const EventHandler& handler) {
    Ledger().Subscribe(id, handler);
}

void DataSubscriberBase::Clear() {
    if (!m_EventSubscriber) return;
    EventSubscriber* ledger = m_EventSubscriber;
    // Forgotten before the release, so a nested or repeated Clear returns early instead of
    // releasing the ledger twice.
    m_EventSubscriber = nullptr;
    ReferencePool::Release(ledger);
}

}  // namespace GameFrame
