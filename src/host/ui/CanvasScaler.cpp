// CanvasScaler: scale factors from the screen size.
#include "host/ui/CanvasScaler.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/assets/ComponentRegistry.h"
#include "host/ui/UILoad.h"

namespace host::ui {

namespace {
// The order follows the enum values, and the names serve both the name functions and the field
// table.
constexpr std::array<std::string_view, 2> kScaleModes{"ConstantPixelSize", "ScaleWithScreenSize"};
constexpr std::array<std::string_view, 3> kMatchModes{"MatchWidthOrHeight", "Expand", "Shrink"};
}  // namespace

std::string_view ScaleModeName(ScaleMode m) {
    return detail::EnumName(m, kScaleModes);
}
std::string_view ScreenMatchModeName(ScreenMatchMode m) {
    return detail::EnumName(m, kMatchModes);
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 pixels) const {
    // A factor of zero or below falls back to 1, which keeps the result above 0.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Guards the divisions and the logarithms below; a screen side of 0 pixels gives 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || pixels.x <= 0 || pixels.y <= 0)
        return 1.0f;
    const float w = pixels.x / referenceResolution.x;
    const float h = pixels.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // For 1500x1334 pixels against 750x1334 the ratios are 2 and 1, so Expand gives 1 and
            // Shrink gives 2.
            return std::min(w, h);
        case ScreenMatchMode::Shrink:
            return std::max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at t =
            // 0.5 have logarithms 1 and -1, which blend to 0 and a factor of 1, where a plain
            // average would give 1.25.
            return std::exp2(std::log2(w) + (std::log2(h) - std::log2(w)) * t);
        }
    }
}

const FieldTable& CanvasScaler::Fields() {
    static const FieldTable table{
        Enum("uiScaleMode", &CanvasScaler::uiScaleMode, kScaleModes),
        Enum("screenMatchMode", &CanvasScaler::screenMatchMode, kMatchModes),
        Field("scaleFactor", &CanvasScaler::scaleFactor).Above(0.0f),
        Field("referenceResolution", &CanvasScaler::referenceResolution)
            .Check([](const glm::vec2& v) { return v.x > 0 && v.y > 0; }, "both sides must be above 0"),
        Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight).Within(0.0f, 1.0f),
        Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit).Above(0.0f),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(CanvasScaler, "CanvasScaler");

}  // namespace host::ui
