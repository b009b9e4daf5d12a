// ProcedureManager: the procedure machine on top of the FsmManager.
#include "framework/core/ProcedureManager.h"

namespace GameFrame {

GAMEFRAME_REGISTER_TYPE(ProcedureBase, "GameFrame.ProcedureBase");
GAMEFRAME_REGISTER_INTERFACE(IProcedureManager, "GameFrame.IProcedureManager");
GAMEFRAME_REGISTER_TYPE(ProcedureManager, "GameFrame.ProcedureManager", GameFrameModule, IProcedureManager);

ProcedureOwner* ProcedureManager::Machine() const {
    if (!m_ProcedureFsm) throw GameFrameException("You must initialize procedure first.");
    return m_ProcedureFsm;
}

void ProcedureManager::Shutdown() {
    // The FsmManager shuts down first (higher priority) and frees the machine
    // with the others; destroying it again would touch freed memory, so only
    // a machine the FsmManager still holds is destroyed here.
    if (m_FsmManager && m_ProcedureFsm) {
        for (FsmBase* f : m_FsmManager->GetAllFsms())
            if (dynamic_cast<ProcedureOwner*>(f) == m_ProcedureFsm) m_FsmManager->DestroyFsm(f);
    }
    m_ProcedureFsm = nullptr;
    m_FsmManager = nullptr;
}

ProcedureBase* ProcedureManager::CurrentProcedure() const {
    return static_cast<ProcedureBase*>(Machine()->CurrentState());
}

float ProcedureManager::CurrentProcedureTime() const {
    return Machine()->CurrentStateTime();
}

void ProcedureManager::Initialize(IFsmManager* fsmManager,
                                  std::vector<std::unique_ptr<ProcedureBase>> procedures) {
    if (!fsmManager) throw GameFrameException("FSM manager is invalid.");
    Fsm<IProcedureManager>::StateList states;
    for (auto& p : procedures) states.push_back(std::move(p));
    m_FsmManager = fsmManager;
    m_ProcedureFsm = fsmManager->CreateFsm<IProcedureManager>("", this, std::move(states));
}

void ProcedureManager::StartProcedure(const Type* procedureType) {
    Machine()->Start(procedureType);
}

bool ProcedureManager::HasProcedure(const Type* procedureType) const {
    return Machine()->HasState(procedureType);
}

ProcedureBase* ProcedureManager::GetProcedure(const Type* procedureType) const {
    return static_cast<ProcedureBase*>(Machine()->GetState(procedureType));
}

}  // namespace GameFrame
