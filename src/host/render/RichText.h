// RichText: the small markup subset that labels understand.
//
//   <color=#rrggbb> or <color=#rrggbbaa> ... </color>   colour
//   <b> ... </b>                                          bold
//   <i> ... </i>                                          italic
//   <size=n> ... </size>                                  font size (label units)
//   <rotate=deg> ... </rotate>                            each character turned by deg
//                                                         (counter-clockwise), about its own centre
// Tags nest; a closing tag ends the innermost open tag of its kind. Anything
// that is not one of these tags (a lone '<', "<u>", a malformed value) is
// kept as text, so arbitrary strings show as written. Plain data; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace host {

struct TextStyle {
    float size = 28.0f;
    glm::vec4 color{1.0f};
    bool bold = false;
    bool italic = false;
    float rotation = 0.0f;  // degrees, counter-clockwise
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
};

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
// The text with every recognised tag removed.
std::string StripRichText(std::string_view text);

// Decodes UTF-8; invalid sequences become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace host
