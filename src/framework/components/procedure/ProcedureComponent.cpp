// ProcedureComponent: resolving the procedure list and entering the first one.
#include "framework/components/procedure/ProcedureComponent.h"

#include "framework/components/RegisterComponent.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

// Turns the configured names into procedure objects and checks the whole list before the manager
// receives any of them. The work runs as a routine begun in Start, so the machine is not yet
// running when Start returns. Until it runs, the current procedure reads as null and its time as
// zero.
const host::FieldTable& ProcedureComponent::Fields() {
    static const host::FieldTable table{
        host::Field("m_AvailableProcedureTypeNames", &ProcedureComponent::m_AvailableProcedureTypeNames),
        host::Field("m_EntranceProcedureTypeName", &ProcedureComponent::m_EntranceProcedureTypeName),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(ProcedureComponent, "GameFrame.ProcedureComponent", GameFrameComponent);

void ProcedureComponent::Awake() {
    GameFrameComponent::Awake();
    m_ProcedureManager.Get();
}

void ProcedureComponent::Start() {
    StartRoutine(StartProcedures());
}

// The manager or its state machine may still be absent, so both are checked before IsRunning. The
// accessors that forward to the manager ask this first.
bool ProcedureComponent::Started() {
    IProcedureManager* manager = m_ProcedureManager.Peek();
    return manager && manager->ProcedureFsm() && manager->ProcedureFsm()->IsRunning();
}

ProcedureBase* ProcedureComponent::CurrentProcedure() {
    return Started() ? m_ProcedureManager->CurrentProcedure() : nullptr;
}

float ProcedureComponent::CurrentProcedureTime() {
    return Started() ? m_ProcedureManager->CurrentProcedureTime() : 0.0f;
}

host::Routine ProcedureComponent::StartProcedures() {
    std::vector<std::unique_ptr<ProcedureBase>> procedures;
    // Cleared first, so that an entrance name matching no listed procedure is caught by the check
    // after the loop.
    m_EntranceProcedure = nullptr;
    for (const std::string& name : m_AvailableProcedureTypeNames) {
        const Type* type = Type::Find(name);
        if (!type) {
            Log::Error("Can not find procedure type '{0}'.", name);
            // Leaving here destroys the procedures created so far with the local vector; the
            // manager has been given nothing.
            co_return;
        }
        std::unique_ptr<ProcedureBase> procedure = type->CreateInstance<ProcedureBase>();
        if (!procedure) {
            Log::Error("Can not create procedure instance '{0}'.", name);
            co_return;
        }
        // The entrance must be in the list under exactly the same name. The pointer is taken
        // before the move and stays valid, since moving a unique_ptr does not move its object.
        if (name == m_EntranceProcedureTypeName) m_EntranceProcedure = procedure.get();
        procedures.push_back(std::move(procedure));
    }
    if (!m_EntranceProcedure) {
        Log::Error("Entrance procedure is invalid.");
        co_return;
    }
    const Type* entrance = Type::Find(m_EntranceProcedureTypeName);
    // Ownership passes to the manager here; m_EntranceProcedure only points at one of its objects
    // from now on.
    m_ProcedureManager->Initialize(GameFrameEntry::GetModule<IFsmManager>(), std::move(procedures));
    // Every procedure is initialized before this wait, and the entrance is entered only after it,
    // outside the call to Start.
    co_await host::WaitForEndOfFrame{};
    m_ProcedureManager->StartProcedure(entrance);
}

}  // namespace GameFrame
