// BigNumber: the short text of a large amount, as every button and label shows it.
//
// Amounts are plain doubles; BigNumber only wraps one to give it a readable form:
// the amount divided down by thousands, rounded to one or two decimals (ties to
// even, on the binary double), followed by a unit suffix: "", "K", "M", "B", "T",
// then letter pairs "aa", "ab", ... "zz". A value type with no state of its own
// beyond the amount; the unit tables are constants, so any thread may use it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace MathSelf {

struct BigNumber {
    double num = 0.0;

    // Index i stands for a factor of 1000^i.
    static constexpr std::array<std::string_view, 5> unitList{"", "K", "M", "B", "T"};
    // The letters of the two-letter units that follow "T".
    static constexpr std::array<std::string_view, 26> unitList2{"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                                "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                                "s", "t", "u", "v", "w", "x", "y", "z"};

    BigNumber() = default;
    explicit BigNumber(double num) : num(num) {}

    // Plain double arithmetic: dividing by zero gives an infinity, unchecked.
    friend BigNumber operator+(BigNumber a, BigNumber b) { return BigNumber(a.num + b.num); }
    friend BigNumber operator-(BigNumber a, BigNumber b) { return BigNumber(a.num - b.num); }
    friend BigNumber operator*(BigNumber a, BigNumber b) { return BigNumber(a.num * b.num); }
    friend BigNumber operator/(BigNumber a, BigNumber b) { return BigNumber(a.num / b.num); }

    std::string ToString() const { return ToValue(0, num); }
    // needReturnForm is kept for callers written against the older form; it changes nothing.
    std::string ToValue(bool needReturnForm) const { return ToValue(0, num); }
    // The text form starting from unit `index` with `value`; index 0 reads `num` instead.
    std::string ToValue(int32_t index, double value) const;

    // The suffix of a unit index; a negative or too large index is logged as an error.
    static std::string GetUnit(int32_t index);
    // Reads a text of this form back ("1.23K" -> 1230, "25aa" -> 25e15, "7" -> 7), as
    // precise as the text; false for anything else ("Max", "", "1.2Q"), out untouched.
    static bool TryParse(std::string_view text, double& out);
};

}  // namespace MathSelf
