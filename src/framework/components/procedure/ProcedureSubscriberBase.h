// ProcedureSubscriberBase: base of every game procedure.
//
// A procedure listens to events only while it is current: OnEnter subscribes
// the change request (ChangeProcedureEventArg) through the procedure's ledger
// and announces itself (EnterProcedureEventArg, queued); OnLeave drops every
// subscription and property callback of the ledger (not at shutdown, when
// the bus goes away anyway). A change requested with FireNow therefore
// switches the procedure inside the firing screen's handler. Derived
// procedures call these base operations first.
// Ownership: the ledger is taken from the reference pool in OnInit and
// given back in OnDestroy. Main thread only.
#pragma once

#include "framework/components/EventSubscriber.h"
#include "framework/core/ProcedureManager.h"

namespace GameFrame {

class ProcedureSubscriberBase : public ProcedureBase {
public:
    ~ProcedureSubscriberBase() override;

    void OnInit(ProcedureOwner* procedureOwner) override;
    void OnEnter(ProcedureOwner* procedureOwner) override;
    void OnLeave(ProcedureOwner* procedureOwner, bool isShutdown) override;
    void OnDestroy(ProcedureOwner* procedureOwner) override;

    // Through the ledger.
    void Subscribe(int32_t id, const EventHandler& handler);
    template <class T>
    void Register(BindableProperty<T>& property, typename BindableProperty<T>::Callback onValueChanged) {
        Ledger().Register(property, std::move(onValueChanged));
    }

    ProcedureOwner* fsm = nullptr;
    EventSubscriber* m_EventSubscriber = nullptr;

protected:
    EventSubscriber& Ledger();

private:
    void OnChangeProcedure(void* sender, GameEventArgs& e);
};

}  // namespace GameFrame
