// ChangeStr: an optional setting: whether to apply it, and with which value.
#pragma once

#include <utility>

namespace GameFrame {

template <class T>
struct ChangeStr {
    bool IsChange = false;
    T Value{};

    ChangeStr() = default;
    ChangeStr(bool isChange, T value) : IsChange(isChange), Value(std::move(value)) {}
    // "Leave it as it is."
    static ChangeStr CantChangeStr() { return ChangeStr(); }
};

}  // namespace GameFrame
