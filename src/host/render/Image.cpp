// Image: stb_image / stb_image_write (the implementations live in libstb).
#include "host/render/Image.h"

#include <cerrno>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

namespace host {

// Reads single pixels, and loads and saves PNG files, over one tightly packed byte layout. Loading
// always produces four channels, while reading pixels and writing also take three. Both file
// functions report failure by returning false with a message that starts with the path.
glm::u8vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Widened to size_t before multiplying, so large images do not overflow int. At width 10 with
    // 4 channels, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * channels;
    return {p[0], p[1], p[2], channels == 4 ? p[3] : 255};
}

bool LoadPng(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb expand every image to RGBA; n only receives the file's own channel
    // count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = path + ": cannot read image (" + (why ? why : "unknown reason") + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    out.channels = 4;
    out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
    // stb reads width * height * channels bytes unchecked, so a shorter buffer is refused here: 2
    // x 2 RGB needs 12.
    if (image.empty() || (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height * image.channels) {
        error = path + ": nothing to write (empty image)";
        return false;
    }
    // Cleared so that an error left by an earlier call is not reported as this one's.
    errno = 0;
    int ok = stbi_write_png(path.c_str(), image.width, image.height, image.channels, image.pixels.data(),
                            image.width * image.channels);
    if (!ok) {
        error = path + ": cannot write PNG" + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
        return false;
    }
    return true;
}

}  // namespace host
