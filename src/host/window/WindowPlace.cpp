// WindowPlace: window.json, read and written whole.
#include "host/window/WindowPlace.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "host/assets/JsonText.h"
#include "host/core/Log.h"

namespace host {

namespace {
// Sizes outside this are not a window a player made.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
constexpr int kMaxCoordinate = 65536;

// Takes JSON integers only, so 450.5 or a quoted number fails. The range is checked on 64 bits
// before narrowing to int, and out is written only on success.
bool Side(const nlohmann::json& v, int& out) {
    if (!v.is_number_integer()) return false;
    const int64_t n = v.get<int64_t>();
    if (n < kMinSide || n > kMaxSide) return false;
    out = static_cast<int>(n);
    return true;
}

// Works like Side but lets negative values through, since a display left of or above the main one
// has negative coordinates.
bool Coordinate(const nlohmann::json& v, int& out) {
    if (!v.is_number_integer()) return false;
    const int64_t n = v.get<int64_t>();
    if (n < -kMaxCoordinate || n > kMaxCoordinate) return false;
    out = static_cast<int>(n);
    return true;
}
}  // namespace

std::optional<WindowPlace> LoadWindowPlace(const std::string& file) {
    std::error_code ec;
    // No file gives nullopt without a warning. The error_code overload reports a file system error
    // instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const JsonText parsed = ParseJsonText(text, file);
    // Every rejection from here on returns through this lambda, so one wrong field discards the
    // whole file, a valid size included.
    const auto bad = [&](const std::string& why) -> std::optional<WindowPlace> {
        Log::Warning(file + ": " + why + "; the window opens at its default place");
        return std::nullopt;
    };
    if (!parsed.ok) return bad(parsed.error);
    const nlohmann::json& j = parsed.value;
    if (!j.is_object()) return bad("not an object");
    WindowPlace place;
    // The contains tests come first because operator[] on a const json must not be given a missing
    // key.
    if (!j.contains("width") || !j.contains("height") || !Side(j["width"], place.size.x) ||
        !Side(j["height"], place.size.y))
        return bad("no window size of " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
                   " pixels");
    // With neither key the position stays empty, which is accepted; one without the other is
    // rejected.
    if (j.contains("x") || j.contains("y")) {
        glm::ivec2 p{0};
        if (!j.contains("x") || !j.contains("y") || !Coordinate(j["x"], p.x) || !Coordinate(j["y"], p.y))
            return bad("the window position is not two whole numbers");
        place.position = p;
    }
    if (j.contains("fullscreen")) {
        if (!j["fullscreen"].is_boolean()) return bad("\"fullscreen\" is not true or false");
        place.fullscreen = j["fullscreen"].get<bool>();
    }
    return place;
}

// Writes a temporary file beside the target and then renames it over the target, so the old file
// stays in place if the temporary one cannot be opened. Without a position x and y are left out,
// which LoadWindowPlace reads back as no position.
bool SaveWindowPlace(const std::string& file, const WindowPlace& place) {
    nlohmann::json j = {{"width", place.size.x}, {"height", place.size.y}, {"fullscreen", place.fullscreen}};
    if (place.position) {
        j["x"] = place.position->x;
        j["y"] = place.position->y;
    }
    const std::string tmp = file + ".tmp";
    std::error_code ec;
    {
        // The inner block closes this stream before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        // Catches a failed open as well, since writing to a failed stream does nothing.
        if (!out) {
            Log::Warning("cannot write " + file + "; the window's place is not remembered");
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        Log::Warning("cannot write " + file + ": " + ec.message() + "; the window's place is not remembered");
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace host
