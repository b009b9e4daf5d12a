// Text: font discovery, glyph rasterisation and packing, line layout.
#include "host/render/Text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "host/core/Log.h"

namespace host {

namespace {
// Turns label text into positioned glyph quads and sizes, opening the fonts on first use. Layout
// and Measure look the label up in a cache keyed by its settings; on a miss Build splits the text
// into runs, picks a face and a glyph per character, wraps and places the lines. GetGlyph renders
// bitmaps into the atlas on demand. Layouts hold atlas coordinates, so when the atlas starts over
// the cached layouts go with it, and Close drops fonts, glyphs, layouts and pages together.
constexpr int kUiFace = 0;
constexpr int kCjkFace = 1;
// A page takes 1024 x 1024 x 4 bytes, 4 MiB, so eight of them cap the atlas at 32 MiB.
constexpr int kMaxPages = 8;

const char* const kUiCandidates[] = {"Dosis-SemiBold.otf", "Dosis-Medium.otf",   "Dosis-Regular.otf",
                                     "Dosis-Book.otf",     "Comfortaa-Bold.ttf", "Comfortaa-Regular.ttf",
                                     "DejaVuSans.ttf"};
const char* const kCjkCandidates[] = {"wqy-microhei.ttc", "wqy-zenhei.ttc", "NotoSansCJK-Regular.ttc",
                                      "NotoSansCJKsc-Regular.otf", "DroidSansFallbackFull.ttf"};

// Order matters: InstalledFonts keeps the first path it meets for a file name, so a user's own
// copy wins over a system one. A variable set to an empty string counts as unset.
std::vector<std::string> FontDirs() {
    std::vector<std::string> dirs;
    const char* home = std::getenv("HOME");
    if (const char* d = std::getenv("XDG_DATA_HOME"); d && *d) dirs.push_back(std::string(d) + "/fonts");
    if (home && *home) {
        dirs.push_back(std::string(home) + "/.local/share/fonts");
        dirs.push_back(std::string(home) + "/.fonts");
    }
    dirs.push_back("/usr/local/share/fonts");
    dirs.push_back("/usr/share/fonts");
    return dirs;
}

// File name -> first path found, over every font folder.
const std::map<std::string, std::string>& InstalledFonts() {
    // Scanned once per process, because walking the font trees is slow; a font installed later is
    // not found until a restart.
    static const std::map<std::string, std::string> fonts = [] {
        std::map<std::string, std::string> out;
        for (const auto& dir : FontDirs()) {
            // With an error_code a missing or unreadable folder is skipped instead of throwing.
            std::error_code ec;
            std::filesystem::recursive_directory_iterator it(
                dir, std::filesystem::directory_options::skip_permission_denied, ec);
            if (ec) continue;
            for (auto end = std::filesystem::recursive_directory_iterator(); it != end; it.increment(ec)) {
                if (ec) break;
                if (it->is_regular_file(ec)) out.emplace(it->path().filename().string(), it->path().string());
            }
        }
        return out;
    }();
    return fonts;
}

// Name order outranks folder order: the first listed name found in any folder wins, and the empty
// string means none is installed.
template <size_t N>
std::string FirstInstalled(const char* const (&names)[N]) {
    const auto& fonts = InstalledFonts();
    for (const char* n : names)
        if (auto it = fonts.find(n); it != fonts.end()) return it->second;
    return {};
}

// style: bit 0 bold, bit 1 italic.
uint64_t FontKey(int face, int px, int style) {
    // Bits 0-17 hold the pixel size, 18-19 the style, 20 and up the face. Face 1, style 3, 32 px
    // gives 1048576 + 786432 + 32 = 1835040. A further style flag would run into the face bits.
    return (static_cast<uint64_t>(face) << 20) | (static_cast<uint64_t>(style) << 18) |
           static_cast<uint64_t>(std::min(px, (1 << 18) - 1));
}
uint64_t GlyphKey(int face, int px, int style, char32_t cp) {
    // Unicode ends at 0x10FFFF, which needs 21 bits, so the 22-bit shift keeps the character clear
    // of the font key.
    return (FontKey(face, px, style) << 22) | static_cast<uint64_t>(cp);
}

// Decides where lines may break, not which font is used. The range is wide and also takes in
// Hangul and full-width forms.
bool IsCjk(char32_t cp) {
    return cp >= 0x2E80 && cp <= 0xFFEF;
}

// Copies the raw bytes of one value, so T must be plain data without pointers or padding; a
// std::string passed here would add its address instead of its text.
template <class T>
void AppendBytes(std::string& key, const T& v) {
    key.append(reinterpret_cast<const char*>(&v), sizeof(v));
}
}  // namespace

// Paths from the caller or the environment are taken as given; a wrong one only shows when Open
// tries to load it.
FontFiles FindFontFiles(const FontFiles& overrides) {
    FontFiles f = overrides;
    if (f.ui.empty())
        if (const char* e = std::getenv("MERGEDIG_UI_FONT"); e && *e) f.ui = e;
    if (f.cjk.empty())
        if (const char* e = std::getenv("MERGEDIG_CJK_FONT"); e && *e) f.cjk = e;
    if (f.ui.empty()) f.ui = FirstInstalled(kUiCandidates);
    if (f.cjk.empty()) f.cjk = FirstInstalled(kCjkCandidates);
    return f;
}

// --- atlas ---------------------------------------------------------------

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    // One blank pixel is kept on every side, so the largest glyph a page can take is 1022 x 1022.
    if (w + 2 > PageSize || h + 2 > PageSize) return false;
    for (size_t i = 0;; ++i) {
        if (i == m_pages.size()) {
            if (m_pages.size() >= kMaxPages) return false;
            auto p = std::make_unique<Page>();
            p->rgba.assign(static_cast<size_t>(PageSize) * PageSize * 4, 0);
            m_pages.push_back(std::move(p));
        }
        Page& p = *m_pages[i];
        // Glyphs fill a shelf from left to right; a full shelf is closed below its tallest glyph.
        // After a 10 x 12 glyph at (1, 1) the next starts at x = 12, and the next shelf at y = 1 +
        // 12 + 1 = 14. The gaps keep linear filtering from picking up a neighbour.
        if (p.shelfX + w + 1 > PageSize) {
            p.shelfY += p.shelfHeight + 1;
            p.shelfX = 1;
            p.shelfHeight = 0;
        }
        if (p.shelfY + h + 1 > PageSize) continue;  // full: try the next page
        page = static_cast<int>(i);
        x = p.shelfX;
        y = p.shelfY;
        p.shelfX += w + 1;
        p.shelfHeight = std::max(p.shelfHeight, h);
        // The rows are marked before GetGlyph writes the pixels, so the renderer must not take
        // them in between.
        p.dirtyTop = std::min(p.dirtyTop, y);
        p.dirtyBottom = std::max(p.dirtyBottom, y + h - 1);
        ++p.version;
        return true;
    }
}

