// CanvasScaler: scale factors from the screen size.
#include "host/ui/CanvasScaler.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/assets/ComponentRegistry.h"
#include "host/ui/UILoad.h"

namespace host::ui {

namespace {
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
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || pixels.x <= 0 || pixels.y <= 0)
        return 1.0f;
    const float w = pixels.x / referenceResolution.x;
    const float h = pixels.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(w, h);
        case ScreenMatchMode::Shrink:
            return std::max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            return std::exp2(std::log2(w) + (std::log2(h) - std::log2(w)) * t);
        }
    }
}

std::unique_ptr<Component> CanvasScaler::Clone() const {
    auto c = std::make_unique<CanvasScaler>();
    c->uiScaleMode = uiScaleMode;
    c->scaleFactor = scaleFactor;
    c->referenceResolution = referenceResolution;
    c->screenMatchMode = screenMatchMode;
    c->matchWidthOrHeight = matchWidthOrHeight;
    c->referencePixelsPerUnit = referencePixelsPerUnit;
    c->SetEnabled(enabled());
    return c;
}

void CanvasScaler::LoadFields(CanvasScaler& c, FieldReader& r) {
    detail::ReadEnum(r, "uiScaleMode", c.uiScaleMode, kScaleModes);
    detail::ReadEnum(r, "screenMatchMode", c.screenMatchMode, kMatchModes);
    float f = 0;
    if (r.Read("scaleFactor", f)) {
        if (f > 0)
            c.scaleFactor = f;
        else
            r.Fail("scaleFactor", "must be above 0");
    }
    glm::vec2 res;
    if (r.Read("referenceResolution", res)) {
        if (res.x > 0 && res.y > 0)
            c.referenceResolution = res;
        else
            r.Fail("referenceResolution", "both sides must be above 0");
    }
    if (r.Read("matchWidthOrHeight", f)) {
        if (f >= 0 && f <= 1)
            c.matchWidthOrHeight = f;
        else
            r.Fail("matchWidthOrHeight", "must be within 0..1");
    }
    if (r.Read("referencePixelsPerUnit", f)) {
        if (f > 0)
            c.referencePixelsPerUnit = f;
        else
            r.Fail("referencePixelsPerUnit", "must be above 0");
    }
}

MERGEDIG_REGISTER_COMPONENT(CanvasScaler, "CanvasScaler", &CanvasScaler::LoadFields);

}  // namespace host::ui
