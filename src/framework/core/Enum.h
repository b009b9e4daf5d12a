// Enum: member names of the framework's and the game's enums.
//
// Saved values store an enum by its member's name, logs and formats print
// names, and scene files name members; all of them go through here. An enum
// gets names by one line after its declaration, in the enum's own namespace:
//
//     enum class ShutdownType { None = 0, Restart = 1, Quit = 2 };
//     GAMEFRAME_ENUM_NAMES(ShutdownType, None, Restart, Quit)
//
// The macro defines a function found by argument-dependent lookup, so enums
// of any namespace work. The table is built once, on first use; lookups are
// thread-safe after that.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace GameFrame {

namespace detail {
// "A, B ,C" -> {"A", "B", "C"}
std::vector<std::string> SplitEnumNames(std::string_view text);
}  // namespace detail

template <class E>
class EnumInfo {
public:
    EnumInfo(std::initializer_list<E> values, std::string_view namesText) {
        std::vector<std::string> names = detail::SplitEnumNames(namesText);
        size_t i = 0;
        for (E v : values) {
            m_values.push_back(v);
            m_names.push_back(i < names.size() ? names[i] : std::string());
            ++i;
        }
    }
    const std::vector<E>& Values() const { return m_values; }
    const std::vector<std::string>& Names() const { return m_names; }
    // The first member with that value; nullptr when none has it.
    const std::string* NameOf(E v) const {
        for (size_t i = 0; i < m_values.size(); ++i)
            if (m_values[i] == v) return &m_names[i];
        return nullptr;
    }
    // Exact, case-sensitive member name.
    bool TryParse(std::string_view name, E& out) const {
        for (size_t i = 0; i < m_names.size(); ++i)
            if (m_names[i] == name) {
                out = m_values[i];
                return true;
            }
        return false;
    }

private:
    std::vector<E> m_values;
    std::vector<std::string> m_names;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { GameFrameEnumInfo(e) } -> std::same_as<const EnumInfo<E>&>;
};

template <NamedEnum E>
const EnumInfo<E>& EnumInfoOf() {
    return GameFrameEnumInfo(E{});
}

// The member's name; the number's text for a value no member has.
template <class E>
requires std::is_enum_v<E> std::string EnumName(E v) {
    if constexpr (NamedEnum<E>) {
        if (const std::string* n = EnumInfoOf<E>().NameOf(v)) return *n;
    }
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>)
        return std::to_string(static_cast<long long>(static_cast<U>(v)));
    else
        return std::to_string(static_cast<unsigned long long>(static_cast<U>(v)));
}

// True and sets out when name is exactly a member's name; out is untouched otherwise.
template <NamedEnum E>
bool TryParseEnum(std::string_view name, E& out) {
    return EnumInfoOf<E>().TryParse(name, out);
}

template <NamedEnum E>
const std::vector<E>& EnumValues() {
    return EnumInfoOf<E>().Values();
}

}  // namespace GameFrame

#define GAMEFRAME_ENUM_NAMES(E, ...)                                               \
    [[maybe_unused]] inline const ::GameFrame::EnumInfo<E>& GameFrameEnumInfo(E) { \
        using enum E;                                                              \
        static const ::GameFrame::EnumInfo<E> s_info({__VA_ARGS__}, #__VA_ARGS__); \
        return s_info;                                                             \
    }
