// Sprite, Texture and SpriteLibrary: PNG headers, decoding and the name cache.
#include "host/ui/Sprite.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "host/assets/JsonText.h"
#include "host/assets/Paths.h"
#include "host/core/Log.h"

namespace host::ui {

namespace {
// Finds UI sprites by file name and builds them from PNG files. SpriteLibrary::Find settles the
// folder, tries the name cache, reads the size from the PNG header, applies the optional JSON
// settings and caches the new Sprite with its Texture. Pixels are decoded later, when
// Texture::pixels() is first called. Lookups share the one Library returned by Lib(); Folder()
// must run before its cache or settings are read, because it empties them when the folder in
// effect has changed.
uint64_t g_nextTextureId = 1;

struct SpriteSettings {
    glm::vec4 border{0.0f};
    float pixelsPerUnit = 100.0f;
};

struct Library {
    std::string directory;  // set explicitly; empty: the asset root's Sprites/
    std::string cachedFor;  // the folder the cache below was filled from
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache;
    std::map<std::string, SpriteSettings, std::less<>> settings;
    // Also true after a missing or malformed settings file, so the file is tried once per fill of
    // the cache.
    bool settingsLoaded = false;
};
Library& Lib() {
    static Library lib;
    return lib;
}

constexpr const char* kSettingsFile = "Sprites.json";

// The folder in effect; the cache is dropped when it changes.
const std::string& Folder(Library& lib) {
    // Static because the function returns a reference to it when the folder comes from the asset
    // root.
    static std::string fromRoot;
    const std::string* folder = &lib.directory;
    // An explicit directory wins over the asset root. With neither set, the result is an empty
    // string, which Find and Names test for.
    if (lib.directory.empty() && !Paths::AssetRoot().empty()) {
        fromRoot = (Paths::AssetRoot() / "Sprites").string();
        folder = &fromRoot;
    }
    if (*folder != lib.cachedFor) {
        lib.cache.clear();
        lib.settings.clear();
        lib.settingsLoaded = false;
        lib.cachedFor = *folder;
    }
    return *folder;
}

// Reads from cachedFor, so Folder() must have run first. A bad entry is logged and costs only
// itself: the other entries still load.
void LoadSettings(Library& lib) {
    lib.settingsLoaded = true;
    const std::string path = lib.cachedFor + "/" + kSettingsFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // optional
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    JsonText parsed = ParseJsonText(text, std::string("Sprites/") + kSettingsFile);
    for (const std::string& p : parsed.problems) Log::Error(p);
    nlohmann::json j = std::move(parsed.value);
    if (!parsed.ok || !j.is_object()) {
        Log::Error(std::string("Sprites/") + kSettingsFile + ": not a JSON object; sprite settings ignored");
        return;
    }
    for (auto& [name, v] : j.items()) {
        SpriteSettings s;
        const std::string where = std::string("Sprites/") + kSettingsFile + ": /" + name;
        if (!v.is_object()) {
            Log::Error(where + ": expected an object");
            continue;
        }
        // A rejected border leaves the zero default in place, and pixelsPerUnit of the same entry
        // is still read.
        if (auto b = v.find("border"); b != v.end()) {
            if (b->is_array() && b->size() == 4 && std::all_of(b->begin(), b->end(), [](auto& x) {
                    return x.is_number() && x.template get<float>() >= 0;
                }))
                s.border = glm::vec4((*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(),
                                     (*b)[3].get<float>());
            else
                Log::Error(where + "/border: expected 4 numbers (left, bottom, right, top) of at least 0");
        }
        if (auto p = v.find("pixelsPerUnit"); p != v.end()) {
            if (p->is_number() && p->get<float>() > 0)
                s.pixelsPerUnit = p->get<float>();
            else
                Log::Error(where + "/pixelsPerUnit: expected a number above 0");
        }
        lib.settings[name] = s;
    }
}

// Names are file names inside the folder, never paths.
bool ValidName(std::string_view name) {
    // An embedded NUL is refused as well as both kinds of slash, since it would cut the path short
    // once passed as a C string. Dots inside a name are fine: "a.b" leads to "a.b.png".
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}
}  // namespace

// The 24 bytes cover the 8-byte signature, the length and type of the IHDR chunk, then width at
// offset 16 and height at 20. On failure width and height are left untouched.
bool ReadPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(sig, sig + 8, h) || h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R')
        return false;
    // PNG stores integers high byte first: 00 00 01 00 gives 256. Widening to uint32_t before the
    // shift keeps a high byte of 0x80 or more out of a signed int's sign bit.
    auto be = [&](int at) {
        return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
               uint32_t(h[at + 3]);
    };
    uint32_t w = be(16), hh = be(20);
    // The upper limit also makes the casts to int below lossless.
    if (w == 0 || hh == 0 || w > 16384 || hh > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(hh);
    return true;
}

std::shared_ptr<Texture> Texture::FromFile(std::string name, std::string path, int width, int height) {
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<Texture> t(new Texture());
    t->m_name = std::move(name);
    t->m_path = std::move(path);
    t->m_width = width;
    t->m_height = height;
    t->m_id = g_nextTextureId++;
    return t;
}

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                             std::vector<uint8_t> rgba) {
    std::shared_ptr<Texture> t(new Texture());
    t->m_name = std::move(name);
    t->m_width = width;
    t->m_height = height;
    t->m_id = g_nextTextureId++;
    // Widening to size_t before multiplying avoids int overflow. A 2x2 image needs exactly 16
    // bytes; on any other count the texture is still returned, with its id and size but no pixels.
    if (width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4) {
        t->m_pixels = std::move(rgba);
    } else {
        Log::Error("texture " + t->m_name + ": " + std::to_string(rgba.size()) + " bytes for " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA pixels");
        t->m_pixels.clear();
    }
    // Keeps pixels() from trying to load a file, as there is no path here.
    t->m_decoded = true;
    return t;
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (m_decoded) return m_pixels;
    // Set before the attempt, so a file that fails to decode is logged once and later calls return
    // the empty vector.
    m_decoded = true;
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(m_path.c_str(), &w, &h, &n, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        Log::Error("texture " + m_path + ": cannot decode (" + (why ? why : "unknown reason") + ")");
        return m_pixels;
    }
    if (w != m_width || h != m_height)
        Log::Warning("texture " + m_path + ": size changed since it was loaded");
    m_pixels.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return m_pixels;
}

// A missing texture or a zero size divides by 1 instead of 0. For a 64x32 texture, a rect at (16,
// 8) of 32x16 gives (0.25, 0.25, 0.75, 0.75).
glm::vec4 Sprite::uvRect() const {
    const float w = texture && texture->width() > 0 ? float(texture->width()) : 1.0f;
    const float h = texture && texture->height() > 0 ? float(texture->height()) : 1.0f;
    return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, std::string name,
                                             glm::vec4 border, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // The name and rect are taken from the texture before the pointer is moved into the sprite
    // below.
    s->name = name.empty() && texture ? texture->name() : std::move(name);
    if (texture) s->rect = Rect{0, 0, float(texture->width()), float(texture->height())};
    s->texture = std::move(texture);
    s->border = border;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

void SpriteLibrary::SetDirectory(std::string directory) {
    Clear();
    // "ui/art//" becomes "ui/art", because Find adds its own slash; a lone "/" is kept as the
    // root.
    while (directory.size() > 1 && (directory.back() == '/' || directory.back() == '\\'))
        directory.pop_back();
    Lib().directory = std::move(directory);
}

const std::string& SpriteLibrary::directory() {
    return Folder(Lib());
}

// Failures are not cached, so a PNG added later is found by the next call. On success *error is
// left as it was.
std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view name, std::string* error) {
    Library& lib = Lib();
    auto fail = [&](std::string msg) -> std::shared_ptr<const Sprite> {
        if (error) *error = std::move(msg);
        return nullptr;
    };
    if (!ValidName(name)) return fail("\"" + std::string(name) + "\" is not a sprite name");
    // Must come before the cache lookup: it may drop sprites that belong to a previous folder.
    const std::string& folder = Folder(lib);
    if (auto it = lib.cache.find(name); it != lib.cache.end()) return it->second;
    if (folder.empty()) return fail("sprite \"" + std::string(name) + "\": the sprite folder is not set");
    const std::string path = folder + "/" + std::string(name) + ".png";
    int w = 0, h = 0;
    if (!ReadPngSize(path, w, h))
        return fail("Sprites/" + std::string(name) + ".png: not found or not a PNG");
    if (!lib.settingsLoaded) LoadSettings(lib);
    SpriteSettings settings;
    if (auto it = lib.settings.find(name); it != lib.settings.end()) settings = it->second;
    auto sprite = Sprite::Create(Texture::FromFile(std::string(name), path, w, h), std::string(name),
                                 settings.border, settings.pixelsPerUnit);
    lib.cache.emplace(std::string(name), sprite);
    return sprite;
}

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> names;
    std::error_code ec;
    const std::string& folder = Folder(Lib());
    if (folder.empty()) return names;
    // With the error_code overload a missing folder gives an empty list instead of an exception.
    // The extension must match exactly, so "A.PNG" is left out.
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".png")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Sprites already handed out live on through their shared_ptr. The directory setting stays, so the
// next Find refills the cache from the same folder.
void SpriteLibrary::Clear() {
    Lib().cache.clear();
    Lib().settings.clear();
    Lib().settingsLoaded = false;
}

}  // namespace host::ui