// Hands over the inclusive row range and empties it, so each change is reported once. The empty
// state is top = PageSize and bottom = -1, from which min and max in Place build the next range.
bool GlyphAtlas::TakeDirtyRows(int page, int& top, int& bottom) {
    if (page < 0 || static_cast<size_t>(page) >= m_pages.size()) return false;
    Page& p = *m_pages[static_cast<size_t>(page)];
    if (p.dirtyBottom < p.dirtyTop) return false;
    top = p.dirtyTop;
    bottom = p.dirtyBottom;
    p.dirtyTop = PageSize;
    p.dirtyBottom = -1;
    return true;
}

// Glyph records still point at the dropped pages afterwards; the caller has to clear their
// rasterised flags or the records themselves.
void GlyphAtlas::Reset() {
    m_pages.clear();
    ++m_generation;
}

// --- engine --------------------------------------------------------------

TextEngine& TextEngine::Get() {
    static TextEngine engine;
    return engine;
}

TextEngine::~TextEngine() {
    Close();
}

void TextEngine::Close() {
    // The engine is a static that lives until process exit, when SDL_ttf may already have been
    // shut down; its fonts must not be closed after that.
    for (auto& [k, f] : m_fonts)
        if (f.font && TTF_WasInit()) TTF_CloseFont(f.font);
    m_fonts.clear();
    m_glyphs.clear();
    m_layouts.clear();
    m_atlas.Reset();
    m_opened = false;
}

