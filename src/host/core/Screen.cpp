// Screen: plain state; 750 x 1334 until a window or a flag says otherwise.
#include "host/core/Screen.h"

namespace host {

namespace {
int g_width = 750;
int g_height = 1334;
float g_dpi = 96.0f;
bool g_window = false;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
float Screen::dpi() {
    return g_dpi;
}
void Screen::SetSize(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) {
    g_dpi = dpi > 0 ? dpi : 96.0f;
}
bool Screen::hasWindow() {
    return g_window;
}
void Screen::SetHasWindow(bool has) {
    g_window = has;
}

}  // namespace host
