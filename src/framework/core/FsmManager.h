// FsmManager: finite state machines whose current state is ticked every frame.
//
// An Fsm<T> belongs to an owner of type T (the procedure manager owns the
// procedure machine) and holds its states, one per state type. Starting it
// enters a state; a state changes the machine with ChangeState, which runs
// the current state's OnLeave and then the new state's OnEnter at once, on
// the caller's stack. The manager's tick calls OnUpdate of every running
// machine's current state with the scaled and real frame times.
//
// Ownership: a machine owns its states; the manager owns the machines until
// DestroyFsm or Shutdown (which leaves the current state with isShutdown and
// calls OnDestroy on every state). Misuse raises GameFrameException.
// Priority 1: after the event bus and the pools, before the data modules,
// entities and forms. Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/core/GameFrameException.h"
#include "framework/core/GameFrameModule.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"

namespace GameFrame {

class FsmBase {
public:
    FsmBase(std::string name, const Type* ownerType) : m_Name(std::move(name)), m_OwnerType(ownerType) {}
    virtual ~FsmBase() = default;
    FsmBase(const FsmBase&) = delete;
    FsmBase& operator=(const FsmBase&) = delete;

    const std::string& Name() const { return m_Name; }
    // "OwnerType.Name", or the owner type alone for an unnamed machine.
    std::string FullName() const {
        return m_Name.empty() ? m_OwnerType->FullName() : m_OwnerType->FullName() + "." + m_Name;
    }
    const Type* OwnerType() const { return m_OwnerType; }
    virtual int32_t FsmStateCount() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsDestroyed() const = 0;
    // The current state's full type name; empty when not running.
    virtual std::string CurrentStateName() const = 0;
    virtual float CurrentStateTime() const = 0;
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;

private:
    std::string m_Name;
    const Type* m_OwnerType;
};

template <class T>
class FsmState;

// What a state sees of its machine.
template <class T>
class IFsm {
public:
    virtual ~IFsm() = default;
    virtual const std::string& Name() const = 0;
    virtual T* Owner() const = 0;
    virtual int32_t FsmStateCount() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsDestroyed() const = 0;
    virtual FsmState<T>* CurrentState() const = 0;
    virtual float CurrentStateTime() const = 0;
    // Raises "FSM '{0}' can not start state '{1}' which is not exist." and
    // "FSM '{0}' is running, can not start again.".
    virtual void Start(const Type* stateType) = 0;
    virtual bool HasState(const Type* stateType) const = 0;
    virtual FsmState<T>* GetState(const Type* stateType) const = 0;
    virtual std::vector<FsmState<T>*> GetAllStates() const = 0;

    template <class TState>
    void Start() {
        Start(Type::Of<TState>());
    }
    template <class TState>
    bool HasState() const {
        return HasState(Type::Of<TState>());
    }
    template <class TState>
    TState* GetState() const {
        return static_cast<TState*>(GetState(Type::Of<TState>()));
    }

protected:
    friend class FsmState<T>;
    // Raises "FSM '{0}' can not change state to '{1}' which is not exist.".
    virtual void ChangeState(const Type* stateType) = 0;
};

template <class T>
class FsmState {
public:
    virtual ~FsmState() = default;

    // The machine calls these; a state overrides what it needs.
    virtual void OnInit(IFsm<T>* fsm) {}
    virtual void OnEnter(IFsm<T>* fsm) {}
    virtual void OnUpdate(IFsm<T>* fsm, float elapseSeconds, float realElapseSeconds) {}
    virtual void OnLeave(IFsm<T>* fsm, bool isShutdown) {}
    virtual void OnDestroy(IFsm<T>* fsm) {}

protected:
    template <class TState>
    void ChangeState(IFsm<T>* fsm) {
        ChangeState(fsm, Type::Of<TState>());
    }
    void ChangeState(IFsm<T>* fsm, const Type* stateType) {
        if (!fsm) throw GameFrameException("FSM is invalid.");
        if (!stateType) throw GameFrameException("State type is invalid.");
        fsm->ChangeState(stateType);
    }
};

template <class T>
class Fsm final : public FsmBase, public IFsm<T> {
public:
    using StateList = std::vector<std::unique_ptr<FsmState<T>>>;

    // Raises "FSM owner is invalid." and "FSM states is invalid." (none, or a
    // null or repeated state type). Every state gets OnInit, in list order.
    static std::unique_ptr<Fsm> Create(std::string name, T* owner, StateList states) {
        if (!owner) throw GameFrameException("FSM owner is invalid.");
        if (states.empty()) throw GameFrameException("FSM states is invalid.");
        std::unique_ptr<Fsm> fsm(new Fsm(std::move(name), owner));
        for (auto& s : states) {
            if (!s) throw GameFrameException("FSM states is invalid.");
            const Type* type = Type::Of(typeid(*s));
            if (fsm->GetState(type))
                throw GameFrameException(Text::Format("FSM '{0}' state '{1}' is already exist.",
                                                      fsm->FullName(), type->FullName()));
            fsm->m_States.push_back({type, std::move(s)});
        }
        for (auto& e : fsm->m_States) e.state->OnInit(fsm.get());
        return fsm;
    }

    using IFsm<T>::Start;
    using IFsm<T>::HasState;
    using IFsm<T>::GetState;

