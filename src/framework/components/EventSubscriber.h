// EventSubscriber: one owner's ledger of event subscriptions and property callbacks.
//
// Entities, forms, data modules and procedures each take a ledger when they
// initialise and subscribe through it; releasing the ledger to the reference
// pool (its Clear) drops every subscription and callback at once, so an
// owner that hides or closes leaves nothing behind on the bus.
// Subscriptions go to the scene's EventComponent; there must be one.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/core/BindableProperty.h"
#include "framework/core/EventPool.h"
#include "framework/core/ReferencePool.h"

namespace GameFrame {

class EventSubscriber : public IReference {
public:
    std::map<int32_t, std::vector<EventHandler>> dicEventHandler;
    std::vector<std::unique_ptr<IUnRegister>> unRegisters;
    void* Owner = nullptr;

    static EventSubscriber* Create(void* owner);

    void Subscribe(int32_t id, const EventHandler& handler);
    void UnSubscribe(int32_t id, const EventHandler& handler);
    // Takes every recorded handler off the bus (when the event component
    // still exists) and forgets them.
    void UnSubscribeAll();

    template <class T>
    void Register(BindableProperty<T>& bindableProperty,
                  typename BindableProperty<T>::Callback onValueChanged) {
        if (auto handle = bindableProperty.Register(std::move(onValueChanged)))
            unRegisters.push_back(std::move(handle));
    }
    void UnAllRegister();

    void Clear() override;
};

}  // namespace GameFrame
