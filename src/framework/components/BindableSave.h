// BindableSave: bindable values that live in the preferences store.
//
// Each saved value is bound to one store key. Create takes an object from the
// reference pool and reads the key once (the default when it is missing);
// every later SetValue stores, notifies the callbacks when the value changed,
// and then always writes the value through, even when it was equal. Releasing
// the object to the pool does not delete the stored entry.
//
// Encodings (through SaveSettings(), see DefaultSettingHelper):
//   BindableIntSave    int32   store integer
//   BindableLongSave   int64   decimal text
//   BindableFloatSave  float   store float
//   BindableDoubleSave double  shortest "en-US" text
//   BindableBoolSave   bool    store integer 1 / 0
//   BindableStringSave text    store string
//   BindableEnumSave   enum    the member's name; a name that is no member leaves the default
//   BindableListSave   list    the elements' texts joined with ";" ("" for an empty list);
//                              read back split at every ";" (empty pieces kept). A piece
//                              that does not convert is logged with the key and the
//                              default list is used.
// Main thread only.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/components/SettingComponent.h"
#include "framework/core/BindableProperty.h"
#include "framework/core/Enum.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/ReferencePool.h"
#include "framework/core/StringFormat.h"

namespace GameFrame {

namespace detail {

// Text of one list element, as the list encoding writes it.
template <class T>
std::string ElementToText(const T& v) {
    if constexpr (std::is_same_v<T, std::string>)
        return v;
    else if constexpr (std::is_same_v<T, bool>)
        return v ? "True" : "False";
    else if constexpr (std::is_enum_v<T>)
        return EnumName(v);
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        return Text::ToString(v);
    else
        return std::to_string(v);
}

template <class T>
bool ElementFromText(std::string_view text, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        out = std::string(text);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Text::TryParseBool(text, out);
    } else if constexpr (std::is_enum_v<T>) {
        return TryParseEnum(text, out);
    } else if constexpr (std::is_same_v<T, float>) {
        return Text::TryParseFloat(text, out);
    } else if constexpr (std::is_same_v<T, double>) {
        return Text::TryParseDouble(text, out);
    } else if constexpr (std::is_integral_v<T>) {
        int64_t v = 0;
        if (!Text::TryParseInt64(text, v)) return false;
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(v);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no list encoding for this element type");
    }
}

template <class T>
struct SaveCodec;

template <>
struct SaveCodec<int32_t> {
    static int32_t Get(std::string_view k, int32_t d) { return SaveSettings().GetInt(k, d); }
    static void Set(std::string_view k, int32_t v) { SaveSettings().SetInt(k, v); }
};
template <>
struct SaveCodec<int64_t> {
    static int64_t Get(std::string_view k, int64_t d) { return SaveSettings().GetLong(k, d); }
    static void Set(std::string_view k, int64_t v) { SaveSettings().SetLong(k, v); }
};
template <>
struct SaveCodec<float> {
    static float Get(std::string_view k, float d) { return SaveSettings().GetFloat(k, d); }
    static void Set(std::string_view k, float v) { SaveSettings().SetFloat(k, v); }
};
template <>
struct SaveCodec<double> {
    static double Get(std::string_view k, double d) { return SaveSettings().GetDouble(k, d); }
    static void Set(std::string_view k, double v) { SaveSettings().SetDouble(k, v); }
};
template <>
struct SaveCodec<bool> {
    static bool Get(std::string_view k, bool d) { return SaveSettings().GetBool(k, d); }
    static void Set(std::string_view k, bool v) { SaveSettings().SetBool(k, v); }
};
template <>
struct SaveCodec<std::string> {
    static std::string Get(std::string_view k, const std::string& d) {
        return SaveSettings().GetString(k, d);
    }
    static void Set(std::string_view k, const std::string& v) { SaveSettings().SetString(k, v); }
};

}  // namespace detail

// Common part of the saved values; Self is the concrete class (for Create).
template <class Self, class T>
class BindableSave : public BindableProperty<T>, public IReference {
public:
    const std::string& SaveKey() const { return m_SaveKey; }

    void SetValue(const T& value) override {
        BindableProperty<T>::SetValue(value);
        static_cast<Self*>(this)->Write();
    }
    using BindableProperty<T>::Value;

    void Clear() override {
        BindableProperty<T>::Clear();
        m_SaveKey.clear();
        this->mValue = T{};
    }

protected:
    static Self* Acquire(std::string_view saveKey) {
        Self* s = ReferencePool::Acquire<Self>();
        s->m_SaveKey = std::string(saveKey);
        return s;
    }
    std::string m_SaveKey;
};

