// ServiceOverlay: the full-screen panel of a stand-in (an advertisement, the
// consent form) and its one button.
//
// The state lives here so it works headless: the countdown text, where the
// button is, and whether this frame's pointer pressed it. Positions are
// screen pixels, origin bottom-left (as Input and Screen use). The panel is
// drawn above everything else (ServiceOverlayCanvas builds it as UI); while it
// shows it takes every press. OverlayButtonPressed is the press check for runs
// without an EventSystem reading the pointer.
// Main thread only.
#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace host {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

struct OverlayView {
    std::string title;  // "Advertisement", "Privacy choices"
    std::string text;   // the countdown ("Reward in 12 s") or the form's text
    std::string buttonLabel;
    ScreenRect button;  // the close or accept button
};

// The button's place: a square in the top-right corner, an eighth of the
// shorter screen side, at least 48 px.
ScreenRect OverlayCornerButton();
// A wide button near the bottom centre (the consent form's).
ScreenRect OverlayBottomButton();
// Whether a press began inside rect this frame (left mouse button or a finger).
bool OverlayButtonPressed(const ScreenRect& rect);

}  // namespace host
