// FsmManager: the list of machines and their tick.
#include "framework/core/FsmManager.h"

namespace GameFrame {

// Ticks, finds and destroys the state machines the manager owns. A machine destroyed by a state
// during a tick is shut down at once but stays in m_Fsms, hidden from lookups, until the outermost
// Update ends and frees it. m_Updating counts the ticks in progress and so decides when freeing
// may happen.
GAMEFRAME_REGISTER_INTERFACE(IFsmManager, "GameFrame.IFsmManager");
GAMEFRAME_REGISTER_TYPE(FsmManager, "GameFrame.FsmManager", GameFrameModule, IFsmManager);

void FsmManager::Update(float elapseSeconds, float realElapseSeconds) {
    // A machine made or destroyed by a state during the tick waits for the next one.
    std::vector<FsmBase*> fsms;
    fsms.reserve(m_Fsms.size());
    for (auto& f : m_Fsms) fsms.push_back(f.get());
    ++m_Updating;
    for (FsmBase* f : fsms)
        if (!f->IsDestroyed()) f->Update(elapseSeconds, realElapseSeconds);
    // After a nested tick the count falls from 2 to 1 and nothing is freed, as the outer loop
    // still holds raw pointers.
    if (--m_Updating == 0) std::erase_if(m_Fsms, [](const auto& f) { return f->IsDestroyed(); });
}

void FsmManager::Shutdown() {
    // Moved out first, so a state's OnLeave or OnDestroy that asks the manager for machines finds
    // none.
    auto fsms = std::move(m_Fsms);
    m_Fsms.clear();
    for (auto& f : fsms) f->Shutdown();
}

bool FsmManager::HasFsm(const Type* ownerType, std::string_view name) const {
    return GetFsm(ownerType, name) != nullptr;
}

// Skipping destroyed machines lets CreateFsm reuse an owner type and name within the same tick.
FsmBase* FsmManager::GetFsm(const Type* ownerType, std::string_view name) const {
    for (auto& f : m_Fsms)
        if (!f->IsDestroyed() && f->OwnerType() == ownerType && f->Name() == name) return f.get();
    return nullptr;
}

std::vector<FsmBase*> FsmManager::GetAllFsms() const {
    std::vector<FsmBase*> out;
    for (auto& f : m_Fsms)
        if (!f->IsDestroyed()) out.push_back(f.get());
    return out;
}

bool FsmManager::DestroyFsm(FsmBase* fsm) {
    auto it = std::find_if(m_Fsms.begin(), m_Fsms.end(), [&](const auto& f) { return f.get() == fsm; });
    if (it == m_Fsms.end() || (*it)->IsDestroyed()) return false;
    (*it)->Shutdown();
    if (m_Updating == 0) m_Fsms.erase(it);
    return true;
}

void FsmManager::AddFsm(std::unique_ptr<FsmBase> fsm) {
    m_Fsms.push_back(std::move(fsm));
}

}  // namespace GameFrame
