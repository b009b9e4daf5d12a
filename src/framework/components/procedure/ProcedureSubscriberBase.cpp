// ProcedureSubscriberBase: the ledger and the change request.
#include "framework/components/procedure/ProcedureSubscriberBase.h"

#include <typeinfo>

#include "framework/components/EventComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/procedure/ProcedureEvents.h"
#include "framework/core/GameFrameLog.h"

namespace GameFrame {

// Carries change requests from the event bus to the state machine. OnInit stores the machine that
// OnChangeProcedure later passes to ChangeState, so it has to run before OnEnter subscribes that
// handler. One ledger serves repeated entries: OnLeave empties it, and OnDestroy gives it back.
GAMEFRAME_REGISTER_TYPE(ProcedureSubscriberBase, "GameFrame.ProcedureSubscriberBase", ProcedureBase);

// Covers a procedure destroyed without OnDestroy, which otherwise has already set the pointer to
// null, so the ledger is not released twice.
ProcedureSubscriberBase::~ProcedureSubscriberBase() {
    if (m_EventSubscriber) ReferencePool::Release(m_EventSubscriber);
}

EventSubscriber& ProcedureSubscriberBase::Ledger() {
    if (!m_EventSubscriber) m_EventSubscriber = EventSubscriber::Create(this);
    return *m_EventSubscriber;
}

void ProcedureSubscriberBase::OnInit(ProcedureOwner* procedureOwner) {
    fsm = procedureOwner;
    Ledger();
}

void ProcedureSubscriberBase::OnEnter(ProcedureOwner* procedureOwner) {
    Ledger().Subscribe(ChangeProcedureEventArg::EventId(),
                       EventHandler::Bind(this, &ProcedureSubscriberBase::OnChangeProcedure));
    // typeid(*this) yields the runtime type, so the record names the derived procedure and not
    // this base. Without an event component no record is created.
    if (EventComponent* events = GameEntry::GetComponent<EventComponent>())
        events->Fire(this, EnterProcedureEventArg::Create(Type::Of(typeid(*this))));
}

void ProcedureSubscriberBase::OnLeave(ProcedureOwner* procedureOwner, bool isShutdown) {
    if (isShutdown || !m_EventSubscriber) return;
    m_EventSubscriber->UnSubscribeAll();
    m_EventSubscriber->UnAllRegister();
}

void ProcedureSubscriberBase::OnDestroy(ProcedureOwner* procedureOwner) {
    if (m_EventSubscriber) ReferencePool::Release(m_EventSubscriber);
    m_EventSubscriber = nullptr;
}

// OnLeave drops what is subscribed here, so a procedure has to subscribe again each time it is
// entered.
void ProcedureSubscriberBase::Subscribe(int32_t id, const EventHandler& handler) {
    Ledger().Subscribe(id, handler);
}

void ProcedureSubscriberBase::OnChangeProcedure(void* sender, GameEventArgs& e) {
    auto& change = static_cast<ChangeProcedureEventArg&>(e);
    // The procedure this request enters subscribes during the same dispatch;
    // it must not take the request as its own again.
    if (change.Handled) return;
    // Marked before ChangeState, because the next procedure's OnEnter runs within that call. A
    // request with a null type is used up as well.
    change.Handled = true;
    if (!change.ProcedureType) {
        Log::Error("Procedure type is invalid.");
        return;
    }
    ChangeState(fsm, change.ProcedureType);
}

}  // namespace GameFrame
