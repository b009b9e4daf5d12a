// BaseBindView: base of plain scene views that are not forms (a panel in the world).
//
// A binding and its own logic in one: when its object is created (Awake) it
// resolves its widgets and wires its Custom buttons to OnClick(name, button)
// the same way forms do (press counting, haptics, the unhandled-click
// warning); when it is destroyed it releases its ledger, which drops its
// subscriptions and property callbacks. Overrides of Awake and OnDestroy
// call the base. Owned by its GameObject. Main thread only.
#pragma once

#include <string>

#include "framework/components/EventSubscriber.h"
#include "framework/components/ui/UIBindView.h"

namespace GameFrame {

class BaseBindView : public UIBindView {
public:
    ~BaseBindView() override;
    EventSubscriber* m_EventSubscriber = nullptr;

    void Subscribe(int32_t id, const EventHandler& handler);
    template <class T>
    void Register(BindableProperty<T>& property, typename BindableProperty<T>::Callback onValueChanged) {
        Ledger().Register(property, std::move(onValueChanged));
    }
    virtual void OnClick(const std::string& name, host::ui::Button* button);

protected:
    void Awake() override;
    void OnDestroy() override;
    EventSubscriber& Ledger();

private:
    void ReleaseLedger();
};

}  // namespace GameFrame
