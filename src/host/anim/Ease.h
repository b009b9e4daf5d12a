// Ease: the easing curves that tweens and animation keys use.
//
// Each curve maps a normalised time in [0, 1] to a progress value; 0 maps to
// 0 and 1 to 1, the back and elastic curves overshoot in between. The names
// ("Linear", "InOutQuad", ...) are what content files use. Pure functions,
// any thread.
#pragma once

#include <optional>
#include <string_view>

namespace host {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

constexpr int EaseCount = static_cast<int>(Ease::InOutElastic) + 1;

// The curve's value at t; t outside [0, 1] is clamped first.
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);
// nullopt for a name that is not a curve.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace host
