// WindowPlace: where the game window was, remembered between runs.
//
// A small JSON file in the settings folder (window.json): the windowed size
// and top-left corner in screen coordinates and whether the game was full
// screen. A missing or unreadable file, or values out of range, give nothing
// (the defaults stand); a bad file is named in a warning. Any thread; no state.
#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace host {

struct WindowPlace {
    glm::ivec2 size{450, 800};
    std::optional<glm::ivec2> position;
    bool fullscreen = false;
};

std::optional<WindowPlace> LoadWindowPlace(const std::string& file);
// False (with a warning) when the file cannot be written.
bool SaveWindowPlace(const std::string& file, const WindowPlace& place);

}  // namespace host
