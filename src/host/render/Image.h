// Image: RGBA pixels in memory, and PNG files through stb.
//
// Rows run top to bottom (as PNG stores them). Plain data; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace host {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;  // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // Colour at (x, y), y from the top; alpha 255 for RGB.
    glm::u8vec4 At(int x, int y) const;
};

// Reads a PNG as RGBA; on failure returns false and says why in `error`.
bool LoadPng(const std::string& path, Image& out, std::string& error);
// Writes RGB or RGBA; false (with the reason) when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string& error);

}  // namespace host
