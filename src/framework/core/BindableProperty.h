// BindableProperty: a value that tells its listeners when it changes.
//
// Screens show bindable values and listen to them; saved values (the
// Bindable*Save family) derive from this and add the write-through to the
// preferences store. Register returns a handle whose UnRegister removes that
// one callback again; handles stay safe after the property is gone. A
// callback may register or unregister callbacks while the property notifies:
// removed ones are not called, new ones are called from the next change on.
// Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/Delegate.h"

namespace GameFrame {

class IUnRegister {
public:
    virtual ~IUnRegister() = default;
    virtual void UnRegister() = 0;
};

template <class T>
class BindableProperty;

template <class T>
class BindablePropertyUnRegister final : public IUnRegister {
public:
    BindablePropertyUnRegister(std::weak_ptr<::GameFrame::BindableProperty<T>*> property, uint64_t callbackId)
        : BindableProperty(std::move(property)), OnValueChanged(callbackId) {}
    void UnRegister() override {
        if (auto p = BindableProperty.lock(); p && *p) (*p)->RemoveCallback(OnValueChanged);
        BindableProperty.reset();
    }
    std::weak_ptr<::GameFrame::BindableProperty<T>*> BindableProperty;
    uint64_t OnValueChanged;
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
    virtual ~BindableProperty() {
        if (m_Alive) *m_Alive = nullptr;
    }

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
        const uint64_t id = ++m_NextId;
        mOnValueChanged.push_back({id, std::move(onValueChanged)});
        if (!m_Alive) m_Alive = std::make_shared<BindableProperty<T>*>(this);
        return std::make_unique<BindablePropertyUnRegister<T>>(m_Alive, id);
    }
    // Removes the first registration of this callback.
    void UnRegister(const Callback& onValueChanged) {
        for (auto& e : mOnValueChanged)
            if (e.id != 0 && e.callback == onValueChanged) {
                RemoveCallback(e.id);
                return;
            }
    }
    // Drops every callback.
    void Clear() {
        for (auto& e : mOnValueChanged) e.id = 0;
        Compact();
    }
    int32_t CallbackCount() const {
        return static_cast<int32_t>(std::count_if(mOnValueChanged.begin(), mOnValueChanged.end(),
                                                  [](const Entry& e) { return e.id != 0; }));
    }

protected:
    // Calls every callback with the current value.
    void Notify() {
        ++m_Invoking;
        const size_t n = mOnValueChanged.size();
        try {
            for (size_t i = 0; i < n; ++i) {
                if (mOnValueChanged[i].id == 0) continue;
                Callback cb = mOnValueChanged[i].callback;  // the entry may move when callbacks are added
                cb(mValue);
            }
        } catch (...) {
            --m_Invoking;
            Compact();
            throw;
        }
        --m_Invoking;
        Compact();
    }

    T mValue{};

private:
    friend class BindablePropertyUnRegister<T>;
    struct Entry {
        uint64_t id;  // 0 once removed
        Callback callback;
    };
    void RemoveCallback(uint64_t id) {
        for (auto& e : mOnValueChanged)
            if (e.id == id) e.id = 0;
        Compact();
    }
    void Compact() {
        if (m_Invoking == 0) std::erase_if(mOnValueChanged, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> mOnValueChanged;
    uint64_t m_NextId = 0;
    int m_Invoking = 0;
    std::shared_ptr<BindableProperty<T>*> m_Alive;
};

}  // namespace GameFrame