// Only closes and remembers the request; the files are opened by the next Ready or fontFiles call.
// References from earlier Layout calls are invalid from here on.
void TextEngine::SetFontFiles(const FontFiles& files) {
    Close();
    m_requested = files;
}

const FontFiles& TextEngine::fontFiles() {
    Open();
    return m_files;
}

void TextEngine::Open() {
    if (m_opened) return;
    // Set before the attempt, so a failure is logged once and not retried every frame. Close
    // clears it and allows another try.
    m_opened = true;
    m_error.clear();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        m_error = std::string("text: SDL_ttf does not start: ") + TTF_GetError();
        Log::Error(m_error);
        return;
    }
    m_files = FindFontFiles(m_requested);
    if (m_files.ui.empty())
        m_error = "text: no UI font found (install fonts-dosis, or set MERGEDIG_UI_FONT to a font file)";
    if (!m_error.empty()) {
        Log::Error(m_error);
        return;
    }
    // Opening one size proves that the file loads. GetFont does not call Open, so there is no
    // recursion.
    if (!GetFont(kUiFace, 16, 0)) {
        m_error = "text: cannot open the UI font " + m_files.ui + ": " + TTF_GetError();
        Log::Error(m_error);
        return;
    }
    if (m_files.cjk.empty())
        Log::Warning(
            "text: no CJK fallback font found (install fonts-wqy-microhei, or set MERGEDIG_CJK_FONT)");
    else if (!GetFont(kCjkFace, 16, 0)) {
        Log::Warning("text: cannot open the CJK font " + m_files.cjk + ": " + TTF_GetError());
        // With the path cleared FaceFor skips the fallback, and its characters go to the UI face.
        m_files.cjk.clear();
    }
}

bool TextEngine::Ready() {
    Open();
    return m_error.empty();
}

// Expects Open to have filled m_files. The returned pointer stays good while other sizes are
// added, since unordered_map does not move its elements, until Close clears the map.
TextEngine::Font* TextEngine::GetFont(int face, int px, int style) {
    uint64_t key = FontKey(face, px, style);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second.font ? &it->second : nullptr;
    const std::string& file = face == kUiFace ? m_files.ui : m_files.cjk;
    Font f;
    if (!file.empty()) f.font = TTF_OpenFont(file.c_str(), px);
    if (f.font) {
        TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(f.font, 1);
        if (style)
            TTF_SetFontStyle(f.font,
                             ((style & 1) ? TTF_STYLE_BOLD : 0) | ((style & 2) ? TTF_STYLE_ITALIC : 0));
        f.ascent = TTF_FontAscent(f.font);
        f.descent = TTF_FontDescent(f.font);
        f.lineSkip = TTF_FontLineSkip(f.font);
    }
    // A failed open is stored too, with a null font, so the file is not tried again for each
    // character.
    auto& slot = m_fonts[key] = f;
    return slot.font ? &slot : nullptr;
}

// Checked with the plain style, because bold and italic are applied to the same file and do not
// change which characters it has. When neither face has the character, the UI face is used.
int TextEngine::FaceFor(char32_t cp, int px) {
    Font* ui = GetFont(kUiFace, px, 0);
    if (ui && TTF_GlyphIsProvided32(ui->font, cp)) return kUiFace;
    if (!m_files.cjk.empty())
        if (Font* cjk = GetFont(kCjkFace, px, 0); cjk && TTF_GlyphIsProvided32(cjk->font, cp))
            return kCjkFace;
    return kUiFace;
}

