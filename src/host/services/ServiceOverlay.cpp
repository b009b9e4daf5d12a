// ServiceOverlay: button places and presses.
#include "host/services/ServiceOverlay.h"

#include <algorithm>

#include "host/core/Screen.h"
#include "host/input/Input.h"

namespace host {

// Computes button rectangles from the current screen size and tests this frame's presses against
// them. Sizes are clamped to at least 1 pixel before use, and the places follow the screen when it
// is resized.
ScreenRect OverlayCornerButton() {
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    // On a 1920x1080 screen the side is 135 and the margin 33.75, which puts the corner at
    // (1751.25, 911.25).
    const float side = std::max(48.0f, std::min(w, h) / 8.0f);
    const float margin = side / 4.0f;
    return {w - margin - side, h - margin - side, side, side};
}

ScreenRect OverlayBottomButton() {
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    const float bw = std::max(120.0f, w * 0.6f), bh = std::max(48.0f, h / 12.0f);
    return {(w - bw) * 0.5f, h * 0.12f, bw, bh};
}

bool OverlayButtonPressed(const ScreenRect& rect) {
    if (Input::GetMouseButtonDown(0) && rect.Contains(Input::mousePosition())) return true;
    // Only a finger's first frame counts, so holding or sliding onto the button does not press it.
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began && rect.Contains(t.position)) return true;
    return false;
}

}  // namespace host
