// StringFormat: composite formatting and number parsing in the "en-US" culture.
#include "framework/core/StringFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace GameFrame::Text {

namespace {

// Turns values into text by composite formats and reads numbers back from text. FormatArgs walks
// the format string, splits each placeholder into index, alignment and format, and lets
// FormatArg::AppendTo write the argument. Numbers pass through Decimal, a digit string with a
// point position, so rounding works on decimal digits and not on binary fractions. AppendNumber
// then chooses default text, a letter format or a custom pattern, and Render lays out the digits.
// The parsers go the other way and set their output only on success.
const char* const kBadFormat = "Input string was not in a correct format.";
const char* const kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
const char* const kBadSpecifier = "Format specifier was invalid.";

// A non-negative decimal number: 0.d1d2d3... x 10^point. Zero has no digits.
struct Decimal {
    // The value 1234.5 is held as "12345" with point 4, and 0.05 as "5" with point -1.
    std::string digits;
    int point = 0;
};

Decimal FromUnsigned(uint64_t v) {
    Decimal d;
    if (v == 0) return d;
    // Trailing zeros are kept here, unlike in FromFloating: 1200 is "1200" with point 4. The D
    // format writes these digits directly and would lose the zeros otherwise.
    d.digits = std::to_string(v);
    d.point = static_cast<int>(d.digits.size());
    return d;
}

// Shortest digits that read back to the same value (magnitude only).
template <class F>
Decimal FromFloating(F v) {
    Decimal d;
    // The sign is dropped here, so callers take it from signbit, which also sees a negative zero.
    v = std::fabs(v);
    if (v == 0) return d;
    char buf[64];
    // Without a precision argument to_chars writes the shortest text that reads back to the same
    // value, such as "1.2345e+03" for 1234.5. Digits are collected up to the 'e'.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    int exp = 0;
    // from_chars accepts a minus but not a plus, so a plus after the 'e' has to be skipped.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp);
    // Scientific text has one digit before its point, while Decimal has none, hence the extra one:
    // exponent 3 becomes point 4.
    d.point = exp + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounds half away from zero to `frac` digits after the point.
void RoundTo(Decimal& d, int frac) {
    // The count of leading digits that stay. For 2.675 with two decimals it is 1 + 2 = 3, so the
    // last '5' is dropped and "267" is rounded up to "268".
    int keep = d.point + frac;
    if (keep >= static_cast<int>(d.digits.size())) return;
    // A negative keep means that at least one zero lies between the last kept place and the first
    // digit, so the value is below half and becomes zero: 0.004 to one decimal has keep -1.
    bool up = keep >= 0 && d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(std::max(keep, 0)));
    if (up) {
        // The carry runs left over nines. 9.99 to one decimal keeps "99", which turns into "00".
        int i = static_cast<int>(d.digits.size()) - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0)
            ++d.digits[static_cast<size_t>(i)];
        else {
            // The carry left the front, so a new leading 1 moves the point: "00" with point 1
            // becomes "100" with point 2, which is 10. This also covers keep 0, where 0.05 to one
            // decimal becomes 0.1.
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Restores the one form of zero, no digits and point 0, which Render relies on to leave out
    // the minus sign.
    if (d.digits.empty()) d.point = 0;
}

// Layout of a number: at least intMin digits before the point, and between fracMin and fracMax
// after it. The defaults give a whole number with at least one digit.
struct NumberPattern {
    std::string prefix, suffix;
    int intMin = 1;
    bool grouping = false;
    int fracMin = 0;
    int fracMax = 0;
};

std::string Render(bool negative, Decimal d, const NumberPattern& p) {
    // d is a copy, so rounding it does not change the caller's value.
    RoundTo(d, p.fracMax);
    std::string intPart;
    if (d.point > 0)
        for (int i = 0; i < d.point; ++i)
            intPart.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0');
    while (static_cast<int>(intPart.size()) < p.intMin) intPart.insert(intPart.begin(), '0');
    if (p.grouping && intPart.size() > 3) {
        std::string g;
        size_t lead = intPart.size() % 3;
        for (size_t i = 0; i < intPart.size(); ++i) {
            if (i > 0 && (i - lead) % 3 == 0) g.push_back(',');
            g.push_back(intPart[i]);
        }
        intPart = std::move(g);
    }
    std::string frac;
    for (int i = 0; i < p.fracMax; ++i) {
        // The index is negative for zeros between the point and the first digit. 0.05 has point
        // -1, so two decimals read indexes -1 and 0 and give "05".
        int idx = d.point + i;
        frac.push_back(
            idx >= 0 && idx < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(idx)] : '0');
    }
    while (static_cast<int>(frac.size()) > p.fracMin && frac.back() == '0') frac.pop_back();
    std::string out = p.prefix;
    // Tested after rounding, so -0.001 with two decimals gives "0.00" without a minus.
    if (negative && !d.digits.empty()) out.push_back('-');
    out += intPart;
    // No point is written when all optional decimals fell away: 3 with "0.##" gives "3".
    if (!frac.empty()) {
        out.push_back('.');
        out += frac;
    }
    out += p.suffix;
    return out;
}

// Quoted ('...' or "...") and escaped (\x) literals of a custom pattern.
void AppendLiteral(std::string& out, std::string_view s, size_t& i) {
    // Moves i forward by at least one character on each path that returns, which is what ends the
    // loops in ParseCustom.
    char c = s[i];
    if (c == '\'' || c == '"') {
        size_t end = s.find(c, i + 1);
        if (end == std::string_view::npos) throw FormatError(kBadFormat);
        out.append(s.substr(i + 1, end - i - 1));
        i = end + 1;
    } else if (c == '\\' && i + 1 < s.size()) {
        out.push_back(s[i + 1]);
        i += 2;
    } else {
        // Also reached by a backslash at the very end, which has nothing to escape and is written
        // as itself.
        out.push_back(c);
        ++i;
    }
}

bool IsPatternChar(char c) {
    return c == '0' || c == '#' || c == '.' || c == ',';
}

// Splits a pattern into literal prefix, one run of pattern characters and literal suffix. "0.#s"
// gives intMin 1, fracMin 0, fracMax 1 and suffix "s".
NumberPattern ParseCustom(std::string_view s) {
    NumberPattern p;
    // The struct's default of 1 would force a leading zero; with 0, the pattern ".00" writes 0.5
    // as ".50".
    p.intMin = 0;
    size_t i = 0;
    while (i < s.size() && !IsPatternChar(s[i])) AppendLiteral(p.prefix, s, i);
    bool afterPoint = false;
    for (; i < s.size() && IsPatternChar(s[i]); ++i) {
        char c = s[i];
        if (c == '.') {
            // A second point ends the number, so it and the text after it go to the suffix as
            // literals.
            if (afterPoint) break;
            afterPoint = true;
        } else if (c == ',') {
            if (!afterPoint) p.grouping = true;
        } else if (afterPoint) {
            ++p.fracMax;
            // The last '0' sets the minimum, so a '#' to its left counts as required too: "0.#0"
            // has fracMin 2.
            if (c == '0') p.fracMin = p.fracMax;
        } else if (c == '0') {
            ++p.intMin;
        }
    }
    while (i < s.size()) AppendLiteral(p.suffix, s, i);
    // A trailing group separator in .NET scales by 1000; not used here, keep it plain.
    return p;
}

// False means the text is to be read as a custom pattern. A leading letter commits to the standard
// form, so whatever follows must be a number from 0 to 99 or it throws: "F2" passes, "F2x" does
// not.
bool ParseStandard(std::string_view format, char& letter, int& precision, bool& hasPrecision) {
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
    letter = format[0];
    hasPrecision = format.size() > 1;
    precision = 0;
    if (hasPrecision) {
        auto r = std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        if (r.ec != std::errc() || r.ptr != format.data() + format.size() || precision < 0 || precision > 99)
            throw FormatError(kBadSpecifier);
    }
    return true;
}

std::string DefaultFloating(double v, bool isFloat) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // A float goes back to its own type first, because its shortest text differs from that of the
    // widened double: 0.1f gives "0.1" and not "0.10000000149011612".
    Decimal d = isFloat ? FromFloating(static_cast<float>(v)) : FromFloating(v);
    bool negative = std::signbit(v);
    if (d.digits.empty()) return negative ? "-0" : "0";
    int exp = d.point - 1;
    std::string out = negative ? "-" : "";
    // The limits keep 1e14 plain and turn 1e15 into "1E+15"; at the small end 0.00001 is still
    // plain.
    if (exp >= -5 && exp < 15) {
        NumberPattern p;
        // Just enough decimals for all digits, so Render rounds nothing off: 1234.5 has 5 digits
        // and point 4, hence one decimal.
        p.fracMax = std::max(0, static_cast<int>(d.digits.size()) - d.point);
        // The minus is already in out, so Render is told the value is not negative.
        out += Render(false, d, p);
        return out;
    }
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
        out.push_back('.');
        out.append(d.digits, 1);
    }
    out.push_back('E');
    out.push_back(exp < 0 ? '-' : '+');
    int a = std::abs(exp);
    // The exponent has at least two digits, as in "1.5E-07".
    if (a < 10) out.push_back('0');
    out += std::to_string(a);
    return out;
}

