// Text: fonts, glyph atlas and label layout through SDL2_ttf.
//
// Two faces: the UI font and a CJK fallback, each character taken from the
// UI font when it has the glyph, else from the fallback. Font files are found
// at run time (see FindFontFiles) and can be set by the app from a setting.
// Layout turns a label (text, size, colour, alignment, box, rich text) into
// glyph quads in label units; glyphs are rasterised once per pixel size into
// CPU atlas pages that the renderer uploads when they change. Layouts are
// cached by their inputs, so an unchanged label costs a lookup per frame;
// Collect() drops layouts unused for a while.
// TextEngine::Get() is one process-wide engine (fonts are process-wide);
// it needs no GL context, so headless UI layout can measure text.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "host/render/RichText.h"

typedef struct _TTF_Font TTF_Font;

namespace host {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct FontFiles {
    std::string ui;   // Latin UI face
    std::string cjk;  // fallback for characters the UI face lacks
};

// Each empty field of `overrides` is filled from the environment
// (MERGEDIG_UI_FONT, MERGEDIG_CJK_FONT), then from the fonts installed
// under the usual font folders (Dosis, Comfortaa or DejaVu Sans; WenQuanYi
// Micro Hei, Zen Hei or Noto Sans CJK). A field stays empty when nothing fits.
FontFiles FindFontFiles(const FontFiles& overrides = {});

struct TextSettings {
    std::string text;
    float fontSize = 28.0f;  // label units (canvas units for UI)
    glm::vec4 color{1.0f};
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = false;    // break lines at the box width
    glm::vec2 box{0.0f};  // label rectangle; 0: as large as the text
    float lineSpacing = 1.0f;
    bool truncate = false;  // drop lines that do not fit the box height
};

struct GlyphQuad {
    glm::vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left; units from the box's bottom-left
    glm::vec2 uv[4];       // the same corners in the atlas page
    glm::vec4 color;
    int page;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0.0f};  // the text's own extent (widest line, all lines), units
    int lines = 0;
};

// CPU pages of rasterised glyphs (white, coverage in alpha).
class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;
    struct Page {
        std::vector<uint8_t> rgba;                  // PageSize x PageSize, row 0 at the top
        uint64_t version = 0;                       // bumps when glyphs are added
        int dirtyTop = PageSize, dirtyBottom = -1;  // rows changed since the renderer last took them
        int shelfX = 1, shelfY = 1, shelfHeight = 0;
    };
    const std::vector<std::unique_ptr<Page>>& pages() const { return m_pages; }
    // Bumps when the whole atlas is dropped (it filled up).
    uint64_t generation() const { return m_generation; }
    // The rows changed since the last call (top <= bottom), for uploading.
    bool TakeDirtyRows(int page, int& top, int& bottom);

private:
    friend class TextEngine;
    bool Place(int w, int h, int& page, int& x, int& y);
    void Reset();
    std::vector<std::unique_ptr<Page>> m_pages;
    uint64_t m_generation = 1;
};

class TextEngine {
public:
    static TextEngine& Get();
    ~TextEngine();

    // Whether the UI font is open; error() says why not.
    bool Ready();
    const std::string& error() const { return m_error; }
    // Reopens the faces from these files (empty fields are looked up).
    void SetFontFiles(const FontFiles& files);
    const FontFiles& fontFiles();

    // The layout of a label drawn at pixelsPerUnit pixels per label unit;
    // valid until the next call.
    const TextLayout& Layout(const TextSettings& settings, float pixelsPerUnit);
    // Preferred size (unwrapped, unbounded) in label units, without rasterising.
    glm::vec2 Measure(std::string_view text, float fontSize, bool richText = true);
    // The same for a label's settings: wrapped at box.x when `wrap` is set.
    glm::vec2 Measure(const TextSettings& settings);

    GlyphAtlas& atlas() { return m_atlas; }
    // Drops layouts not used during the last `frames` calls of Collect.
    void Collect(int frames = 600);
    size_t layoutCount() const { return m_layouts.size(); }
    uint64_t rasterisedGlyphs() const { return m_rasterised; }
    uint64_t layoutsBuilt() const { return m_layoutsBuilt; }

private:
    TextEngine() = default;
    struct Face;
    struct Glyph {
        int advance = 0;
        int minx = 0, maxy = 0;  // metrics
        bool rasterised = false;
        int page = -1, x = 0, y = 0, w = 0, h = 0;
        int left = 0, top = 0;  // bitmap offset from the pen and the baseline (up)
    };
    struct Font {
        TTF_Font* font = nullptr;
        int ascent = 0, descent = 0, lineSkip = 0;
    };
    Font* GetFont(int face, int px, int style);
    Glyph* GetGlyph(int face, int px, int style, char32_t cp, bool raster);
    int FaceFor(char32_t cp, int px);
    void Open();
    void Close();
    TextLayout Build(const TextSettings& s, float scale, bool measureOnly);

    bool m_opened = false;
    std::string m_error;
    FontFiles m_requested;
    FontFiles m_files;
    std::unordered_map<uint64_t, Font> m_fonts;
    std::unordered_map<uint64_t, Glyph> m_glyphs;
    GlyphAtlas m_atlas;
    struct Cached {
        TextLayout layout;
        uint64_t lastUsed = 0;
        uint64_t generation = 0;
    };
    std::unordered_map<std::string, Cached> m_layouts;
    uint64_t m_tick = 0;
    uint64_t m_rasterised = 0;
    uint64_t m_layoutsBuilt = 0;
};

}  // namespace host
