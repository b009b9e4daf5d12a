// RichText: tag parsing with a style stack per tag kind.
#include "host/render/RichText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace host {

namespace {
// Splits marked-up text into runs of one style each, strips the markup, and decodes UTF-8 into
// code points. Both tag-aware functions run the same scanner, Walk, which asks ReadTag at a '<'
// whether a recognised tag starts there and hands each stretch of plain text to a callback with
// the style in force. ReadTag only proposes a style; Walk keeps the current one and the stack that
// closing tags restore from. The decoder stands apart and knows nothing of tags.
enum class Kind { Color, Bold, Italic, Size, Rotate };

struct Tag {
    Kind kind;
    bool closing = false;
    TextStyle apply;  // the style change, for opening tags
    size_t length = 0;
};

// Succeeds only if the whole string is one finite number: "12px" stops short of the end and is
// refused. The leading '+' is stepped over by hand because from_chars does not accept one.
std::optional<float> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    float v = 0;
    const char* begin = s.data();
    if (*begin == '+') ++begin;
    auto [p, ec] = std::from_chars(begin, s.data() + s.size(), v);
    // "NaN" and "inf" read as numbers too, but no size or angle is one.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Accepts #rrggbb or #rrggbbaa, with or without surrounding double quotes. Each pair of hex digits
// fills one channel, so "#ff8000" gives 1, 128/255 and 0, and the alpha stays at its initial 1.
std::optional<glm::vec4> ParseColor(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    glm::vec4 c{1.0f};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s.data() + 1 + i, s.data() + 3 + i, v, 16);
        if (ec != std::errc() || p != s.data() + 3 + i) return std::nullopt;
        c[static_cast<int>(i / 2)] = static_cast<float>(v) / 255.0f;
    }
    return c;
}

// A recognised tag at the start of `s` (which begins with '<').
std::optional<Tag> ReadTag(std::string_view s, const TextStyle& current) {
    size_t end = s.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = s.substr(1, end - 1);
    Tag t;
    t.length = end + 1;
    t.apply = current;
    if (!body.empty() && body[0] == '/') {
        t.closing = true;
        body.remove_prefix(1);
        if (body == "color")
            t.kind = Kind::Color;
        else if (body == "b")
            t.kind = Kind::Bold;
        else if (body == "i")
            t.kind = Kind::Italic;
        else if (body == "size")
            t.kind = Kind::Size;
        else if (body == "rotate")
            t.kind = Kind::Rotate;
        else
            return std::nullopt;
        return t;
    }
    if (body == "b") {
        t.kind = Kind::Bold;
        t.apply.bold = true;
        return t;
    }
    if (body == "i") {
        t.kind = Kind::Italic;
        t.apply.italic = true;
        return t;
    }
    size_t eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view name = body.substr(0, eq), value = body.substr(eq + 1);
    if (name == "color") {
        auto c = ParseColor(value);
        if (!c) return std::nullopt;
        t.kind = Kind::Color;
        // Alphas multiply, so text under a faded base stays faded: #rrggbb keeps the current
        // alpha, and an alpha of 80 hex over 0.5 gives about 0.25.
        t.apply.color = glm::vec4(glm::vec3(*c), (*c).a * current.color.a);
        return t;
    }
    if (name == "size") {
        auto v = ParseNumber(value);
        if (!v || *v <= 0.0f) return std::nullopt;
        t.kind = Kind::Size;
        t.apply.size = *v;
        return t;
    }
    if (name == "rotate") {
        auto v = ParseNumber(value);
        if (!v) return std::nullopt;
        t.kind = Kind::Rotate;
        t.apply.rotation = *v;
        return t;
    }
    return std::nullopt;
}

template <class F>
void Walk(std::string_view text, const TextStyle& base, F&& emit) {
    // One stack of previous styles per kind, so "<b><color>..</b>" closes bold only.
    struct Saved {
        Kind kind;
        // The complete style before the tag, though closing restores just the one property of its
        // kind; tags opened in between keep their effect.
        TextStyle previous;
    };
    std::vector<Saved> stack;
    TextStyle style = base;
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) emit(pending, style);
        pending.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (auto tag = ReadTag(text.substr(i), style)) {
                if (!tag->closing) {
                    // The text gathered so far belongs to the old style, so it must go out before
                    // the style changes.
                    flush();
                    stack.push_back({tag->kind, style});
                    style = tag->apply;
                    i += tag->length;
                    continue;
                }
                // Closing: restore the property the innermost tag of this kind changed.
                for (size_t k = stack.size(); k-- > 0;) {
                    if (stack[k].kind != tag->kind) continue;
                    flush();
                    const TextStyle& prev = stack[k].previous;
                    switch (tag->kind) {
                        case Kind::Color:
                            style.color = prev.color;
                            break;
                        case Kind::Bold:
                            style.bold = prev.bold;
                            break;
                        case Kind::Italic:
                            style.italic = prev.italic;
                            break;
                        case Kind::Size:
                            style.size = prev.size;
                            break;
                        case Kind::Rotate:
                            style.rotation = prev.rotation;
                            break;
                    }
                    // Entries above this one stay. In "<b><color=#ff0000>x</b>y</color>" the
                    // colour entry was saved with bold on, but its closing tag restores only the
                    // colour, so bold does not come back. prev refers into the stack, so the erase
                    // has to follow the switch.
                    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(k));
                    i += tag->length;
                    goto next;
                }
                // A closing tag with nothing open is dropped quietly.
                i += tag->length;
                continue;
            }
        }
        pending += text[i++];
    next:;
    }
    flush();
}
}  // namespace

// Neighbouring pieces of equal style are merged, so "a<b></b>b" comes back as the single run "ab".
// Empty text, or text made of tags alone, gives no runs.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    Walk(text, base, [&](const std::string& s, const TextStyle& st) {
        if (!runs.empty() && runs.back().style == st)
            runs.back().text += s;
        else
            runs.push_back({s, st});
    });
    return runs;
}

// Which tags are recognised does not depend on the current style, so the default style removes
// exactly the tags ParseRichText would.
std::string StripRichText(std::string_view text) {
    std::string out;
    Walk(text, TextStyle{}, [&](const std::string& s, const TextStyle&) { out += s; });
    return out;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Covers a stray continuation byte, an impossible lead byte and a sequence cut off by the
        // end. Only one byte is skipped, so decoding resumes at the next: E2 82 at the end yields
        // two U+FFFD.
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool bad = false;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 0x2) {
                bad = true;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Also refuses surrogates and overlong forms: C0 80 would decode to 0, which fits in one
        // byte, so it becomes two U+FFFD.
        if (bad || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || (len == 2 && cp < 0x80) ||
            (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

}  // namespace host
