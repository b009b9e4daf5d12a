// EntityLogic: the bookkeeping around the hooks.
#include "framework/components/entity/EntityLogic.h"

#include "framework/components/entity/Entity.h"
#include "framework/core/GameFrameLog.h"
#include "host/core/GameObject.h"

namespace GameFrame {

// Takes one logic through init, show, hide and destruction, with the Entity record calling the
// private Internal steps around the virtual hooks. Availability and visibility are set before
// OnShow and cleared after OnHide, so both hooks run on an available logic. Subscriptions go to a
// ledger made on first use and given back on hide or destruction, so nothing subscribed during one
// show lasts into the next.
GAMEFRAME_REGISTER_TYPE(EntityLogic, "GameFrame.EntityLogic");

EntityLogic::~EntityLogic() {
    ReleaseLedger();
    if (m_Entity) m_Entity->LogicGone(this);
}

const std::string& EntityLogic::Name() const {
    static const std::string kNone;
    return gameObject() ? gameObject()->name() : kNone;
}

void EntityLogic::SetVisible(bool visible) {
    if (!m_Available) {
        Log::Warning("Entity '{0}' is not available.", Name());
        return;
    }
    if (m_Visible == visible) return;
    m_Visible = visible;
    InternalSetVisible(visible);
}

void EntityLogic::InternalSetVisible(bool visible) {
    if (gameObject()) gameObject()->SetActive(visible);
}

EventSubscriber& EntityLogic::Ledger() {
    if (!m_EventSubscriber) m_EventSubscriber = EventSubscriber::Create(this);
    return *m_EventSubscriber;
}

void EntityLogic::ReleaseLedger() {
    if (!m_EventSubscriber) return;
    EventSubscriber* ledger = m_EventSubscriber;
    // The field is emptied before the release, so a call that comes back here meanwhile finds no
    // ledger to release twice.
    m_EventSubscriber = nullptr;
    ReferencePool::Release(ledger);
}

void EntityLogic::Subscribe(int32_t id, const EventHandler& handler) {
    Ledger().Subscribe(id, handler);
}

void EntityLogic::UnSubscribe(int32_t id, const EventHandler& handler) {
    Ledger().UnSubscribe(id, handler);
}

void EntityLogic::InternalInit(class Entity* entity, void* userData) {
    // Set before the m_Initialized check, so a later call still updates the record although OnInit
    // does not run again.
    m_Entity = entity;
    if (m_Initialized) return;
    m_Initialized = true;
    m_CachedTransform = gameObject() ? &gameObject()->transform() : nullptr;
    OnInit(userData);
}

void EntityLogic::InternalShow(void* userData) {
    m_Available = true;
    m_Visible = true;
    InternalSetVisible(true);
    OnShow(userData);
}

void EntityLogic::InternalHide(bool isShutdown, void* userData) {
    OnHide(isShutdown, userData);
    // Comes after OnHide, so a subscription made inside that hook is dropped too.
    ReleaseLedger();
    if (m_Available && m_Visible) {
        m_Visible = false;
        InternalSetVisible(false);
    }
    m_Available = false;
}

}  // namespace GameFrame