// With raster false only the metrics are filled in, which is all measuring needs; a later call
// with raster true adds the bitmap to the same record. Null means the font could not be opened.
TextEngine::Glyph* TextEngine::GetGlyph(int face, int px, int style, char32_t cp, bool raster) {
    Font* f = GetFont(face, px, style);
    if (!f) return nullptr;
    Glyph& g = m_glyphs[GlyphKey(face, px, style, cp)];
    if (g.advance == 0 && !g.rasterised) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (TTF_GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
            g.advance = adv;
            g.minx = minx;
            g.maxy = maxy;
        }
    }
    if (!raster || g.rasterised) return &g;
    // Set before rendering, so a blank or failed glyph is not tried again on every use. Its width
    // stays 0 and Build then only advances the pen.
    g.rasterised = true;
    g.w = g.h = 0;
    if (cp == ' ' || cp == 0x3000 || cp == '\t') return &g;
    // Rendered in white so that one bitmap serves every text colour; the colour travels with the
    // quad.
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f->font, cp, SDL_Color{255, 255, 255, 255});
    if (!s) return &g;
    SDL_Surface* argb = s;
    // The alpha lambda below reads the top byte of a 32-bit pixel, which holds the alpha only in
    // this format.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
        argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        SDL_FreeSurface(s);
        return &g;
    }
    SDL_LockSurface(argb);
    // Rows are stepped in bytes by the pitch, which can be larger than width x 4.
    auto alpha = [&](int x, int y) {
        auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // Crop to the inked pixels.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= x0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int page = 0, ax = 0, ay = 0;
        if (!m_atlas.Place(w, h, page, ax, ay)) {
            // Every page is full: start over; labels lay out again as they are drawn.
            SDL_UnlockSurface(argb);
            if (argb != s) SDL_FreeSurface(argb);
            SDL_FreeSurface(s);
            // The records are kept and only unflagged, because Build holds pointers to them while
            // it collects a label. Erasing them here would leave those pointers dangling.
            for (auto& [k, other] : m_glyphs) other.rasterised = false;
            m_layouts.clear();
            m_atlas.Reset();
            g.rasterised = false;
            return GetGlyph(face, px, style, cp, raster);
        }
        auto& p = *m_atlas.m_pages[static_cast<size_t>(page)];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* d =
                    p.rgba.data() + (static_cast<size_t>(ay + y) * GlyphAtlas::PageSize + ax + x) * 4;
                d[0] = d[1] = d[2] = 255;
                d[3] = alpha(x0 + x, y0 + y);
            }
        g.page = page;
        g.x = ax;
        g.y = ay;
        g.w = w;
        g.h = h;
        // The surface's left edge is at the pen (moved left by a negative
        // bearing) and its top at the ascent above the baseline.
        g.left = std::min(0, g.minx) + x0;
        // With an ascent of 20 and the first inked row at 6, the bitmap's top lies 14 pixels above
        // the baseline.
        g.top = f->ascent - y0;
        ++m_rasterised;
    }
    SDL_UnlockSurface(argb);
    if (argb != s) SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    return &g;
}

