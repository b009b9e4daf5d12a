// Curves: the formulas of the easing curves.
//
// Constants are kept at the precision the curves were tuned with: several are
// single-precision values widened to double (c2, c4, c5), and the bounce
// thresholds mix float literals with one double (2.5 / 2.75).
#include "framework/components/curves/Curves.h"

#include <cmath>

namespace {

// Computes each curve as a stateless function of progress x that runs from 0 to 1, within
// rounding, as x does. Out forms mirror their In forms, and InOut forms join a half-size In and
// Out at x = 0.5, with constants of their own for Back and Elastic. Input is not clamped, and Back
// and Elastic results leave the 0 to 1 range on the way.
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.14159274f;

constexpr double c1 = 1.70158;
constexpr double c3 = 2.70158;
constexpr double c2 = 2.594909429550171;                // 1.70158 * 1.525, in float
constexpr double c4 = 2.094395160675049;                // 2 pi / 3, in float
constexpr double c5 = static_cast<double>(1.3962635f);  // 2 pi / 4.5, in float

// Four parabolas with one steepness; x is re-based to the middle of its arc. The low points 0.75,
// 0.9375 and 0.984375 make each rebound a quarter as deep as the last. For x = 0.5 the offset is
// about -0.04545, giving 0.015625 + 0.75 = 0.765625.
float OutBounce(float x) {
    constexpr float n1 = 7.5625f;
    if (x < 0.36363637f) return n1 * x * x;
    if (x < 0.72727275f) {
        x -= 0.54545456f;
        return n1 * x * x + 0.75f;
    }
    if (static_cast<double>(x) < 0.9090909090909091) {
        x -= 0.8181818f;
        return n1 * x * x + 0.9375f;
    }
    x -= 0.95454544f;
    return n1 * x * x + 0.984375f;
}

}  // namespace

float LinearCurve::Evaluate(float x) const {
    return x;
}

float InSineCurve::Evaluate(float x) const {
    return 1.0f - std::cos(x * kHalfPi);
}
float OutSineCurve::Evaluate(float x) const {
    return std::sin(x * kHalfPi);
}
float InOutSineCurve::Evaluate(float x) const {
    // The cosine falls from 1 to -1, so the bracket runs from 0 to -2 and the result from 0 to 1.
    return -(std::cos(kPi * x) - 1.0f) / 2.0f;
}

float InQuadCurve::Evaluate(float x) const {
    return x * x;
}
float OutQuadCurve::Evaluate(float x) const {
    const float t = 1.0f - x;
    return 1.0f - t * t;
}
float InOutQuadCurve::Evaluate(float x) const {
    if (x < 0.5f) return 2.0f * x * x;
    const float t = 1.0f - x;
    return 1.0f - 2.0f * t * t;
}

float InCubicCurve::Evaluate(float x) const {
    return x * x * x;
}
float OutCubicCurve::Evaluate(float x) const {
    const float t = x - 1.0f;
    // t runs from -1 to 0 and an odd power keeps its sign, hence the plus; x = 0.5 gives -0.125 +
    // 1 = 0.875.
    return t * t * t + 1.0f;
}
float InOutCubicCurve::Evaluate(float x) const {
    // The factor brings this half to exactly 0.5 at the join: 4 * 0.125. The quadratic, quartic
    // and quintic use 2, 8 and 16 for the same reason.
    if (x < 0.5f) return 4.0f * x * x * x;
    const float t = x - 1.0f;
    return 4.0f * t * t * t + 1.0f;
}

float InQuartCurve::Evaluate(float x) const {
    return x * x * x * x;
}
float OutQuartCurve::Evaluate(float x) const {
    const float t = x - 1.0f;
    // An even power drops the sign of t, so it is subtracted from 1 rather than added.
    return 1.0f - t * t * t * t;
}
float InOutQuartCurve::Evaluate(float x) const {
    if (x < 0.5f) return 8.0f * x * x * x * x;
    const float t = x - 1.0f;
    return 1.0f - 8.0f * t * t * t * t;
}

float InQuintCurve::Evaluate(float x) const {
    return x * x * x * x * x;
}
float OutQuintCurve::Evaluate(float x) const {
    const float t = x - 1.0f;
    return t * t * t * t * t + 1.0f;
}
float InOutQuintCurve::Evaluate(float x) const {
    if (x < 0.5f) return 16.0f * x * x * x * x * x;
    const float t = x - 1.0f;
    return 16.0f * t * t * t * t * t + 1.0f;
}

