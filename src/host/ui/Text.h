// Text: a label drawn by the renderer from the fields below.
//
// The text is kept exactly as given; with supportRichText the renderer reads
// the tags <color=#rrggbb[aa]>, <b>, <i>, <size=n> and <rotate=deg> (and their
// closing forms). The renderer draws the text inside the rect with the font
// (a name; "UI" is the default UI font), ResolvedFontSize(), fontStyle,
// lineSpacing, alignment, the overflow modes and DrawColor().
// outlineSize > 0 (canvas units) draws the text first in outlineColor, offset
// that far in eight directions, under the text itself: the dark rim that keeps
// white labels readable over the world. Its alpha is multiplied by the text's.
//
// Measurement goes through one hook, Text::SetMeasurer, which the renderer
// sets to its font code. Until then ApproximateMeasure stands in: fixed
// per-character widths (CJK as wide as the font size), tags stripped, so
// layout works headless. preferredWidth is the unwrapped width;
// preferredHeight wraps at the rect width when horizontalOverflow is Wrap.
// Owned by its GameObject. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "host/ui/Graphic.h"

namespace host {
class FieldTable;
}

namespace host::ui {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextMeasureRequest {
    std::string_view text;
    std::string_view font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool richText = true;
    float wrapWidth = 0.0f;  // > 0: break lines at this width
};
// Width and height in canvas units of the laid-out text.
using TextMeasurer = std::function<glm::vec2(const TextMeasureRequest&)>;

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    const std::string& font() const { return m_font; }
    void SetFont(std::string font) { m_font = std::move(font); }
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size < 0 ? 0 : size; }

    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float outlineSize = 0.0f;
    glm::vec4 outlineColor{0.16f, 0.1f, 0.05f, 1.0f};

    float preferredWidth() const;
    float preferredHeight() const;
    // fontSize, or with best fit the largest size in [min, max] whose text fits the rect.
    int ResolvedFontSize() const;

    // Text draws no mesh of its own; the renderer lays out glyphs.
    void PopulateMesh(UIMesh& mesh) const override;
    static const FieldTable& Fields();

    static void SetMeasurer(TextMeasurer measurer);
    static bool hasMeasurer();
    static glm::vec2 Measure(const TextMeasureRequest& request);
    static glm::vec2 ApproximateMeasure(const TextMeasureRequest& request);
    // The text without the rich-text tags named above.
    static std::string StripRichText(std::string_view text);

private:
    TextMeasureRequest Request(int size, float wrapWidth) const;
    std::string m_text;
    std::string m_font = "UI";
    int m_fontSize = 14;
};

std::string_view TextAnchorName(TextAnchor a);

}  // namespace host::ui