// Works in whole-pixel advances at `scale` pixels per label unit and divides by scale only on
// output. The steps are: characters to items, items to wrapped lines, line metrics, then quads.
// measureOnly stops after the metrics and leaves the atlas untouched.
TextLayout TextEngine::Build(const TextSettings& s, float scale, bool measureOnly) {
    TextLayout out;
    struct Item {
        char32_t cp;
        int face, px;
        int style;
        float rotation;
        glm::vec4 color;
        int kern;  // before this item
        Glyph* glyph;
    };
    TextStyle base{s.fontSize, s.color, s.bold, s.italic, 0.0f};
    std::vector<TextRun> runs;
    if (s.richText)
        runs = ParseRichText(s.text, base);
    else
        runs.push_back({s.text, base});
    const int basePx = std::max(1, static_cast<int>(std::lround(s.fontSize * scale)));

    // Starts with one line so that back() is valid. Each newline opens another, so "a\n" gives two
    // lines, the second empty but with height.
    std::vector<std::vector<Item>> logical(1);
    for (const TextRun& run : runs) {
        int px = std::max(1, static_cast<int>(std::lround(run.style.size * scale)));
        for (char32_t cp : DecodeUtf8(run.text)) {
            // Dropped so that "\r\n" breaks the line once.
            if (cp == '\r') continue;
            if (cp == '\n') {
                logical.emplace_back();
                continue;
            }
            if (cp == '\t') cp = ' ';
            int face = FaceFor(cp, px);
            const int style = (run.style.bold ? 1 : 0) | (run.style.italic ? 2 : 0);
            Glyph* g = GetGlyph(face, px, style, cp, !measureOnly);
            if (!g) continue;
            // Kerning needs both glyphs in the same font, so it stays 0 at the start of a line and
            // wherever face, size or style changes.
            int kern = 0;
            auto& line = logical.back();
            if (!line.empty() && line.back().face == face && line.back().px == px &&
                line.back().style == style)
                if (Font* f = GetFont(face, px, style))
                    kern = TTF_GetFontKerningSizeGlyphs32(f->font, line.back().cp, cp);
            line.push_back({cp, face, px, style, run.style.rotation, run.style.color, kern, g});
        }
    }

    // Visual lines, wrapped at the box width when asked.
    const float maxWidth = s.wrap && s.box.x > 0.0f ? s.box.x * scale : 0.0f;
    std::vector<std::vector<Item>> lines;
    // With 10-pixel glyphs and a width of 70, "abc defg" reaches 70 after "f", and "g" would make
    // 80. The last break is 4, so "abc " is cut off and trimmed, "def" carries over with x = 30,
    // and "g" joins it. The lines are "abc" and "defg".
    for (auto& items : logical) {
        std::vector<Item> cur;
        int x = 0;
        size_t lastBreak = 0;  // index in cur where a break may go (0: none)
        for (auto& it : items) {
            int adv = it.kern + it.glyph->advance;
            bool space = it.cp == ' ' || it.cp == 0x3000;
            // A space does not start a new line but hangs over the edge, and a glyph wider than
            // the box still gets a line of its own because cur must not be empty.
            if (maxWidth > 0 && !cur.empty() && !space && x + adv > maxWidth) {
                // A CJK character may break right before itself. Other text goes back to the last
                // break, or splits the word here when there is none.
                size_t at = IsCjk(it.cp) ? cur.size() : lastBreak;
                if (at == 0) at = cur.size();
                std::vector<Item> rest(cur.begin() + static_cast<std::ptrdiff_t>(at), cur.end());
                cur.resize(at);
                while (!cur.empty() && (cur.back().cp == ' ' || cur.back().cp == 0x3000)) cur.pop_back();
                lines.push_back(std::move(cur));
                while (!rest.empty() && rest.front().cp == ' ') rest.erase(rest.begin());
                cur = std::move(rest);
                x = 0;
                for (size_t k = 0; k < cur.size(); ++k) x += (k ? cur[k].kern : 0) + cur[k].glyph->advance;
                // The pair partner stayed on the previous line, so the kerning no longer applies;
                // the sum above leaves it out as well.
                if (!cur.empty()) cur.front().kern = 0;
                lastBreak = 0;
                adv = (cur.empty() ? 0 : it.kern) + it.glyph->advance;
            }
            if (cur.empty()) it.kern = 0;
            cur.push_back(it);
            x += adv;
            if (space)
                lastBreak = cur.size();
            else if (IsCjk(it.cp))
                lastBreak = cur.size();
        }
        lines.push_back(std::move(cur));
    }

    struct LineInfo {
        // SDL_ttf gives the descent as a negative number, hence the min below and ascent - descent
        // as the height.
        int width = 0, ascent = 0, descent = 0, skip = 0;
    };
    std::vector<LineInfo> info(lines.size());
    Font* baseFont = GetFont(kUiFace, basePx, 0);
    // Three lines with skip 30, ascent 22 and descent -6 at spacing 1 give 30 + 30 + 28 = 88.
    float blockHeight = 0;
    int widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        LineInfo& li = info[i];
        for (const Item& it : lines[i]) {
            li.width += it.kern + it.glyph->advance;
            if (Font* f = GetFont(it.face, it.px, it.style)) {
                li.ascent = std::max(li.ascent, f->ascent);
                li.descent = std::min(li.descent, f->descent);
                li.skip = std::max(li.skip, f->lineSkip);
            }
        }
        // A blank line has no glyphs to measure and would collapse to zero height without the
        // label's base font.
        if (lines[i].empty() && baseFont) {
            li.ascent = baseFont->ascent;
            li.descent = baseFont->descent;
            li.skip = baseFont->lineSkip;
        }
        widest = std::max(widest, li.width);
        // Lines step by their line skip; the last one only needs its own height.
        blockHeight += i + 1 < lines.size() ? static_cast<float>(li.skip) * s.lineSpacing
                                            : static_cast<float>(li.ascent - li.descent);
    }
    out.lines = static_cast<int>(lines.size());
    out.size = glm::vec2(static_cast<float>(widest), blockHeight) / scale;
    if (measureOnly) return out;

    const float boxW = s.box.x > 0 ? s.box.x * scale : static_cast<float>(widest);
    const float boxH = s.box.y > 0 ? s.box.y * scale : blockHeight;
    const int a = static_cast<int>(s.alignment);
    // Relies on the order of TextAnchor, three columns per row: LowerCenter is 7, so col 1 and row
    // 2.
    const int col = a % 3, row = a / 3;
    // y grows upwards from the box's bottom edge. A block of 88 centred in a box of 100 starts at
    // 94, leaving 6 above and below; floor keeps it on whole pixels, where glyphs stay sharp.
    float top = row == 0 ? boxH : row == 1 ? std::floor((boxH + blockHeight) * 0.5f) : blockHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineInfo& li = info[i];
        float baseline = top - static_cast<float>(li.ascent);
        const float lineTop = top, lineBottom = baseline + static_cast<float>(li.descent);
        // Moved on before the truncation test, so a dropped line still takes its place and the
        // others do not shift.
        top -= static_cast<float>(li.skip) * s.lineSpacing;
        // Truncation drops a line once less than half of it would show, so a
        // label just shorter than its font's full height still reads.
        const float middle = (lineTop + lineBottom) * 0.5f;
        // In a box 40 high, a line from 12 down to -16 has its middle at -2 and is dropped.
        if (s.truncate && s.box.y > 0 && (middle < 0.0f || middle > boxH)) continue;
        float pen = col == 0   ? 0.0f
                    : col == 1 ? std::floor((boxW - static_cast<float>(li.width)) * 0.5f)
                               : boxW - static_cast<float>(li.width);
        for (const Item& it : lines[i]) {
            pen += static_cast<float>(it.kern);
            const Glyph& g = *it.glyph;
            if (g.w > 0 && g.page >= 0) {
                float x0 = pen + static_cast<float>(g.left), y1 = baseline + static_cast<float>(g.top);
                float x1 = x0 + static_cast<float>(g.w), y0 = y1 - static_cast<float>(g.h);
                GlyphQuad q;
                glm::vec2 c[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
                if (it.rotation != 0.0f) {
                    Font* f = GetFont(it.face, it.px, it.style);
                    // Each character turns on its own about the middle of its advance and line
                    // height, counter-clockwise for positive angles; the pen is not affected.
                    glm::vec2 centre(
                        pen + static_cast<float>(g.advance) * 0.5f,
                        baseline + (f ? static_cast<float>(f->ascent + f->descent) * 0.5f : 0.0f));
                    float r = glm::radians(it.rotation), cs = std::cos(r), sn = std::sin(r);
                    for (auto& p : c) {
                        glm::vec2 d = p - centre;
                        p = centre + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
                    }
                }
                const float P = GlyphAtlas::PageSize;
                float u0 = static_cast<float>(g.x) / P, u1 = static_cast<float>(g.x + g.w) / P;
                // Atlas rows count downwards from the top, so the quad's bottom corners take the
                // larger v.
                float vTop = static_cast<float>(g.y) / P, vBottom = static_cast<float>(g.y + g.h) / P;
                for (int k = 0; k < 4; ++k) q.corners[k] = c[k] / scale;
                q.uv[0] = {u0, vBottom};
                q.uv[1] = {u1, vBottom};
                q.uv[2] = {u1, vTop};
                q.uv[3] = {u0, vTop};
                q.color = it.color;
                q.page = g.page;
                out.quads.push_back(q);
            }
            pen += static_cast<float>(g.advance);
        }
    }
    return out;
}

