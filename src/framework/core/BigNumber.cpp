// BigNumber: unit division, rounding and the "en-US" number text.
#include "framework/core/BigNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "host/core/Log.h"

namespace MathSelf {

namespace {

// Past this every double is a whole number already; scaling it could only
// disturb the value, so rounding leaves it alone.
constexpr double kRoundLimit = 1e16;

// Rounds on the binary double: scale by 10^decimals, round half to even, scale back.
// So 0.125 gives 0.12, and 12.345 (just below the half in binary, but exactly
// 1234.5 once scaled) gives 12.34.
double RoundToEven(double value, int decimals) {
    static constexpr double kPower10[] = {1.0, 10.0, 100.0};
    if (!(std::fabs(value) < kRoundLimit)) return value;
    const double p = kPower10[decimals];
    // nearbyint rounds half to even in the default rounding mode and raises no flag.
    return std::nearbyint(value * p) / p;
}

// The culture's default text of a double: the shortest digits that read back to
// the same value, point separator, no grouping; scientific ("1E+15", "1E-05")
// only for very large or very small magnitudes.
void AppendNumber(std::string& out, double v) {
    if (std::isnan(v)) {
        out += "NaN";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-Infinity" : "Infinity";
        return;
    }
    // Negative zero (a small negative amount rounded away) reads as a plain 0.
    if (v == 0.0) {
        out += '0';
        return;
    }
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const char* p = buf;
    const char* end = res.ptr;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    // Mantissa digits without the point, then the exponent.
    char digits[20];
    int n = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') digits[n++] = *p;
    int exp = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exp);

    if (exp >= 15 || exp < -4) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits + 1, static_cast<size_t>(n - 1));
        }
        out += 'E';
        out += exp < 0 ? '-' : '+';
        const int a = std::abs(exp);
        if (a < 10) out += '0';
        char eb[8];
        const auto er = std::to_chars(eb, eb + sizeof eb, a);
        out.append(eb, er.ptr);
        return;
    }
    if (exp < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exp - 1), '0');
        out.append(digits, static_cast<size_t>(n));
        return;
    }
    const int intDigits = exp + 1;
    if (n <= intDigits) {
        out.append(digits, static_cast<size_t>(n));
        out.append(static_cast<size_t>(intDigits - n), '0');
    } else {
        out.append(digits, static_cast<size_t>(intDigits));
        out += '.';
        out.append(digits + intDigits, static_cast<size_t>(n - intDigits));
    }
}

// The reference: one division by 1000 per unit step. Each division rounds, so
// the value after k steps is not in general value / 1000^k rounded once.
void DivideDownStepwise(double& value, int32_t& index) {
    // The cap only matters for an infinite amount; the largest double stops at index 102.
    while (value >= 1000 && index <= 309) {
        index += 1;
        value /= 1000;
    }
}

// The same result as DivideDownStepwise in a few operations instead of up to
// 102 dependent divisions. One division by a power of 1000 differs from the
// stepwise chain by at most (k + 3) rounding errors, about 1.2e-14 relative;
// whenever that could matter (the value lies within 1e-12 of a unit boundary,
// of the 100 that picks the decimals, or of a rounding tie) it declines and
// the stepwise path runs. Returns false, changing nothing, when it declines.
bool DivideDownFast(double& value, int32_t& index) {
    constexpr int kMaxSteps = 102;  // the largest double needs 102 steps
    if (!(value >= 1000) || !std::isfinite(value) || index < 0 || index > 309 - kMaxSteps) return false;
    static const auto kPow1000 = [] {
        std::array<double, kMaxSteps + 1> p{};
        // Read from text so each power is the correctly rounded 10^(3k).
        for (int k = 0; k <= kMaxSteps; ++k) {
            const std::string text = "1e" + std::to_string(3 * k);
            std::from_chars(text.data(), text.data() + text.size(), p[static_cast<size_t>(k)]);
        }
        return p;
    }();
    // log10(2) / 3 per binary exponent: an estimate that is at most one step off.
    int k = std::clamp(static_cast<int>(std::ilogb(value) * 0.10034333188799373), 1, kMaxSteps);
    double a = value / kPow1000[static_cast<size_t>(k)];
    if (a >= 1000 && k < kMaxSteps) a = value / kPow1000[static_cast<size_t>(++k)];
    if (a < 1 && k > 1) a = value / kPow1000[static_cast<size_t>(--k)];

    constexpr double m = 1e-12;
    if (!(a >= 1 + m && a <= 1000 * (1 - m))) return false;
    if (std::fabs(a - 100) <= 100 * m) return false;
    // The unit is never empty here (index + k >= 1), so the decimals follow from a alone.
    const double scaled = a * (a > 100 ? 10.0 : 100.0);
    if (std::fabs(scaled - std::floor(scaled) - 0.5) <= m * scaled) return false;
    value = a;
    index += k;
    return true;
}

}  // namespace

std::string BigNumber::ToValue(int32_t index, double value) const {
    if (index == 0) value = num;
    if (!DivideDownFast(value, index)) DivideDownStepwise(value, index);
    std::string unit = GetUnit(index);
    const int decimals = (!unit.empty() && value > 100) ? 1 : 2;
    std::string out;
    AppendNumber(out, RoundToEven(value, decimals));
    out += unit;
    return out;
}

std::string BigNumber::GetUnit(int32_t index) {
    if (index >= 0 && index <= 4) return std::string(unitList[static_cast<size_t>(index)]);
    if (index < 0) {
        host::Log::Error("发送错误");
        return "";
    }
    const int32_t k = index - 5;
    if (k / 26 < 26) {
        std::string unit(unitList2[static_cast<size_t>(k / 26)]);
        unit += unitList2[static_cast<size_t>(k % 26)];
        return unit;
    }
    host::Log::Error("数值超出范围");
    return "aaa";
}

bool BigNumber::TryParse(std::string_view text, double& out) {
    size_t end = text.size();
    while (end > 0 && text[end - 1] >= 'A' && text[end - 1] <= 'z' &&
           (text[end - 1] <= 'Z' || text[end - 1] >= 'a'))
        --end;
    const std::string_view unit = text.substr(end);
    int32_t index = -1;
    for (size_t i = 0; i < unitList.size(); ++i)
        if (unit == unitList[i]) index = static_cast<int32_t>(i);
    if (index < 0 && unit.size() == 2 && unit[0] >= 'a' && unit[0] <= 'z' && unit[1] >= 'a' && unit[1] <= 'z')
        index = 5 + (unit[0] - 'a') * 26 + (unit[1] - 'a');
    if (index < 0 || end == 0) return false;
    double value = 0.0;
    const char* first = text.data();
    const auto res = std::from_chars(first, first + end, value);
    if (res.ec != std::errc() || res.ptr != first + end) return false;
    // Units past what a double holds ("1zz", "1e308K") are no amount the game writes.
    const double amount = value * std::pow(1000.0, index);
    if (!std::isfinite(amount)) return false;
    out = amount;
    return true;
}

}  // namespace MathSelf
