/*
 * Pins down the text that Text::Format and Text::ToString produce and the input that the TryParse
 * functions accept. The checks are tables of cases, each run under a trace that names the failing
 * entry. Formatting and parsing are tied together by a round trip: the shortest text of a number
 * must read back as exactly the same value. Bad format strings throw FormatError, while unparsable
 * input is reported through a false result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "framework/core/StringFormat.h"

using namespace GameFrame;

namespace {
// The gap between 0 and 3 shows that names go by value and not by position. A value without a
// name, such as 7, is written as its number.
enum class Fruit { Apple = 0, Pear = 3 };
GAMEFRAME_ENUM_NAMES(Fruit, Apple, Pear)

struct Named {
    // A type with its own ToString can be passed to Format directly.
    std::string ToString() const { return "named"; }
};
}  // namespace

TEST(StringFormat, WritesEachArgumentKindAsTheCultureDoes) {
    struct Case {
        std::string expected;
        // The cases pass different argument types, so each call is wrapped in a function that
        // returns a string and runs inside the loop, under its own trace.
        std::function<std::string()> make;
    };
    // Rounding works on the decimal digits, with halves going away from zero: 2.5 gives 3 and -2.5
    // gives -3. The double 2.675 is stored slightly below that value, yet F2 must give 2.68. A
    // result that rounds to zero loses its sign, so -0.001 gives 0.00. Rounding comes before
    // grouping, so 999.6 becomes 1,000. In D4 the sign is not counted among the digits, so -42
    // gives -0042, and longer numbers are not cut.
    const Case cases[] = {
        {"World 1 of 3", [] { return Text::Format("World {0} of {1}", 1, 3); }},
        {"Gold_1_2", [] { return Text::Format("Gold_{0}_{1}", 1, 2); }},
        {"0001", [] { return Text::Format("{0:D4}", 1); }},
        {"-0042", [] { return Text::Format("{0:D4}", -42); }},
        {"12345", [] { return Text::Format("{0:D4}", 12345); }},
        {"1.50", [] { return Text::Format("{0:.00}", 1.5); }},
        {".50", [] { return Text::Format("{0:.00}", 0.5); }},
        {"0.50", [] { return Text::Format("{0:0.00}", 0.5f); }},
        {"2.68", [] { return Text::Format("{0:F2}", 2.675); }},
        {"3", [] { return Text::Format("{0:F0}", 2.5); }},
        {"-3", [] { return Text::Format("{0:F0}", -2.5); }},
        {"0.00", [] { return Text::Format("{0:F2}", -0.001); }},
        {"1,234,567.89", [] { return Text::Format("{0:N2}", 1234567.891); }},
        {"1,000", [] { return Text::Format("{0:#,##0}", 999.6); }},
        {"3.5s", [] { return Text::Format("{0:0.#s}", 3.5); }},
        {"4s", [] { return Text::Format("{0:0.#s}", 4.0); }},
        {"12.00", [] { return Text::Format("{0:F}", 12); }},
        {"0.1", [] { return Text::Format("{0}", 0.1); }},
        {"0.1", [] { return Text::Format("{0}", 0.1f); }},
        {"1234.5", [] { return Text::Format("{0}", 1234.5); }},
        {"16777216", [] { return Text::Format("{0}", 16777216.0f); }},
        {"100000000000000", [] { return Text::Format("{0}", 1e14); }},
        {"1E+15", [] { return Text::Format("{0}", 1e15); }},
        {"1.5E-07", [] { return Text::Format("{0}", 1.5e-7); }},
        {"0.0001", [] { return Text::Format("{0}", 0.0001); }},
        {"-2.25", [] { return Text::Format("{0}", -2.25); }},
        {"NaN Infinity",
         [] { return Text::Format("{0} {1}", std::nan(""), std::numeric_limits<double>::infinity()); }},
        {"True False", [] { return Text::Format("{0} {1}", true, false); }},
        {"Pear 7", [] { return Text::Format("{0} {1}", Fruit::Pear, static_cast<Fruit>(7)); }},
        {"named", [] { return Text::Format("{0}", Named{}); }},
        {"{0} is 5", [] { return Text::Format("{{0}} is {0}", 5); }},
        {"[   7|7   ]", [] { return Text::Format("[{0,4}|{0,-4}]", 7); }},
        {"ff 00FF", [] { return Text::Format("{0:x} {0:X4}", 255); }},
        {"9223372036854775807", [] { return Text::Format("{0}", std::numeric_limits<int64_t>::max()); }},
        {"-9223372036854775808", [] { return Text::Format("{0:D}", std::numeric_limits<int64_t>::min()); }},
        {"a{b", [] { return Text::Format("a{{b"); }},
        {"<color=#888888>x</color>",
         [] { return Text::Format("<color=#888888>{0}</color>", std::string("x")); }},
    };
    // Without a format, doubles switch to exponent form at 1e15, while 1e14 and 0.0001 are still
    // written out. A float uses its own shortest digits: 0.1f gives 0.1, not the longer text it
    // would have after widening to double. A positive width pads on the left and a negative one on
    // the right.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.make(), c.expected);
    }
}

TEST(StringFormat, ShortestTextReadsBackToTheSameValue) {
    // Includes both ends of the range: 5e-324 is the smallest positive double and
    // 1.7976931348623157e308 the largest finite one.
    const double doubles[] = {0.1, 1.0 / 3.0, 1234.5, 123456789.123456789, 5e-324, 1.7976931348623157e308,
                              -0.3};
    for (double v : doubles) {
        double back = 0;
        ASSERT_TRUE(Text::TryParseDouble(Text::ToString(v), back)) << Text::ToString(v);
        // Exact comparison is intended, since one lost digit would already give a neighbouring
        // value.
        EXPECT_EQ(back, v) << Text::ToString(v);
    }
    // Floats are parsed back as floats, because their shortest text only has to identify a value
    // among floats. The last entry is the largest finite float.
    const float floats[] = {0.1f, 1.0f / 3.0f, 259200.03f, 3.4028235e38f};
    for (float v : floats) {
        float back = 0;
        ASSERT_TRUE(Text::TryParseFloat(Text::ToString(v), back)) << Text::ToString(v);
        EXPECT_EQ(back, v) << Text::ToString(v);
    }
}

TEST(StringFormat, BadFormatsThrow) {
    // A negative precision used to read past an empty text; a width of billions (found by fuzzing)
    // asked for gigabytes of padding.
    const char* formats[] = {"{1}",
                             "{0",
                             "}",
                             "{x}",
                             "{0:Q}",
                             "{0:D2.5}",
                             "{0:F-4}",
                             "{0:D-1}",
                             "{0:N-99}",
                             "{0,2147483647}",
                             "{0,-2147483648}",
                             "{0,1000001}"};
    for (const char* f : formats) {
        SCOPED_TRACE(f);
        EXPECT_THROW(Text::Format(f, 1.5), Text::FormatError);
    }
    // The format itself is valid, but D takes integers only, so the same text that works for 1 is
    // refused for 1.5.
    EXPECT_THROW(Text::Format("{0:D4}", 1.5), Text::FormatError);
    try {
        Text::Format("{1}", 1);
        FAIL();
    } catch (const Text::FormatError& e) {
        EXPECT_STREQ(e.what(),
                     "Index (zero based) must be greater than or equal to zero and less than the size of the "
                     "argument list.");
    }
}

TEST(StringFormat, ParsesWholeTextsOnly) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    };
    // Surrounding spaces and a single sign are accepted, but the rest must be digits up to the
    // end. 9223372036854775808 is one above the largest int64_t and has to fail instead of
    // wrapping round.
    const Case longs[] = {{"42", true, 42},
                          {" -7 ", true, -7},
                          {"+9", true, 9},
                          {"9223372036854775807", true, std::numeric_limits<int64_t>::max()},
                          {"9223372036854775808", false, 0},
                          {"1.5", false, 0},
                          {"", false, 0},
                          {"12abc", false, 0},
                          {"+-1", false, 0}};
    for (const Case& c : longs) {
        SCOPED_TRACE(c.text);
        int64_t v = -1;
        EXPECT_EQ(Text::TryParseInt64(c.text, v), c.ok);
        // The output is compared on success only, so the table does not fix what a failed parse
        // leaves in it.
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
    struct DCase {
        const char* text;
        bool ok;
        double value;
    };
    // 1E+15 is the form Format writes, so it must be readable. A decimal comma is refused, and so
    // are inf and 0x10, which the C library's strtod would take.
    const DCase doubles[] = {{"1234.5", true, 1234.5}, {"1E+15", true, 1e15}, {" .5", true, 0.5},
                             {"-0.25", true, -0.25},   {"1,5", false, 0},     {"inf", false, 0},
                             {"0x10", false, 0},       {"abc", false, 0},     {"", false, 0}};
    for (const DCase& c : doubles) {
        SCOPED_TRACE(c.text);
        double v = -1;
        EXPECT_EQ(Text::TryParseDouble(c.text, v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
    double inf = 0;
    // Infinity is accepted in the spelling that Format writes, unlike the short form inf above.
    EXPECT_TRUE(Text::TryParseDouble("-Infinity", inf));
    EXPECT_EQ(inf, -std::numeric_limits<double>::infinity());
    bool b = false;
    EXPECT_TRUE(Text::TryParseBool(" true", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(Text::TryParseBool("1", b));
}
