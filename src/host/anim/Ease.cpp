// Ease: the curve formulas.
#include "host/anim/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace host {

namespace {
// Computes easing curves from closed formulas and converts between curve values and their content
// names. Evaluate clamps its input, then picks one formula by a switch; the bounce cases share the
// OutBounce helper, and the back and elastic cases share the constants below. EaseName and
// ParseEase both go through the Names table, where an entry's index is the numeric value of the
// enum. No mutable state is kept, so calls may come in any order.
constexpr float Pi = 3.14159265358979f;
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
constexpr float BackC3 = BackC1 + 1.0f;
// Radians per unit of the sine's argument: with the factor 10 on x a full swing takes 0.3 of the
// curve's time. ElasticC5 with the factor 20 gives 0.225.
constexpr float ElasticC4 = 2.0f * Pi / 3.0f;
constexpr float ElasticC5 = 2.0f * Pi / 4.5f;

// Four parabolas joined end to end. Because n equals d squared (2.75 * 2.75 = 7.5625), the first
// reaches 1 at x = 1/d; the others are shifted to their low point and raised so that they start
// and end at 1. For x = 0.5 the second applies: x becomes about -0.0455 and the result is
// 0.765625.
float OutBounce(float x) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (x < 1.0f / d) return n * x * x;
    if (x < 2.0f / d) {
        x -= 1.5f / d;
        return n * x * x + 0.75f;
    }
    if (x < 2.5f / d) {
        x -= 2.25f / d;
        return n * x * x + 0.9375f;
    }
    x -= 2.625f / d;
    return n * x * x + 0.984375f;
}

// The order must match the enum in Ease.h, since lookups cast between index and value.
constexpr std::array<std::string_view, EaseCount> Names{
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InBounce",  "OutBounce",  "InOutBounce",
    "InElastic", "OutElastic", "InOutElastic"};
}  // namespace

float Evaluate(Ease ease, float x) {
    // Keeps the square roots of the circular curves on non-negative arguments and lets the end
    // checks below compare with exactly 0 and 1.
    x = std::clamp(x, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return x;
        case Ease::InSine:
            return 1.0f - std::cos(x * Pi / 2.0f);
        case Ease::OutSine:
            return std::sin(x * Pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(Pi * x) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return x * x;
        case Ease::OutQuad:
            return 1.0f - (1.0f - x) * (1.0f - x);
        case Ease::InOutQuad:
            return x < 0.5f ? 2.0f * x * x : 1.0f - 2.0f * (1.0f - x) * (1.0f - x);
        case Ease::InCubic:
            return x * x * x;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - x, 3.0f);
        case Ease::InOutCubic:
            // The second half is the first one mirrored: at x = 0.75 the base is 0.5, giving 1 -
            // 0.125 / 2 = 0.9375.
            return x < 0.5f ? 4.0f * x * x * x : 1.0f - std::pow(-2.0f * x + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return x * x * x * x;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - x, 4.0f);
        case Ease::InOutQuart:
            return x < 0.5f ? 8.0f * x * x * x * x : 1.0f - std::pow(-2.0f * x + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint:
            return x * x * x * x * x;
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - x, 5.0f);
        case Ease::InOutQuint:
            return x < 0.5f ? 16.0f * x * x * x * x * x : 1.0f - std::pow(-2.0f * x + 2.0f, 5.0f) / 2.0f;
        case Ease::InExpo:
            // The power gives 2^-10, about 0.001, at x = 0, so the start is returned separately to
            // be exact.
            return x == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f);
        case Ease::OutExpo:
            return x == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * x);
        case Ease::InOutExpo:
            if (x == 0.0f || x == 1.0f) return x;
            return x < 0.5f ? std::pow(2.0f, 20.0f * x - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * x + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - x * x);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (x - 1.0f) * (x - 1.0f));
        case Ease::InOutCirc:
            return x < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * x * x)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * x + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            return BackC3 * x * x * x - BackC1 * x * x;
        case Ease::OutBack: {
            // Runs from -1 to 0; at -1 the terms are 1 - BackC3 + BackC1 = 0.
            float a = x - 1.0f;
            return 1.0f + BackC3 * a * a * a + BackC1 * a * a;
        }
        case Ease::InOutBack:
            return x < 0.5f
                       ? (std::pow(2.0f * x, 2.0f) * ((BackC2 + 1.0f) * 2.0f * x - BackC2)) / 2.0f
                       : (std::pow(2.0f * x - 2.0f, 2.0f) * ((BackC2 + 1.0f) * (x * 2.0f - 2.0f) + BackC2) +
                          2.0f) /
                             2.0f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - x);
        case Ease::OutBounce:
            return OutBounce(x);
        case Ease::InOutBounce:
            return x < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * x)) / 2.0f
                            : (1.0f + OutBounce(2.0f * x - 1.0f)) / 2.0f;
        case Ease::InElastic:
            // Without this, x = 0 would give about -0.0005 instead of 0.
            if (x == 0.0f || x == 1.0f) return x;
            return -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((x * 10.0f - 10.75f) * ElasticC4);
        case Ease::OutElastic:
            if (x == 0.0f || x == 1.0f) return x;
            return std::pow(2.0f, -10.0f * x) * std::sin((x * 10.0f - 0.75f) * ElasticC4) + 1.0f;
        case Ease::InOutElastic:
            if (x == 0.0f || x == 1.0f) return x;
            return x < 0.5f
                       ? -(std::pow(2.0f, 20.0f * x - 10.0f) * std::sin((20.0f * x - 11.125f) * ElasticC5)) /
                             2.0f
                       : (std::pow(2.0f, -20.0f * x + 10.0f) * std::sin((20.0f * x - 11.125f) * ElasticC5)) /
                                 2.0f +
                             1.0f;
    }
    // Reached for a value outside the enum, which then behaves as Linear, matching the fallback of
    // EaseName.
    return x;
}

std::string_view EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < EaseCount ? Names[static_cast<size_t>(i)] : std::string_view("Linear");
}

std::optional<Ease> ParseEase(std::string_view name) {
    // An exact, case-sensitive match: "linear" finds nothing.
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace host