// Returns a shared empty layout when there is nothing to draw or no font. Otherwise the reference
// points into the cache and lasts until the entry is rebuilt, collected or cleared.
const TextLayout& TextEngine::Layout(const TextSettings& s, float pixelsPerUnit) {
    static const TextLayout empty;
    if (!Ready() || s.text.empty() || pixelsPerUnit <= 0.0f || s.fontSize <= 0.0f) return empty;
    // Every setting that Build reads must be part of the key; one left out would return another
    // label's layout. Fields are added one by one because padding inside the struct has no defined
    // value.
    std::string key = s.text;
    key.push_back('\0');
    AppendBytes(key, s.fontSize);
    AppendBytes(key, s.bold);
    AppendBytes(key, s.italic);
    AppendBytes(key, s.color);
    AppendBytes(key, s.alignment);
    AppendBytes(key, s.richText);
    AppendBytes(key, s.wrap);
    AppendBytes(key, s.box);
    AppendBytes(key, s.lineSpacing);
    AppendBytes(key, s.truncate);
    AppendBytes(key, pixelsPerUnit);
    auto it = m_layouts.find(key);
    if (it != m_layouts.end() && it->second.generation == m_atlas.generation()) {
        it->second.lastUsed = m_tick;
        return it->second.layout;
    }
    uint64_t generation = m_atlas.generation();
    TextLayout built = Build(s, pixelsPerUnit, false);
    // The atlas filled up and started over while this label was built: its
    // first glyphs point at dropped pages, so build it once more.
    if (generation != m_atlas.generation()) built = Build(s, pixelsPerUnit, false);
    ++m_layoutsBuilt;
    // Looked up only now, since Build may have cleared m_layouts through an atlas reset, which
    // also invalidates the iterator above.
    Cached& c = m_layouts[key];
    c.layout = std::move(built);
    c.lastUsed = m_tick;
    c.generation = m_atlas.generation();
    return c.layout;
}

