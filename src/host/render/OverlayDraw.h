// OverlayDraw: what the layers above draw on the debug overlay, without Dear ImGui.
//
// Behaviours' OnOverlay runs whenever the engine's overlay is switched on, also
// in headless runs that have no overlay at all; every call here does nothing
// (a panel is not shown, a button is not clicked) unless the overlay has a
// frame open. Positions are overlay pixels from the top-left of the window,
// sizes in the same pixels, colours RGBA in 0..1. Main thread only.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace host {

class OverlayDraw {
public:
    // Whether the overlay has a frame open for drawing.
    static bool FrameOpen();
    // A line behind every overlay window.
    static void BackgroundLine(glm::vec2 from, glm::vec2 to, glm::vec4 colour, float thickness);
    // Text above everything, wrapped at the box's width and clipped to the box
    // at `at`. Bold draws a second pass one pixel to the right (the debug font
    // has no bold face).
    static void ForegroundText(glm::vec2 at, glm::vec2 box, float fontSize, glm::vec4 colour,
                               std::string_view text, bool bold = false);
};

// A borderless, unmovable panel without background for text and buttons; the
// rest of the screen keeps taking the pointer. It closes when it goes out of
// scope. False (and its calls do nothing) when no overlay frame is open or the
// panel is not visible.
class OverlayPanel {
public:
    OverlayPanel(std::string_view name, glm::vec2 at, glm::vec2 size);
    ~OverlayPanel();
    OverlayPanel(const OverlayPanel&) = delete;
    OverlayPanel& operator=(const OverlayPanel&) = delete;

    explicit operator bool() const { return m_visible; }
    // Positions are relative to the panel.
    void Text(glm::vec2 at, std::string_view text);
    // True in the frame the button is clicked. Buttons are told apart by id.
    bool Button(int id, glm::vec2 at, glm::vec2 size, std::string_view label);

private:
    bool m_begun = false;
    bool m_visible = false;
};

}  // namespace host
