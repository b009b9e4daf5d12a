// ProcedureEvents: record creation.
#include "framework/components/procedure/ProcedureEvents.h"

namespace GameFrame {

// Registers both event types and fills acquired records with a procedure type, which may be null.
// Create leaves Handled alone, so a reused change request relies on Clear having reset it.
GAMEFRAME_REGISTER_TYPE(EnterProcedureEventArg, "GameFrame.EnterProcedureEventArg", GameEventArgs);
GAMEFRAME_REGISTER_TYPE(ChangeProcedureEventArg, "GameFrame.ChangeProcedureEventArg", GameEventArgs);

EnterProcedureEventArg* EnterProcedureEventArg::Create(const Type* procedureType) {
    EnterProcedureEventArg* e = Acquire();
    e->ProcedureType = procedureType;
    return e;
}

ChangeProcedureEventArg* ChangeProcedureEventArg::Create(const Type* procedureType) {
    ChangeProcedureEventArg* e = Acquire();
    e->ProcedureType = procedureType;
    return e;
}

}  // namespace GameFrame
