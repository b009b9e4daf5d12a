// UILoad: helpers the UI components' content loaders share (internal).
//
// Enums are written in content by member name ("ScreenSpaceCamera"); an
// unknown name is recorded on the reader with the accepted names.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "host/assets/ComponentRegistry.h"

namespace host::ui::detail {

template <class E, size_t N>
std::string_view EnumName(E value, const std::array<std::string_view, N>& names) {
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : std::string_view("?");
}

template <class E, size_t N>
bool ReadEnum(FieldReader& r, std::string_view field, E& out, const std::array<std::string_view, N>& names) {
    if (!r.Has(field)) return false;
    std::string s;
    if (!r.Read(field, s)) return false;
    for (size_t i = 0; i < N; ++i)
        if (names[i] == s) {
            out = static_cast<E>(i);
            return true;
        }
    std::string msg = "unknown value \"" + s + "\" (one of:";
    for (size_t i = 0; i < N; ++i) msg += std::string(i ? ", " : " ") + std::string(names[i]);
    r.Fail(field, msg + ")");
    return false;
}

}  // namespace host::ui::detail
