// Screen: the size of the game view in pixels and the device's density.
//
// The window (or, headless, the command line) sets it; layout, cameras and
// input read it. Positions on the screen are in pixels with the origin at the
// bottom-left corner of the game view (the letterboxed area inside the window).
// Main thread only.
#pragma once

namespace host {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Whether a real window is showing the game.
    static bool hasWindow();
    static void SetHasWindow(bool has);
};

}  // namespace host
