// StringFormat: the one composite formatter and number parser of the framework.
//
// Every message, saved text and label goes through here, so that numbers are
// written and read the same way everywhere, in the "en-US" culture whatever
// the machine's locale: a point as decimal separator, commas for grouping.
//
// Format("{0} of {1:D4}", a, b) understands {index[,alignment][:format]} and
// "{{" / "}}" for literal braces. Formats:
//   (none)     integers in decimal; float and double as the shortest text that
//              reads back to the same value ("0.1", "1234.5"), scientific
//              ("1E+15", "1.5E-07") below 1e-5 and from 1e15 on; bool as
//              "True"/"False"; enums by member name; text as it stands.
//   Dn, Xn     integers: at least n digits, decimal or hexadecimal.
//   Fn, Nn     fixed n decimals (default 2); N also groups thousands.
//   0 # . ,    custom patterns such as "0.00", ".00", "#,##0", "0.#s".
// Rounding of F, N and custom patterns is half away from zero on the shortest
// decimal text of the value, so 2.675 with F2 gives "2.68" as a reader expects.
// A bad format or a placeholder without argument throws FormatError.
//
// Thread-safe: pure functions.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/Enum.h"

namespace GameFrame::Text {

class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

// One argument of a composite format; made implicitly from the value.
class FormatArg {
public:
    enum class Kind { Int, UInt, Float, Double, Bool, String };

    FormatArg(bool v) : m_kind(Kind::Bool), m_int(v ? 1 : 0) {}
    FormatArg(char v) : m_kind(Kind::String), m_owned(1, v) { m_text = m_owned; }
    FormatArg(float v) : m_kind(Kind::Float), m_double(v) {}
    FormatArg(double v) : m_kind(Kind::Double), m_double(v) {}
    FormatArg(const char* v) : m_kind(Kind::String), m_text(v ? v : "") {}
    FormatArg(std::string_view v) : m_kind(Kind::String), m_text(v) {}
    FormatArg(const std::string& v) : m_kind(Kind::String), m_text(v) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            m_kind = Kind::Int;
            m_int = static_cast<int64_t>(v);
        } else {
            m_kind = Kind::UInt;
            m_uint = static_cast<uint64_t>(v);
        }
    }
    template <class E>
    requires std::is_enum_v<E> FormatArg(E v) : m_kind(Kind::String), m_owned(EnumName(v)) {
        m_text = m_owned;
    }
    template <class T>
    requires(HasToString<T> && !std::is_enum_v<T>) FormatArg(const T& v)
        : m_kind(Kind::String), m_owned(v.ToString()) {
        m_text = m_owned;
    }
    FormatArg(const FormatArg& o) { *this = o; }
    FormatArg& operator=(const FormatArg& o) {
        m_kind = o.m_kind;
        m_int = o.m_int;
        m_uint = o.m_uint;
        m_double = o.m_double;
        m_owned = o.m_owned;
        m_text = o.m_text.data() == o.m_owned.data() ? std::string_view(m_owned) : o.m_text;
        return *this;
    }

    // Appends the argument with the given format (may be empty).
    void AppendTo(std::string& out, std::string_view format) const;

private:
    Kind m_kind = Kind::String;
    int64_t m_int = 0;
    uint64_t m_uint = 0;
    double m_double = 0;
    std::string m_owned;
    std::string_view m_text;
};

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, std::span<const FormatArg>(list, sizeof...(A)));
    }
}

// The default text of one value, as "{0}" would write it.
std::string ToString(double v);
std::string ToString(float v);
std::string ToString(int64_t v);
std::string ToString(int32_t v);

// Whole-text parses in the "en-US" culture: surrounding blanks and a leading
// '+' are allowed, nothing else. False (out untouched) when the text is not a
// number of that type or does not fit.
bool TryParseInt32(std::string_view text, int32_t& out);
bool TryParseInt64(std::string_view text, int64_t& out);
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);
// "True" / "False" in any letter case.
bool TryParseBool(std::string_view text, bool& out);

}  // namespace GameFrame::Text
