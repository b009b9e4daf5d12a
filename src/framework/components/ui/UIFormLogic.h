// UIFormLogic: base of every form's logic (the screens).
//
// A logic is a component on the form's instance, attached when the instance
// is first opened. The framework keeps the bookkeeping around the hooks, so
// an override need not call the base for it: before OnOpen the logic is
// available and visible (the instance active); when the close has finished,
// after OnClose, it is invisible (the instance inactive), unavailable, not
// closing, and every subscription and property callback of its ledger is
// dropped. OnInit runs once per instance, OnRecycle when the closed instance
// goes back to the pool, OnUpdate every frame while open (from the UI
// manager's tick). Bind variants (UIFormBindBehaviour.h) override the hooks:
// a logic derived from one calls the base hook first.
//
// CloseForm closes the form once: a second call during the close animation
// does nothing, and a call on a form that is not open logs "界面已经关闭".
// userData is the caller's open parameter, passed on as it is. Owned by its
// GameObject. Main thread only.
#pragma once

#include <string>

#include "framework/components/EventSubscriber.h"
#include "host/core/Component.h"

namespace GameFrame {

class UIForm;

class UIFormLogic : public host::Behaviour {
public:
    ~UIFormLogic() override;

    class UIForm* UIForm() const {
        return m_UIForm;
    }
    const std::string& Name() const;
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Available && m_Visible; }
    // Logs the warning "UI form '{0}' is not available." while the form is not open.
    void SetVisible(bool visible);
    bool isClosing = false;

    void CloseForm();
    void Subscribe(int32_t id, const EventHandler& handler);
    template <class T>
    void Register(BindableProperty<T>& property, typename BindableProperty<T>::Callback onValueChanged) {
        Ledger().Register(property, std::move(onValueChanged));
    }
    // Drops every subscription and property callback of the ledger.
    void UnEventSubscriberAll();
    EventSubscriber* m_EventSubscriber = nullptr;

    virtual void OnInit(void* userData) {}
    virtual void OnRecycle() {}
    virtual void OnOpen(void* userData) {}
    virtual void OnClose() {}
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}
    // Shows or hides the instance (sets its object active).
    virtual void InternalSetVisible(bool visible);

protected:
    EventSubscriber& Ledger();

private:
    friend class UIForm;
    void InternalInit(class UIForm* form, void* userData);
    void InternalOpen(void* userData);
    void InternalClose();

    class UIForm* m_UIForm = nullptr;
    bool m_Initialized = false;
    bool m_Available = false;
    bool m_Visible = false;
};

}  // namespace GameFrame