    const std::string& Name() const override { return FsmBase::Name(); }
    T* Owner() const override { return m_Owner; }
    int32_t FsmStateCount() const override { return static_cast<int32_t>(m_States.size()); }
    bool IsRunning() const override { return m_CurrentState != nullptr; }
    bool IsDestroyed() const override { return m_IsDestroyed; }
    FsmState<T>* CurrentState() const override { return m_CurrentState; }
    float CurrentStateTime() const override { return m_CurrentStateTime; }
    std::string CurrentStateName() const override {
        return m_CurrentState ? Type::Of(typeid(*m_CurrentState))->FullName() : std::string();
    }

    void Start(const Type* stateType) override {
        if (IsRunning())
            throw GameFrameException(Text::Format("FSM '{0}' is running, can not start again.", FullName()));
        FsmState<T>* state = GetState(stateType);
        if (!state)
            throw GameFrameException(Text::Format("FSM '{0}' can not start state '{1}' which is not exist.",
                                                  FullName(),
                                                  stateType ? stateType->FullName() : std::string()));
        m_CurrentStateTime = 0;
        m_CurrentState = state;
        m_CurrentState->OnEnter(this);
    }
    bool HasState(const Type* stateType) const override { return GetState(stateType) != nullptr; }
    FsmState<T>* GetState(const Type* stateType) const override {
        for (auto& e : m_States)
            if (e.type == stateType) return e.state.get();
        return nullptr;
    }
    std::vector<FsmState<T>*> GetAllStates() const override {
        std::vector<FsmState<T>*> out;
        for (auto& e : m_States) out.push_back(e.state.get());
        return out;
    }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (!m_CurrentState) return;
        m_CurrentStateTime += elapseSeconds;
        m_CurrentState->OnUpdate(this, elapseSeconds, realElapseSeconds);
    }

    void Shutdown() override {
        if (m_IsDestroyed) return;
        m_IsDestroyed = true;
        if (FsmState<T>* current = m_CurrentState) {
            current->OnLeave(this, true);
            m_CurrentState = nullptr;
            m_CurrentStateTime = 0;
        }
        for (auto& e : m_States) e.state->OnDestroy(this);
    }

protected:
    void ChangeState(const Type* stateType) override {
        if (!m_CurrentState) throw GameFrameException("Current state is invalid.");
        FsmState<T>* state = GetState(stateType);
        if (!state)
            throw GameFrameException(
                Text::Format("FSM '{0}' can not change state to '{1}' which is not exist.", FullName(),
                             stateType ? stateType->FullName() : std::string()));
        m_CurrentState->OnLeave(this, false);
        m_CurrentStateTime = 0;
        m_CurrentState = state;
        m_CurrentState->OnEnter(this);
    }

private:
    Fsm(std::string name, T* owner) : FsmBase(std::move(name), Type::Of<T>()), m_Owner(owner) {}
    struct Entry {
        const Type* type;
        std::unique_ptr<FsmState<T>> state;
    };
    T* m_Owner;
    std::vector<Entry> m_States;
    FsmState<T>* m_CurrentState = nullptr;
    float m_CurrentStateTime = 0;
    bool m_IsDestroyed = false;
};

class IFsmManager {
public:
    virtual ~IFsmManager() = default;
    virtual int32_t Count() const = 0;
    virtual bool HasFsm(const Type* ownerType, std::string_view name = {}) const = 0;
    virtual FsmBase* GetFsm(const Type* ownerType, std::string_view name = {}) const = 0;
    virtual std::vector<FsmBase*> GetAllFsms() const = 0;
    // Shuts the machine down and frees it; false when the manager does not hold it.
    virtual bool DestroyFsm(FsmBase* fsm) = 0;

    // Raises "Already exist FSM '{0}'." for an owner type and name in use.
    template <class T>
    IFsm<T>* CreateFsm(std::string name, T* owner, typename Fsm<T>::StateList states) {
        if (HasFsm(Type::Of<T>(), name))
            throw GameFrameException(Text::Format(
                "Already exist FSM '{0}'.",
                name.empty() ? Type::Of<T>()->FullName() : Type::Of<T>()->FullName() + "." + name));
        std::unique_ptr<Fsm<T>> fsm = Fsm<T>::Create(std::move(name), owner, std::move(states));
        Fsm<T>* raw = fsm.get();
        AddFsm(std::move(fsm));
        return raw;
    }
    template <class T>
    IFsm<T>* GetFsm(std::string_view name = {}) const {
        return dynamic_cast<Fsm<T>*>(GetFsm(Type::Of<T>(), name));
    }
    template <class T>
    bool DestroyFsm(std::string_view name = {}) {
        FsmBase* fsm = GetFsm(Type::Of<T>(), name);
        return fsm && DestroyFsm(fsm);
    }

protected:
    virtual void AddFsm(std::unique_ptr<FsmBase> fsm) = 0;
};

class FsmManager final : public GameFrameModule, public IFsmManager {
public:
    int32_t Priority() const override { return 1; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    int32_t Count() const override { return static_cast<int32_t>(m_Fsms.size()); }
    bool HasFsm(const Type* ownerType, std::string_view name = {}) const override;
    FsmBase* GetFsm(const Type* ownerType, std::string_view name = {}) const override;
    std::vector<FsmBase*> GetAllFsms() const override;
    bool DestroyFsm(FsmBase* fsm) override;

protected:
    void AddFsm(std::unique_ptr<FsmBase> fsm) override;

private:
    std::vector<std::unique_ptr<FsmBase>> m_Fsms;
    int m_Updating = 0;
};

}  // namespace GameFrame