void AppendNumber(std::string& out, bool negative, const Decimal& d, bool integral, std::string_view format,
                  uint64_t rawBits, const std::string& defaultText) {
    // Must come first: ParseStandard returns false for an empty format, and an empty custom
    // pattern would write no digits.
    if (format.empty()) {
        out += defaultText;
        return;
    }
    char letter = 0;
    int precision = 0;
    bool hasPrecision = false;
    if (ParseStandard(format, letter, precision, hasPrecision)) {
        switch (letter) {
            case 'D':
            case 'd': {
                if (!integral) throw FormatError(kBadSpecifier);
                // Zero has no digits in Decimal, so its "0" is supplied here.
                std::string digits = d.digits.empty() ? "0" : d.digits;
                if (negative && !d.digits.empty()) out.push_back('-');
                // The precision counts digits without the sign: -42 with D5 gives "-00042".
                for (int i = static_cast<int>(digits.size()); i < precision; ++i) out.push_back('0');
                out += digits;
                return;
            }
            case 'X':
            case 'x': {
                if (!integral) throw FormatError(kBadSpecifier);
                char buf[32];
                auto r = std::to_chars(buf, buf + sizeof buf, rawBits, 16);
                std::string hex(buf, r.ptr);
                if (letter == 'X')
                    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                for (int i = static_cast<int>(hex.size()); i < precision; ++i) out.push_back('0');
                out += hex;
                return;
            }
            case 'F':
            case 'f':
            case 'N':
            case 'n': {
                NumberPattern p;
                p.fracMin = p.fracMax = hasPrecision ? precision : 2;
                p.grouping = letter == 'N' || letter == 'n';
                out += Render(negative, d, p);
                return;
            }
            case 'G':
            case 'g':
            case 'R':
            case 'r':
                // G and R are accepted only without a precision; "G3" breaks out to the throw
                // below, as unknown letters do.
                if (!hasPrecision) {
                    out += defaultText;
                    return;
                }
                break;
            default:
                break;
        }
        throw FormatError(kBadSpecifier);
    }
    out += Render(negative, d, ParseCustom(format));
}

}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (m_kind) {
        case Kind::Bool:
            out += m_int ? "True" : "False";
            return;
        case Kind::String:
            out += m_text;
            return;
        case Kind::Int: {
            bool negative = m_int < 0;
            // Negated as unsigned, because -m_int would overflow for the smallest int64_t.
            uint64_t mag = negative ? 0 - static_cast<uint64_t>(m_int) : static_cast<uint64_t>(m_int);
            AppendNumber(out, negative, FromUnsigned(mag), true, format, static_cast<uint64_t>(m_int),
                         std::to_string(m_int));
            return;
        }
        case Kind::UInt:
            AppendNumber(out, false, FromUnsigned(m_uint), true, format, m_uint, std::to_string(m_uint));
            return;
        case Kind::Float:
        case Kind::Double: {
            bool isFloat = m_kind == Kind::Float;
            std::string text = DefaultFloating(m_double, isFloat);
            // NaN and the infinities have no decimal digits, so they keep their default text
            // whatever the format is.
            if (format.empty() || !std::isfinite(m_double)) {
                out += text;
                return;
            }
            Decimal d = isFloat ? FromFloating(static_cast<float>(m_double)) : FromFloating(m_double);
            AppendNumber(out, std::signbit(m_double), d, false, format, 0, text);
            return;
        }
    }
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0;
    const size_t n = format.size();
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            // A single closing brace outside a placeholder is an error; as a literal it must be
            // doubled.
            throw FormatError(kBadFormat);
        }
        if (c != '{') {
            size_t next = format.find_first_of("{}", i);
            if (next == std::string_view::npos) next = n;
            out.append(format.substr(i, next - i));
            i = next;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // The first closing brace ends the placeholder, so a format can not contain one, not even
        // in quotes.
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) throw FormatError(kBadFormat);
        std::string_view item = format.substr(i + 1, close - i - 1);
        i = close + 1;
        std::string_view spec;
        // Split off before the comma is looked for. In "{0:#,##0}" the comma belongs to the
        // pattern and must not be taken for an alignment.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            auto r = std::from_chars(a.data(), a.data() + a.size(), alignment);
            // A width is padding to write: one of billions (a damaged text) would take gigabytes.
            constexpr int kMaxAlignment = 1'000'000;
            if (r.ec != std::errc() || r.ptr != a.data() + a.size() || alignment < -kMaxAlignment ||
                alignment > kMaxAlignment)
                throw FormatError(kBadFormat);
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        size_t index = 0;
        // Reading into an unsigned type rejects a minus sign, and leading blanks fail too;
        // trailing ones were removed above.
        auto r = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || r.ec != std::errc() || r.ptr != item.data() + item.size())
            throw FormatError(kBadFormat);
        if (index >= args.size()) throw FormatError(kBadIndex);
        if (alignment == 0) {
            args[index].AppendTo(out, spec);
        } else {
            // Written apart first, since its length decides the padding. 42 with alignment 5 gets
            // three blanks in front, with -5 three behind. The width is a minimum counted in
            // bytes; longer text is not cut.
            std::string piece;
            args[index].AppendTo(piece, spec);
            size_t width = static_cast<size_t>(std::abs(alignment));
            if (piece.size() < width && alignment > 0) out.append(width - piece.size(), ' ');
            out += piece;
            if (piece.size() < width && alignment < 0) out.append(width - piece.size(), ' ');
        }
    }
    return out;
}