// A plain saved value of one of the store's kinds.
template <class Self, class T>
class BindableCodecSave : public BindableSave<Self, T> {
public:
    static Self* Create(std::string_view saveKey, const T& defaultValue) {
        // Read first: a store that fails must not strand a pooled object.
        T value = detail::SaveCodec<T>::Get(saveKey, defaultValue);
        Self* s = BindableSave<Self, T>::Acquire(saveKey);
        s->SetValueWithoutEvent(value);
        return s;
    }
    void Write() { detail::SaveCodec<T>::Set(this->m_SaveKey, this->mValue); }
};

class BindableIntSave final : public BindableCodecSave<BindableIntSave, int32_t> {};
class BindableLongSave final : public BindableCodecSave<BindableLongSave, int64_t> {};
class BindableFloatSave final : public BindableCodecSave<BindableFloatSave, float> {};
class BindableBoolSave final : public BindableCodecSave<BindableBoolSave, bool> {};
class BindableStringSave final : public BindableCodecSave<BindableStringSave, std::string> {};
class BindableDoubleSave final : public BindableCodecSave<BindableDoubleSave, double> {
public:
    // Deletes the key from the store; the value in memory stays.
    void RemoveValue() { SaveSettings().RemoveSetting(m_SaveKey); }
};

template <NamedEnum E>
class BindableEnumSave final : public BindableSave<BindableEnumSave<E>, E> {
public:
    static BindableEnumSave* Create(std::string_view saveKey, E defaultValue) {
        E value = defaultValue;
        TryParseEnum(SaveSettings().GetString(saveKey, EnumName(defaultValue)), value);
        BindableEnumSave* s = BindableSave<BindableEnumSave<E>, E>::Acquire(saveKey);
        s->SetValueWithoutEvent(value);
        return s;
    }
    void Write() { SaveSettings().SetString(this->m_SaveKey, EnumName(this->mValue)); }
};

template <class T>
class BindableListSave final : public BindableSave<BindableListSave<T>, std::vector<T>> {
    using Base = BindableSave<BindableListSave<T>, std::vector<T>>;

public:
    static BindableListSave* Create(std::string_view saveKey, const std::vector<T>& defaultValue = {}) {
        std::string text = SaveSettings().GetString(saveKey, Join(defaultValue));
        std::vector<T> value;
        if (!Split(text, value)) {
            Log::Error("Saved list '{0}' is '{1}', which does not read as a list of {2}; using the default.",
                       saveKey, text, Type::Of<T>()->FullName());
            value = defaultValue;
        }
        BindableListSave* s = Base::Acquire(saveKey);
        s->SetValueWithoutEvent(value);
        return s;
    }

    int32_t Count() const { return static_cast<int32_t>(this->mValue.size()); }
    const T& operator[](int32_t idx) const { return this->mValue[Check(idx)]; }
    const T& Get(int32_t idx) const { return (*this)[idx]; }
    // Changes the element in place, writes the list and calls the callbacks.
    void Set(int32_t idx, const T& value) {
        this->mValue[Check(idx)] = value;
        Changed();
    }
    int32_t IndexOf(const T& value) const {
        for (size_t i = 0; i < this->mValue.size(); ++i)
            if (this->mValue[i] == value) return static_cast<int32_t>(i);
        return -1;
    }
    void AddValue(const T& value) {
        this->mValue.push_back(value);
        Changed();
    }
    // Removes the first element equal to value (if any), writes the list and calls the callbacks.
    void RemoveValue(const T& value) {
        int32_t i = IndexOf(value);
        if (i >= 0) this->mValue.erase(this->mValue.begin() + i);
        Changed();
    }

    void Write() { SaveSettings().SetString(this->m_SaveKey, Join(this->mValue)); }

    static std::string Join(const std::vector<T>& values) {
        std::string out;
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) out.push_back(';');
            out += detail::ElementToText(values[i]);
        }
        return out;
    }
    static bool Split(std::string_view text, std::vector<T>& out) {
        out.clear();
        if (text.empty()) return true;
        size_t start = 0;
        for (;;) {
            size_t semi = text.find(';', start);
            std::string_view piece =
                text.substr(start, semi == std::string_view::npos ? text.size() - start : semi - start);
            T v{};
            if (!detail::ElementFromText(piece, v)) return false;
            out.push_back(std::move(v));
            if (semi == std::string_view::npos) return true;
            start = semi + 1;
        }
    }

private:
    size_t Check(int32_t idx) const {
        if (idx < 0 || idx >= Count())
            throw std::out_of_range(Text::Format("m_Value count:{0} <= idx:{1}", Count(), idx));
        return static_cast<size_t>(idx);
    }
    void Changed() {
        Write();
        this->Notify();
    }
};

}  // namespace GameFrame
