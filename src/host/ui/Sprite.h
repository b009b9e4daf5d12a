// Sprite, Texture and SpriteLibrary: the images UI graphics draw.
//
// Sprites are PNG files in the assets' Sprites/ folder, found by name
// ("UISprite" -> Sprites/UISprite.png), with optional settings per name in
// Sprites/Sprites.json ({"UISprite": {"border": [l, b, r, t], "pixelsPerUnit": 100}}).
// Loading a sprite reads only the PNG header (layout needs the size, not the
// pixels); Texture::pixels() decodes on first use. Code can also make a
// texture from pixels (a grey copy of a sprite, say).
//
// For the renderer: a texture is identified by id() (stable for its life) and
// changes bump version(); upload pixels() (RGBA8, rows from the top of the
// image as in the file), or load path() itself. Sprite::uvRect() uses v = 0
// for the bottom row of the image, so flip rows on upload (or flip v).
//
// Textures and sprites are shared and immutable once made (shared_ptr).
// SpriteLibrary caches by name until Clear(). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "host/ui/UIGeometry.h"

namespace host::ui {

class Texture {
public:
    // A texture backed by a PNG file; width and height from its header.
    static std::shared_ptr<Texture> FromFile(std::string name, std::string path, int width, int height);
    // A texture from RGBA8 pixels (width * height * 4 bytes, top row first).
    static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                               std::vector<uint8_t> rgba);

    const std::string& name() const { return m_name; }
    const std::string& path() const { return m_path; }  // empty for code-made textures
    int width() const { return m_width; }
    int height() const { return m_height; }
    uint64_t id() const { return m_id; }
    uint64_t version() const { return m_version; }
    // RGBA8 pixels, decoded from the file on first use; empty (and logged) when the file is unreadable.
    const std::vector<uint8_t>& pixels() const;

private:
    Texture() = default;
    std::string m_name;
    std::string m_path;
    int m_width = 0;
    int m_height = 0;
    uint64_t m_id = 0;
    uint64_t m_version = 1;
    mutable std::vector<uint8_t> m_pixels;
    mutable bool m_decoded = false;
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect rect;               // in texture pixels, y from the bottom of the image
    glm::vec2 pivot{0.5f};   // normalised within rect
    glm::vec4 border{0.0f};  // left, bottom, right, top in pixels (9-slice)
    float pixelsPerUnit = 100.0f;

    // u0, v0, u1, v1 of rect in the texture.
    glm::vec4 uvRect() const;
    // A sprite covering a whole texture.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture, std::string name = {},
                                                glm::vec4 border = glm::vec4(0.0f),
                                                float pixelsPerUnit = 100.0f);
};

class SpriteLibrary {
public:
    // The folder that holds the sprite PNGs; empty (the default) means
    // Paths::AssetRoot()/Sprites once the application has set the asset root.
    static void SetDirectory(std::string directory);
    static const std::string& directory();
    // The sprite of that name, or nullptr with *error set ("Sprites/Foo.png: not found").
    static std::shared_ptr<const Sprite> Find(std::string_view name, std::string* error = nullptr);
    // Names of the PNG files in the folder, sorted.
    static std::vector<std::string> Names();
    // Forgets cached sprites and settings (tests, asset reload).
    static void Clear();
};

// Width and height from a PNG file's header; false when it is not a readable PNG.
bool ReadPngSize(const std::string& path, int& width, int& height);

}  // namespace host::ui
