// FsmComponent: the scene's handle on the state machines (FsmManager).
//
// Everything forwards to the core module. Main thread only.
#pragma once

#include "framework/components/GameFrameComponent.h"
#include "framework/core/FsmManager.h"
#include "framework/core/GameFrameEntry.h"

namespace GameFrame {

// Keeps one module reference and no list of machines, so what it reports is whatever the manager
// holds at that moment. Callers pick a machine by owner type and name, either with a Type pointer
// or with the owner class as T, and Awake is overridden so that the module is fetched when the
// object is created.
class FsmComponent : public GameFrameComponent {
public:
    int32_t Count() { return m_FsmManager->Count(); }
    bool HasFsm(const Type* ownerType, std::string_view name = {}) {
        return m_FsmManager->HasFsm(ownerType, name);
    }
    FsmBase* GetFsm(const Type* ownerType, std::string_view name = {}) {
        return m_FsmManager->GetFsm(ownerType, name);
    }
    std::vector<FsmBase*> GetAllFsms() { return m_FsmManager->GetAllFsms(); }
    template <class T>
    IFsm<T>* CreateFsm(std::string name, T* owner, typename Fsm<T>::StateList states) {
        // The name and states arrive by value and are moved on, which avoids a second copy; owner
        // is handed over as a plain pointer.
        return m_FsmManager->CreateFsm<T>(std::move(name), owner, std::move(states));
    }
    template <class T>
    IFsm<T>* GetFsm(std::string_view name = {}) {
        return m_FsmManager->GetFsm<T>(name);
    }
    bool DestroyFsm(FsmBase* fsm) { return m_FsmManager->DestroyFsm(fsm); }
    template <class T>
    bool DestroyFsm(std::string_view name = {}) {
        return m_FsmManager->DestroyFsm<T>(name);
    }
    IFsmManager* Manager() { return m_FsmManager.Get(); }

protected:
    void Awake() override;

private:
    ModuleRef<IFsmManager> m_FsmManager;
};

}  // namespace GameFrame
