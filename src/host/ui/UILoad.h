// UILoad: helpers the UI components share (internal).
//
// Enums are written in content by member name ("ScreenSpaceCamera"); the
// same name arrays feed the field tables' Enum entries and the names logs use.
#pragma once

#include <array>
#include <string_view>

namespace host::ui::detail {

template <class E, size_t N>
std::string_view EnumName(E value, const std::array<std::string_view, N>& names) {
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : std::string_view("?");
}

}  // namespace host::ui::detail
