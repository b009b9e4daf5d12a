// DataSubscriberBase: a data module that listens to events and properties.
//
// The module takes its ledger in InitEventSubscriber (usually from Init) and
// drops it with Clear (usually from Shutdown), which takes every
// subscription and property callback off at once. Main thread only.
#pragma once

#include "framework/components/EventSubscriber.h"
#include "framework/core/DataManager.h"

namespace GameFrame {

class DataSubscriberBase : public Data {
public:
    ~DataSubscriberBase() override { Clear(); }

    void InitEventSubscriber();
    void Subscribe(int32_t id, const EventHandler& handler);
    template <class T>
    void Register(BindableProperty<T>& bindableProperty,
                  typename BindableProperty<T>::Callback onValueChanged) {
        Ledger().Register(bindableProperty, std::move(onValueChanged));
    }
    // Releases the ledger to the reference pool and forgets it.
    void Clear();

protected:
    EventSubscriber* m_EventSubscriber = nullptr;

private:
    EventSubscriber& Ledger();
};

}  // namespace GameFrame
