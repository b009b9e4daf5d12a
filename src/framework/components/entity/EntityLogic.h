// EntityLogic: base of every entity's behaviour (world, characters, bricks, ...).
//
// A logic is a component on the entity's instance, attached by the Entity
// record when the entity is first shown with that logic type. The framework
// keeps the bookkeeping around the hooks, so an override need not call the
// base for it: before OnShow the logic is available and visible (the
// instance active); after OnHide every subscription and property callback
// of its ledger is dropped, it is invisible (the instance inactive) and not
// available. OnInit runs once per instance, OnRecycle when the hidden
// instance returns to its pool, OnUpdate every frame while shown (from the
// entity manager's tick). Bind variants (EntityBindBehaviour.h) override the
// hooks: a logic derived from one calls the base hook first.
//
// userData is the caller's show or hide parameter, passed on as it is; the
// logic knows its type. Subscribe and Register go through the logic's ledger
// (taken from the reference pool on first use). Owned by its GameObject.
// Main thread only.
#pragma once

#include <string>

#include "framework/components/EventSubscriber.h"
#include "host/core/Component.h"

namespace GameFrame {

class Entity;

class EntityLogic : public host::Behaviour {
public:
    ~EntityLogic() override;

    class Entity* Entity() const {
        return m_Entity;
    }
    const std::string& Name() const;
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Available && m_Visible; }
    // Logs "Entity '{0}' is not available." while the entity is not shown.
    void SetVisible(bool visible);
    host::Transform* CachedTransform() const { return m_CachedTransform; }

    void Subscribe(int32_t id, const EventHandler& handler);
    void UnSubscribe(int32_t id, const EventHandler& handler);
    template <class T>
    void Register(BindableProperty<T>& property, typename BindableProperty<T>::Callback onValueChanged) {
        Ledger().Register(property, std::move(onValueChanged));
    }
    EventSubscriber* m_EventSubscriber = nullptr;

    virtual void OnInit(void* userData) {}
    virtual void OnRecycle() {}
    virtual void OnShow(void* userData) {}
    virtual void OnHide(bool isShutdown, void* userData) {}
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}
    // Shows or hides the instance (sets its object active).
    virtual void InternalSetVisible(bool visible);

protected:
    EventSubscriber& Ledger();
    // The record replaces this logic with one of another type (it is destroyed
    // at the end of the frame): let go of whatever still points at it.
    virtual void OnReplaced() {}

private:
    friend class Entity;
    void InternalInit(class Entity* entity, void* userData);
    void InternalShow(void* userData);
    void InternalHide(bool isShutdown, void* userData);
    void ReleaseLedger();

    class Entity* m_Entity = nullptr;
    host::Transform* m_CachedTransform = nullptr;
    bool m_Initialized = false;
    bool m_Available = false;
    bool m_Visible = false;
};

}  // namespace GameFrame