float InExpoCurve::Evaluate(float x) const {
    // The formula would give 2^-10, about 0.001, at x = 0, so the start is pinned to 0.
    if (x == 0.0f) return 0.0f;
    return static_cast<float>(std::exp2(10.0 * x - 10.0));
}
float OutExpoCurve::Evaluate(float x) const {
    if (x == 1.0f) return 1.0f;
    return static_cast<float>(1.0 - std::exp2(-10.0 * x));
}
float InOutExpoCurve::Evaluate(float x) const {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    // a runs from -1 to 0 in the first half and 0 to 1 in the second; x = 0.25 gives 2^-5 / 2 =
    // 0.015625.
    const double a = 2.0 * x - 1.0;
    if (x < 0.5f) return static_cast<float>(std::exp2(10.0 * a) / 2.0);
    return static_cast<float>((2.0 - std::exp2(-10.0 * a)) / 2.0);
}

float InCircCurve::Evaluate(float x) const {
    // Beyond -1 to 1 the root's argument is negative and the result is NaN.
    return 1.0f - std::sqrt(1.0f - x * x);
}
float OutCircCurve::Evaluate(float x) const {
    const float t = x - 1.0f;
    return std::sqrt(1.0f - t * t);
}
float InOutCircCurve::Evaluate(float x) const {
    if (x < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * x * x)) / 2.0f;
    const float t = x - 1.0f;
    return (std::sqrt(1.0f - 4.0f * t * t) + 1.0f) / 2.0f;
}

float InOutBackCurve::Evaluate(float x) const {
    const double d = x;
    if (x < 0.5f) {
        // The larger constant is 2 * (c2 + 1), from putting 2x into the InBack shape and halving;
        // x = 0.25 gives about -0.1.
        return static_cast<float>(2.0 * d * d *
                                  (static_cast<double>(7.189819f) * d - static_cast<double>(2.5949094f)));
    }
    const double a = 2.0 * d - 2.0;
    return static_cast<float>((a * a * ((c2 + 1.0) * a + c2) + 2.0) / 2.0);
}
float InBackCurve::Evaluate(float x) const {
    const double d = x;
    // Negative until x passes c1 / c3, about 0.63; x = 0.5 gives about -0.088.
    return static_cast<float>(d * d * (c3 * d - c1));
}
float OutBackCurve::Evaluate(float x) const {
    const double t = static_cast<double>(x) - 1.0;
    return static_cast<float>(t * t * (c3 * t + c1) + 1.0);
}

float InBounceCurve::Evaluate(float x) const {
    // Plays the bounce backwards and upside down, so the small hops come first.
    return 1.0f - OutBounce(1.0f - x);
}
float OutBounceCurve::Evaluate(float x) const {
    return OutBounce(x);
}
float InOutBounceCurve::Evaluate(float x) const {
    if (x < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * x)) / 2.0f;
    return (1.0f + OutBounce(2.0f * x - 1.0f)) / 2.0f;
}

float InElasticCurve::Evaluate(float x) const {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    const double d = x;
    // One oscillation spans 0.3 of x, since 10 * 0.3 * c4 is 2 pi, while the power of two grows
    // the swing towards the end.
    return static_cast<float>(-std::exp2(10.0 * d - 10.0) * std::sin((10.0 * d - 10.75) * c4));
}
float OutElasticCurve::Evaluate(float x) const {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    const double d = x;
    return static_cast<float>(std::exp2(-10.0 * d) * std::sin((10.0 * d - 0.75) * c4) + 1.0);
}
float InOutElasticCurve::Evaluate(float x) const {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    // Both halves give 0.5 at x = 0.5: a is 10, the power is 1 and the sine of -1.125 * c5 is -1.
    const double a = 20.0 * x;
    if (x < 0.5f) return static_cast<float>(-(std::exp2(a - 10.0) * std::sin((a - 11.125) * c5)) / 2.0);
    return static_cast<float>(std::exp2(10.0 - a) * std::sin((a - 11.125) * c5) / 2.0 + 1.0);
}
