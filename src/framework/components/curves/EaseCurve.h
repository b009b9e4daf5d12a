// EaseCurve: the closed list of easing curves every self-driven animation uses.
//
// Values are fixed (0..30) because forms and content name curves by value.
// Note the order of the back curves: InOutBack stands before InBack and OutBack.
// Members have names (EnumName, TryParseEnum) so content and logs can name curves.
#pragma once

#include <cstdint>

#include "framework/core/Enum.h"

enum class EaseCurve : int32_t {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InQuint = 13,
    OutQuint = 14,
    InOutQuint = 15,
    InExpo = 16,
    OutExpo = 17,
    InOutExpo = 18,
    InCirc = 19,
    OutCirc = 20,
    InOutCirc = 21,
    InOutBack = 22,
    InBack = 23,
    OutBack = 24,
    InBounce = 25,
    OutBounce = 26,
    InOutBounce = 27,
    InElastic = 28,
    OutElastic = 29,
    InOutElastic = 30,
};

GAMEFRAME_ENUM_NAMES(EaseCurve, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic,
                     OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint,
                     InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InOutBack, InBack, OutBack,
                     InBounce, OutBounce, InOutBounce, InElastic, OutElastic, InOutElastic)

// One past the last member; values from 0 to EaseCurveCount - 1 are valid.
inline constexpr int32_t EaseCurveCount = 31;
