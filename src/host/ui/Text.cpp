// Text: measurement (hook or approximation), best fit and content loading.
#include "host/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "host/assets/ComponentRegistry.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UILoad.h"

namespace host::ui {

namespace {
// Measures label text and picks its font size. Text::Measure sends each request to the hook set
// with SetMeasurer, or to ApproximateMeasure while none is set. The preferred sizes and
// ResolvedFontSize build their requests through Request() and go through Measure, so a new hook
// changes them all. ApproximateMeasure walks the text once, using ParseTag to skip tags and
// NextCodePoint and CharWidth for the rest; StripRichText shares ParseTag, so both agree on what
// counts as a tag.
constexpr std::array<std::string_view, 9> kAnchors{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                   "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                   "LowerLeft",  "LowerCenter",  "LowerRight"};
// These tables list the names in the order of the enum values, from 0 up; reorder them together
// with the enums.
constexpr std::array<std::string_view, 4> kStyles{"Normal", "Bold", "Italic", "BoldAndItalic"};
constexpr std::array<std::string_view, 2> kHorizontal{"Wrap", "Overflow"};
constexpr std::array<std::string_view, 2> kVertical{"Truncate", "Overflow"};

// Line height as a multiple of the font size, for the approximation.
constexpr float kLineHeight = 1.2f;

// One hook shared by every Text, empty until SetMeasurer fills it.
TextMeasurer& Hook() {
    static TextMeasurer m;
    return m;
}

// Decodes one UTF-8 code point at i (advancing i); bad bytes count as one character.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of bytes that follow, or -1 for a byte that cannot
    // start a sequence. E4 B8 AD: 0xE4 >> 4 is 0xE, so two follow; the mask 0x3F >> 2 leaves 4,
    // and the loop builds 0x138, then 0x4E2D.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // Also catches a sequence cut off by the end of the text. Stepping one byte keeps the caller's
    // loop moving.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return c;
    }
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        // Only the lead byte is used up, so the byte that broke the sequence is decoded afresh
        // next time.
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Widths are fractions of the font size. The cast to char below is lossless because larger code
// points have already returned, and the wide list is tested before the capitals so that M and W
// get 0.85.
float CharWidth(uint32_t cp) {
    if (cp == ' ') return 0.3f;
    if (cp >= 0x2E80) return 1.0f;  // CJK and other wide scripts
    if (cp >= 0x80) return 0.6f;
    static const std::string_view narrow = "il.,;:'!|`";
    static const std::string_view wide = "mwMW@";
    const char ch = static_cast<char>(cp);
    if (narrow.find(ch) != std::string_view::npos) return 0.3f;
    if (wide.find(ch) != std::string_view::npos) return 0.85f;
    if (ch >= '0' && ch <= '9') return 0.56f;
    if (ch >= 'A' && ch <= 'Z') return 0.65f;
    return 0.52f;
}

// A known rich-text tag at text[i] ('<'): its length, and for <size=n> the size (0 for </size>).
struct Tag {
    // 0 means the text is not a known tag and is treated as ordinary characters.
    size_t length = 0;
    bool isSize = false;
    float size = 0;
};
// The length counts both brackets: "<b>" gives 3 and "<size=20>" gives 9. Values after color= and
// rotate= are not checked.
Tag ParseTag(std::string_view text, size_t i) {
    size_t close = text.find('>', i);
    if (close == std::string_view::npos) return {};
    std::string_view body = text.substr(i + 1, close - i - 1);
    auto starts = [&](std::string_view p) { return body.substr(0, p.size()) == p; };
    Tag t{close - i + 1};
    if (body == "b" || body == "/b" || body == "i" || body == "/i" || body == "/color" || body == "/rotate")
        return t;
    if (starts("color=") || starts("rotate=")) return t;
    if (body == "/size") {
        t.isSize = true;
        return t;
    }
    if (starts("size=")) {
        // strtof needs a terminated string, which a string_view does not promise.
        std::string n(body.substr(5));
        char* end = nullptr;
        float v = std::strtof(n.c_str(), &end);
        // A size of 0 or less is not accepted as a tag, which leaves size 0 free to mean </size>.
        if (end && end != n.c_str() && v > 0) {
            t.isSize = true;
            t.size = v;
            return t;
        }
    }
    return {};
}
}  // namespace

std::string_view TextAnchorName(TextAnchor a) {
    return detail::EnumName(a, kAnchors);
}

Text::Text() {
    SetColor(glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
}

void Text::SetMeasurer(TextMeasurer measurer) {
    Hook() = std::move(measurer);
}
bool Text::hasMeasurer() {
    return static_cast<bool>(Hook());
}

glm::vec2 Text::Measure(const TextMeasureRequest& request) {
    if (Hook()) return Hook()(request);
    return ApproximateMeasure(request);
}

glm::vec2 Text::ApproximateMeasure(const TextMeasureRequest& req) {
    const float base = static_cast<float>(std::max(req.fontSize, 0));
    const float styleK =
        req.fontStyle == FontStyle::Bold || req.fontStyle == FontStyle::BoldAndItalic ? 1.05f : 1.0f;
    // A stack of nested sizes. The base size at the bottom is never popped, so back() stays valid
    // after an unmatched </size>.
    std::vector<float> sizes{base};
    float widest = 0, line = 0, sinceSpace = 0;
    bool lineHasSpace = false;
    int lines = 1;
    const std::string_view s = req.text;
    for (size_t i = 0; i < s.size();) {
        if (req.richText && s[i] == '<') {
            Tag t = ParseTag(s, i);
            if (t.length) {
                if (t.isSize) {
                    if (t.size > 0)
                        sizes.push_back(t.size);
                    else if (sizes.size() > 1)
                        sizes.pop_back();
                }
                i += t.length;
                continue;
            }
        }
        uint32_t cp = NextCodePoint(s, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = sinceSpace = 0;
            lineHasSpace = false;
            ++lines;
            continue;
        }
        const float w = CharWidth(cp) * sizes.back() * styleK;
        // The line > 0 test lets a character wider than the limit stand on its own line instead of
        // adding empty ones. Spaces never start a new line; they may run past the limit.
        if (req.wrapWidth > 0 && line + w > req.wrapWidth && line > 0 && cp != ' ') {
            // Break at the last space when there is one, else before this character.
            widest = std::max(widest, lineHasSpace ? line - sinceSpace : line);
            // The word in progress moves down whole. At size 10 with a limit of 20, "a bbb"
            // reaches 18.6 before the last b; the first line keeps 8.2 and the new one starts with
            // 10.4.
            line = lineHasSpace ? sinceSpace : 0;
            sinceSpace = line;
            lineHasSpace = false;
            ++lines;
        }
        line += w;
        if (cp == ' ') {
            lineHasSpace = true;
            sinceSpace = 0;
        } else {
            sinceSpace += w;
        }
    }
    widest = std::max(widest, line);
    // Height counts lines at the base size, whatever the size tags say: two lines at 14 with
    // spacing 1 give 33.6. Empty text still counts as one line.
    return {widest, static_cast<float>(lines) * base * kLineHeight * req.lineSpacing};
}

std::string Text::StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            Tag t = ParseTag(text, i);
            if (t.length) {
                i += t.length;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

// The request borrows the text and font as string_views, so it must not outlive this Text or a
// change to either string.
TextMeasureRequest Text::Request(int size, float wrapWidth) const {
    TextMeasureRequest r;
    r.text = m_text;
    r.font = m_font;
    r.fontSize = size;
    r.fontStyle = fontStyle;
    r.lineSpacing = lineSpacing;
    r.richText = supportRichText;
    r.wrapWidth = wrapWidth;
    return r;
}

float Text::preferredWidth() const {
    return Measure(Request(m_fontSize, 0)).x;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : 0.0f;
    // A negative rect width becomes 0, which means no wrapping.
    return Measure(Request(m_fontSize, std::max(wrap, 0.0f))).y;
}

int Text::ResolvedFontSize() const {
    if (!resizeTextForBestFit) return m_fontSize;
    const RectTransform* rt = rectTransform();
    if (!rt) return m_fontSize;
    const Rect r = rt->rect();
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    // Code can set the two sizes in either order, so they are sorted here and the lower one is
    // kept at 0 or more.
    const int lo = std::max(0, std::min(resizeTextMinSize, resizeTextMaxSize));
    // Tries sizes from the largest down, measuring each. With 10 and 40 it tests 40 to 11, then
    // returns 10 without measuring it, so the text may still overflow at that size.
    for (int size = std::max(resizeTextMinSize, resizeTextMaxSize); size > lo; --size) {
        glm::vec2 m = Measure(Request(size, wrap ? std::max(r.width, 0.0f) : 0.0f));
        // The small tolerance keeps rounding in the float sums from rejecting an exact fit.
        if (m.x <= r.width + 1e-3f && m.y <= r.height + 1e-3f) return size;
    }
    return lo;
}

void Text::PopulateMesh(UIMesh&) const {}

const FieldTable& Text::Fields() {
    static const FieldTable table{
        Graphic::Fields(),
        Field("text", &Text::m_text),
        Field("font", &Text::m_font),
        Field("fontSize", &Text::m_fontSize).AtLeast(0),
        Enum("fontStyle", &Text::fontStyle, kStyles),
        Enum("alignment", &Text::alignment, kAnchors),
        Field("lineSpacing", &Text::lineSpacing),
        Field("supportRichText", &Text::supportRichText),
        Enum("horizontalOverflow", &Text::horizontalOverflow, kHorizontal),
        Enum("verticalOverflow", &Text::verticalOverflow, kVertical),
        Field("resizeTextForBestFit", &Text::resizeTextForBestFit),
        Field("resizeTextMinSize", &Text::resizeTextMinSize),
        Field("resizeTextMaxSize", &Text::resizeTextMaxSize),
        Field("outlineSize", &Text::outlineSize).NotNegative(),
        Field("outlineColor", &Text::outlineColor),
        AfterLoad<Text>([](Text& c, FieldReader& r) {
            // Compares the two fields with each other, so it has to wait until both are loaded:
            // min 20 with max 10 fails.
            if (c.resizeTextMinSize < 0 || c.resizeTextMaxSize < c.resizeTextMinSize)
                r.Fail("resizeTextMaxSize", "best-fit sizes must satisfy 0 <= min <= max");
        }),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(Text, "Text");

}  // namespace host::ui
