// CanvasScaler: the scale factor of a screen-space canvas from the screen size.
//
// ConstantPixelSize uses scaleFactor as is. ScaleWithScreenSize compares the
// canvas's pixel size with referenceResolution: Expand takes the smaller ratio
// (the whole reference area stays visible and the canvas grows in the other
// direction), Shrink the larger one, MatchWidthOrHeight blends the two ratios
// logarithmically by matchWidthOrHeight (0 = width, 1 = height). World-space
// canvases are not scaled. The Canvas on the same object asks for the factor
// when it refreshes. Owned by its GameObject. Main thread only.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "host/core/Component.h"

namespace host {
class FieldTable;
}

namespace host::ui {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Behaviour {
public:
    CanvasScaler() {
        SetWantsUpdate(false);
        SetWantsLateUpdate(false);
    }
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{750.0f, 1334.0f};  // the game's portrait layout size
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // Pixels per canvas unit for a canvas of this many pixels; always > 0.
    float ComputeScaleFactor(glm::vec2 pixelSize) const;

    static const FieldTable& Fields();
};

std::string_view ScaleModeName(ScaleMode m);
std::string_view ScreenMatchModeName(ScreenMatchMode m);

}  // namespace host::ui
