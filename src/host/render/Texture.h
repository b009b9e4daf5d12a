// Texture and TextureCache: images on the GPU, looked up by sprite name.
//
// A sprite name ("UI/btn_green", "Icons/gold") is resolved in this order: a
// provider set by the UI toolkit (sprites described by code rather than
// files), then "<directory>/<name>.png" for each sprite directory (by
// default the Sprites folder of the asset root, host::Paths). A name
// that cannot be resolved logs one warning and draws as plain white, so a
// missing picture never stops the game. The cache owns every texture and
// lives with the renderer (and its GL context). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/render/GL.h"
#include "host/render/Image.h"

namespace host {

class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Uploads RGBA or RGB pixels (rows top to bottom; flipped for GL).
    void Upload(const Image& image, bool mipmaps = true);
    // An empty RGBA texture for incremental updates (glyph atlas).
    void Allocate(int width, int height);
    void Update(int x, int y, int width, int height, const uint8_t* rgba);

    GLuint id() const { return m_id; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    GLuint m_id = 0;
    int m_width = 0;
    int m_height = 0;
};

class TextureCache {
public:
    using Provider = std::function<std::optional<Image>(std::string_view name)>;

    TextureCache();
    ~TextureCache();

    // A 1 x 1 white texture: untextured quads and missing sprites.
    Texture& White() { return *m_white; }
    // The texture for a sprite name; White() when it cannot be found.
    Texture& Get(std::string_view name);
    // Whether the name resolves (loads it if needed).
    bool Has(std::string_view name);
    // Drops one name (or every name) so the next Get reads the file again.
    void Invalidate(std::string_view name);
    void Clear();

    // Sprite directories searched in order; the process-wide default is set
    // by the app from its assets folder (SetDefaultDirectories) before any
    // renderer exists.
    void SetDirectories(std::vector<std::string> dirs) { m_dirs = std::move(dirs); }
    static void SetDefaultDirectories(std::vector<std::string> dirs);
    // Sprites that code draws (the UI toolkit's vector sprites); checked first.
    static void SetProvider(Provider provider);

private:
    std::unique_ptr<Texture> Load(std::string_view name);
    std::unique_ptr<Texture> m_white;
    std::unordered_map<std::string, std::unique_ptr<Texture>> m_textures;
    std::unordered_map<std::string, bool> m_missing;
    std::vector<std::string> m_dirs;
};

}  // namespace host