std::string ToString(double v) {
    return DefaultFloating(v, false);
}
std::string ToString(float v) {
    // Widening to double is exact, and the flag makes DefaultFloating go back to float for the
    // shortest digits.
    return DefaultFloating(v, true);
}
std::string ToString(int64_t v) {
    return std::to_string(v);
}
std::string ToString(int32_t v) {
    return std::to_string(v);
}

namespace {
std::string_view Trim(std::string_view s) {
    // A fixed list of blanks, so the result does not depend on the C locale as isspace would.
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

template <class I>
bool ParseInteger(std::string_view text, I& out) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars takes no plus, so it was removed by hand. Without this test "+-5" would then
        // be read as -5.
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return false;
    }
    if (s.empty()) return false;
    I v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Overflow shows in ec, leftover text such as the "a" of "12a" in ptr. out is assigned only
    // after both are checked.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <class F>
bool ParseFloating(std::string_view text, F& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    std::string_view body = s;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // The words are compared before the character check below, which would reject their letters.
    if (EqualsNoCase(body, "Infinity") || body == "\xE2\x88\x9E") {
        out = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    if (EqualsNoCase(body, "NaN")) {
        // A sign in front of NaN is accepted and has no effect.
        out = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    // Digits, one point and an exponent only: no "inf", no hexadecimal.
    if (body.empty()) return false;
    for (char c : body)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E' && c != '+' &&
            c != '-')
            return false;
    // The sign is already gone, so this rejects a second one, as in "+-1", and a text that starts
    // with its exponent.
    if (!std::isdigit(static_cast<unsigned char>(body.front())) && body.front() != '.') return false;
    F v{};
    auto r = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
    // from_chars stops at the last valid part: "1e" is read as 1 with the "e" left over, and so
    // fails here.
    if (r.ptr != body.data() + body.size()) return false;
    // A text outside the type's range (our own writer never makes one) is no
    // number of that type: callers fall back to their default.
    if (r.ec != std::errc()) return false;
    out = negative ? -v : v;
    return true;
}
}  // namespace

bool TryParseInt32(std::string_view text, int32_t& out) {
    return ParseInteger(text, out);
}
bool TryParseInt64(std::string_view text, int64_t& out) {
    return ParseInteger(text, out);
}
bool TryParseFloat(std::string_view text, float& out) {
    return ParseFloating(text, out);
}
bool TryParseDouble(std::string_view text, double& out) {
    return ParseFloating(text, out);
}

bool TryParseBool(std::string_view text, bool& out) {
    std::string_view s = Trim(text);
    if (EqualsNoCase(s, "True")) {
        out = true;
        return true;
    }
    if (EqualsNoCase(s, "False")) {
        out = false;
        return true;
    }
    return false;
}

}  // namespace GameFrame::Text
