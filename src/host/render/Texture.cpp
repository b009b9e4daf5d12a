// Texture and TextureCache: uploads, name resolution, missing-sprite fallback.
#include "host/render/Texture.h"

#include <filesystem>

#include "host/assets/Paths.h"
#include "host/core/Log.h"

namespace host {

namespace {
// Uploads images as GL textures and resolves sprite names to them. Get answers from the loaded
// textures or the list of known misses and otherwise calls Load, which asks the provider and then
// looks for PNG files; a name that fails gives the white texture. The default folders and the
// provider are shared by the whole process, but a cache copies the folders when it is constructed,
// so they must be set before that. Uploading and destroying textures need the GL context.
std::vector<std::string>& DefaultDirs() {
    static std::vector<std::string> dirs;
    return dirs;
}
TextureCache::Provider& GlobalProvider() {
    static TextureCache::Provider p;
    return p;
}
// Sprite names are relative paths inside a sprite directory; nothing may
// climb out of it.
bool SafeName(std::string_view name) {
    // Compares whole path components, so "a..b" passes, while "a/../b" is refused even though it
    // would stay inside.
    if (name.empty() || name.front() == '/') return false;
    std::filesystem::path p{std::string(name)};
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

Texture::~Texture() {
    if (m_id) glDeleteTextures(1, &m_id);
}

// Can be called again on the same object: the GL id is kept and storage and size are replaced.
void Texture::Upload(const Image& image, bool mipmaps) {
    if (!m_id) glGenTextures(1, &m_id);
    m_width = image.width;
    m_height = image.height;
    // GL rows run bottom to top: upload the rows reversed.
    const size_t row = static_cast<size_t>(image.width) * image.channels;
    std::vector<uint8_t> flipped(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.data() + static_cast<size_t>(y) * row, row,
                    flipped.data() + static_cast<size_t>(image.height - 1 - y) * row);
    glBindTexture(GL_TEXTURE_2D, m_id);
    // RGB rows need not be a multiple of 4 bytes: 5 pixels take 15, and GL's default alignment
    // would read 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum fmt = image.channels == 3 ? GL_RGB : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, fmt, GL_UNSIGNED_BYTE,
                 flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps; without this the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

// Zero-filled, so areas not yet updated are fully transparent instead of undefined.
void Texture::Allocate(int width, int height) {
    if (!m_id) glGenTextures(1, &m_id);
    m_width = width;
    m_height = height;
    std::vector<uint8_t> zero(static_cast<size_t>(width) * height * 4, 0);
    glBindTexture(GL_TEXTURE_2D, m_id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

// Needs storage from Allocate or Upload, with the rectangle inside it. Unlike Upload it does not
// flip: the first source row lands at y. Rows are tightly packed RGBA.
void Texture::Update(int x, int y, int width, int height, const uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, m_id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

TextureCache::TextureCache() : m_white(std::make_unique<Texture>()), m_dirs(DefaultDirs()) {
    Image white{1, 1, 4, {255, 255, 255, 255}};
    m_white->Upload(white, false);
}

TextureCache::~TextureCache() = default;

void TextureCache::SetDefaultDirectories(std::vector<std::string> dirs) {
    DefaultDirs() = std::move(dirs);
}
// Applies to the next load; names already loaded or marked missing keep their result until
// Invalidate or Clear.
void TextureCache::SetProvider(Provider provider) {
    GlobalProvider() = std::move(provider);
}

std::unique_ptr<Texture> TextureCache::Load(std::string_view name) {
    if (auto& provider = GlobalProvider()) {
        if (auto img = provider(name); img && !img->empty()) {
            auto t = std::make_unique<Texture>();
            t->Upload(*img);
            return t;
        }
    }
    if (!SafeName(name)) return nullptr;
    // A copy, so the fallback folder is worked out anew on each load and not stored in the cache.
    std::vector<std::string> dirs = m_dirs;
    // Without folders of its own the cache reads the assets' Sprites folder.
    if (dirs.empty() && !Paths::AssetRoot().empty())
        dirs.push_back((Paths::AssetRoot() / "Sprites").string());
    for (const auto& dir : dirs) {
        std::string path = dir + "/" + std::string(name) + ".png";
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        Image img;
        std::string error;
        if (!LoadPng(path, img, error)) {
            Log::Warning(error);
            // An unreadable PNG does not end the search; a later folder may still have the sprite.
            continue;
        }
        auto t = std::make_unique<Texture>();
        t->Upload(img);
        return t;
    }
    return nullptr;
}

// The texture is held through a pointer, so the reference survives later loads, until Invalidate
// or Clear.
Texture& TextureCache::Get(std::string_view name) {
    if (name.empty()) return *m_white;
    std::string key(name);
    if (auto it = m_textures.find(key); it != m_textures.end()) return *it->second;
    if (m_missing.count(key)) return *m_white;
    if (auto t = Load(name)) return *m_textures.emplace(key, std::move(t)).first->second;
    // Remembering the miss avoids searching the disk and logging again on every frame.
    m_missing.emplace(key, true);
    Log::Warning("sprite \"" + key + "\" not found; drawn as white");
    return *m_white;
}

// Loads the sprite as a side effect, and logs if it is missing. An empty name gives false.
bool TextureCache::Has(std::string_view name) {
    return &Get(name) != m_white.get();
}

// Destroys the texture, so references and GL ids taken from it must not be used afterwards.
// Forgetting the miss as well lets a newly added file be found.
void TextureCache::Invalidate(std::string_view name) {
    m_textures.erase(std::string(name));
    m_missing.erase(std::string(name));
}

void TextureCache::Clear() {
    m_textures.clear();
    m_missing.clear();
}

}  // namespace host
