// ProcedureManager: the game's top-level states as one state machine.
//
// Procedures are the states of a machine owned by this manager and run by
// the FsmManager: their OnUpdate runs in the FsmManager's tick (priority 1);
// this module's own tick (priority -2) does nothing. Initialize hands the
// manager its procedures (each gets OnInit); StartProcedure enters one.
// Ownership: the machine owns the procedures; the FsmManager owns the
// machine. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/FsmManager.h"

namespace GameFrame {

class IProcedureManager;

// A procedure: one state of the procedure machine. procedureOwner is that machine.
class ProcedureBase : public FsmState<IProcedureManager> {};

using ProcedureOwner = IFsm<IProcedureManager>;

class IProcedureManager {
public:
    virtual ~IProcedureManager() = default;
    // nullptr before the machine starts.
    virtual ProcedureBase* CurrentProcedure() const = 0;
    virtual float CurrentProcedureTime() const = 0;
    // Raises "FSM manager is invalid." and the machine's own errors.
    virtual void Initialize(IFsmManager* fsmManager,
                            std::vector<std::unique_ptr<ProcedureBase>> procedures) = 0;
    virtual void StartProcedure(const Type* procedureType) = 0;
    virtual bool HasProcedure(const Type* procedureType) const = 0;
    virtual ProcedureBase* GetProcedure(const Type* procedureType) const = 0;
    virtual ProcedureOwner* ProcedureFsm() const = 0;

    template <class T>
    void StartProcedure() {
        StartProcedure(Type::Of<T>());
    }
    template <class T>
    bool HasProcedure() const {
        return HasProcedure(Type::Of<T>());
    }
    template <class T>
    T* GetProcedure() const {
        return static_cast<T*>(GetProcedure(Type::Of<T>()));
    }
};

class ProcedureManager final : public GameFrameModule, public IProcedureManager {
public:
    int32_t Priority() const override { return -2; }
    void Update(float elapseSeconds, float realElapseSeconds) override {}
    void Shutdown() override;

    ProcedureBase* CurrentProcedure() const override;
    float CurrentProcedureTime() const override;
    void Initialize(IFsmManager* fsmManager, std::vector<std::unique_ptr<ProcedureBase>> procedures) override;
    void StartProcedure(const Type* procedureType) override;
    bool HasProcedure(const Type* procedureType) const override;
    ProcedureBase* GetProcedure(const Type* procedureType) const override;
    ProcedureOwner* ProcedureFsm() const override { return m_ProcedureFsm; }

private:
    ProcedureOwner* Machine() const;
    IFsmManager* m_FsmManager = nullptr;
    ProcedureOwner* m_ProcedureFsm = nullptr;
};

}  // namespace GameFrame