glm::vec2 TextEngine::Measure(std::string_view text, float fontSize, bool richText) {
    TextSettings s;
    s.text = std::string(text);
    s.fontSize = fontSize;
    s.richText = richText;
    return Measure(s);
}

// Measures at scale 1, so the result does not depend on the display. It can differ a little from
// Layout's size, because font sizes round to whole pixels: size 15 at scale 1.5 is 22.5, drawn at
// 23, or 15.33 units.
glm::vec2 TextEngine::Measure(const TextSettings& s) {
    if (s.text.empty() || s.fontSize <= 0.0f) return glm::vec2(0.0f);
    if (!Ready()) {
        // Without fonts, a rough guess keeps layouts sensible.
        std::string plain = s.richText ? StripRichText(s.text) : s.text;
        // Ten characters at size 20 count as 0.5 x 20 x 10 = 100 wide and 24 high, as a single
        // line.
        return {0.5f * s.fontSize * static_cast<float>(DecodeUtf8(plain).size()), s.fontSize * 1.2f};
    }
    // The prefix sets this entry apart from a Layout entry for the same text; both kinds share
    // m_layouts.
    std::string key = "\x01";
    key += s.text;
    key.push_back('\0');
    AppendBytes(key, s.fontSize);
    AppendBytes(key, s.richText);
    AppendBytes(key, s.bold);
    AppendBytes(key, s.italic);
    AppendBytes(key, s.lineSpacing);
    // Colour, alignment, box height and truncation do not change the size, so they stay out of the
    // key and labels differing only in them share an entry.
    const float wrapWidth = s.wrap ? s.box.x : 0.0f;
    AppendBytes(key, wrapWidth);
    if (auto it = m_layouts.find(key); it != m_layouts.end()) {
        it->second.lastUsed = m_tick;
        return it->second.layout.size;
    }
    TextSettings m = s;
    m.box = glm::vec2(wrapWidth, 0.0f);
    m.wrap = wrapWidth > 0.0f;
    // Taking the reference before Build works only because a measuring build does not rasterise
    // and so cannot reach the atlas reset that clears m_layouts.
    Cached& c = m_layouts[key];
    c.layout = Build(m, 1.0f, true);
    c.lastUsed = m_tick;
    c.generation = m_atlas.generation();
    return c.layout.size;
}

// Meant to be called once per frame, as its calls are the clock for lastUsed. The sweep runs on
// every 64th call: with 600 frames, a layout last used at tick 100 goes at tick 704. Fonts and
// glyphs are kept.
void TextEngine::Collect(int frames) {
    ++m_tick;
    if (m_tick % 64 != 0) return;
    // A negative count would turn into a huge unsigned number, so it is raised to 1.
    auto limit = static_cast<uint64_t>(std::max(frames, 1));
    std::erase_if(m_layouts, [&](const auto& kv) { return kv.second.lastUsed + limit < m_tick; });
}

}  // namespace host
