// BindableProperty: a value that tells its listeners when it changes.
//
// Screens show bindable values and listen to them; saved values (the
// Bindable*Save family) derive from this and add the write-through to the
// preferences store. The callbacks are a HandlerList (host/core/HandlerList.h)
// and keep its rules: Register returns a handle whose UnRegister removes that
// one callback again, safe after the property is gone; a callback may
// register or unregister callbacks while the property notifies: removed ones
// are not called, new ones are called from the next change on.
// Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/Delegate.h"
#include "host/core/HandlerList.h"

namespace GameFrame {

class IUnRegister {
public:
    virtual ~IUnRegister() = default;
    virtual void UnRegister() = 0;
};

template <class T>
class BindableProperty;

// The handle Register returns: removes that one callback. It stays safe after
// the property is gone; letting it go without calling UnRegister keeps the
// callback registered.
template <class T>
class BindablePropertyUnRegister final : public IUnRegister {
public:
    explicit BindablePropertyUnRegister(host::Connection onValueChanged)
        : OnValueChanged(std::move(onValueChanged)) {}
    void UnRegister() override { OnValueChanged.Disconnect(); }
    host::Connection OnValueChanged;
};

template <class T>
class BindableProperty {
public:
    using Callback = Delegate<void(const T&)>;
    using ComparerFunction = std::function<bool(const T& newValue, const T& oldValue)>;

    BindableProperty() = default;
    explicit BindableProperty(T value) : mValue(std::move(value)) {}
    BindableProperty(const BindableProperty&) = delete;
    BindableProperty& operator=(const BindableProperty&) = delete;
    virtual ~BindableProperty() = default;

    // Equality used by SetValue; equality of the values unless replaced.
    static inline ComparerFunction Comparer = [](const T& a, const T& b) { return a == b; };

    const T& Value() const { return mValue; }
    operator const T&() const { return mValue; }
    // Stores and notifies, unless Comparer finds the new value equal to the current one.
    virtual void SetValue(const T& value) {
        if (Comparer(value, mValue)) return;
        mValue = value;
        Notify();
    }
    void SetValueWithoutEvent(const T& value) { mValue = value; }

    std::unique_ptr<IUnRegister> Register(Callback onValueChanged) {
        if (!onValueChanged) return nullptr;
        return std::make_unique<BindablePropertyUnRegister<T>>(
            mOnValueChanged.Connect(std::move(onValueChanged)));
    }
    // Removes the last registration of this callback.
    void UnRegister(const Callback& onValueChanged) { mOnValueChanged.Remove(onValueChanged); }
    // Drops every callback.
    void Clear() { mOnValueChanged.Clear(); }
    int32_t CallbackCount() const { return static_cast<int32_t>(mOnValueChanged.Count()); }

protected:
    // Calls every callback with the current value.
    void Notify() { mOnValueChanged.Raise(mValue); }

    T mValue{};

private:
    host::HandlerList<void(const T&)> mOnValueChanged;
};

}  // namespace GameFrame
