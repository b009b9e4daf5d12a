// ProcedureEvents: the records that announce and request procedure changes.
//
// EnterProcedureEventArg is fired (queued) by every game procedure when it
// is entered. ChangeProcedureEventArg is fired by screens, with FireNow, to
// switch the procedure at once; the current procedure handles it (one change
// per record, however many procedures are subscribed while it is dispatched).
// Both are pooled event records; their Create takes one
// from the reference pool.
#pragma once

#include "framework/core/EventPool.h"
#include "framework/core/Type.h"

namespace GameFrame {

class EnterProcedureEventArg final : public EventArgs<EnterProcedureEventArg> {
public:
    // The type of the procedure entered.
    const Type* ProcedureType = nullptr;

    static EnterProcedureEventArg* Create(const Type* procedureType);
    template <class T>
    static EnterProcedureEventArg* Create() {
        return Create(Type::Of<T>());
    }
    void Clear() override { ProcedureType = nullptr; }
};

class ChangeProcedureEventArg final : public EventArgs<ChangeProcedureEventArg> {
public:
    // The type of the procedure to change to.
    const Type* ProcedureType = nullptr;
    // Set by the procedure that acted on it.
    bool Handled = false;

    static ChangeProcedureEventArg* Create(const Type* procedureType);
    template <class T>
    static ChangeProcedureEventArg* Create() {
        return Create(Type::Of<T>());
    }
    void Clear() override {
        ProcedureType = nullptr;
        Handled = false;
    }
};

}  // namespace GameFrame
