// BigNumber: text forms, rounding on the binary double, units and their errors.
#include "framework/core/BigNumber.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "host/core/Log.h"

using MathSelf::BigNumber;

namespace {

struct TextCase {
    double num;
    const char* text;
};

// Readable test names: "amount=text".
void PrintTo(const TextCase& c, std::ostream* os) {
    char buf[32];
    *os << std::string_view(buf, std::to_chars(buf, buf + sizeof buf, c.num).ptr) << '=' << c.text;
}

class BigNumberText : public ::testing::TestWithParam<TextCase> {};

TEST_P(BigNumberText, ToStringGivesUnitTextRoundedToEven) {
    const TextCase& c = GetParam();
    host::ScopedLogCapture log;
    EXPECT_EQ(BigNumber(c.num).ToString(), c.text);
    EXPECT_EQ(BigNumber(c.num).ToValue(true), c.text);
    EXPECT_EQ(BigNumber(c.num).ToValue(false), c.text);
    // The text form never reaches the unit errors, whatever the amount.
    EXPECT_TRUE(log->Records().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, BigNumberText,
    ::testing::Values(TextCase{0, "0"}, TextCase{999, "999"}, TextCase{12.346, "12.35"},
                      // Ties to even after scaling: 12.5 -> 12, and 12.345 scales to exactly 1234.5.
                      TextCase{0.125, "0.12"}, TextCase{0.375, "0.38"}, TextCase{12.345, "12.34"},
                      TextCase{0.005, "0"}, TextCase{1e-7, "0"}, TextCase{1000, "1K"},
                      TextCase{1234, "1.23K"}, TextCase{123456, "123.5K"},
                      // 100 is not above 100: two decimals allowed, trailing zeros dropped.
                      TextCase{100000, "100K"},
                      // Above 100 with a unit: one decimal, ties to even (1502.5 -> 1502).
                      TextCase{150250, "150.2K"},
                      // Below 1000 keeps its unit even when rounding carries it to 1000.
                      TextCase{999.999, "1000"}, TextCase{999999, "1000K"}, TextCase{1e6, "1M"},
                      TextCase{1e9, "1B"}, TextCase{1e12, "1T"}, TextCase{1e15, "1aa"},
                      TextCase{2.5e16, "25aa"}, TextCase{1e18, "1ab"}, TextCase{DBL_MAX, "179.8dt"},
                      // Negative amounts are never divided down.
                      TextCase{-5000, "-5000"}, TextCase{-12.345, "-12.34"}, TextCase{-1e20, "-1E+20"},
                      // A small negative amount rounds to zero and reads as plain 0, not -0.
                      TextCase{-0.001, "0"},
                      // No check on the amount: the unit loop stops at index 310 ("lt").
                      TextCase{std::numeric_limits<double>::infinity(), "Infinitylt"},
                      TextCase{-std::numeric_limits<double>::infinity(), "-Infinity"},
                      TextCase{std::numeric_limits<double>::quiet_NaN(), "NaN"}));

TEST(BigNumber, ToValueStartsFromTheGivenUnit) {
    const BigNumber n(7);
    EXPECT_EQ(n.ToValue(0, 123456), "7");  // index 0 reads num, not value
    EXPECT_EQ(n.ToValue(1, 999), "999K");
    EXPECT_EQ(n.ToValue(1, 1500), "1.5M");
    EXPECT_EQ(n.ToValue(4, 250.06), "250.1T");
}

TEST(BigNumber, ToValueWithAnIndexOutsideTheUnitsLogsAndStillFormats) {
    host::ScopedLogCapture log;
    EXPECT_EQ(BigNumber(0).ToValue(-1, 5), "5");
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "发送错误"));
    EXPECT_EQ(BigNumber(0).ToValue(700, 123.45), "123.4aaa");
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "数值超出范围"));
}

TEST(BigNumber, GetUnitNamesEveryIndex) {
    const struct {
        int index;
        const char* unit;
    } cases[] = {{0, ""},   {1, "K"},   {2, "M"},   {3, "B"},    {4, "T"},   {5, "aa"},
                 {6, "ab"}, {30, "az"}, {31, "ba"}, {102, "dt"}, {680, "zz"}};
    host::ScopedLogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(BigNumber::GetUnit(c.index), c.unit);
    }
    EXPECT_TRUE(log->Records().empty());
}

TEST(BigNumber, GetUnitOutOfRangeLogsTheError) {
    host::ScopedLogCapture log;
    EXPECT_EQ(BigNumber::GetUnit(-1), "");
    EXPECT_EQ(log->Count("发送错误"), 1u);
    EXPECT_EQ(BigNumber::GetUnit(681), "aaa");
    EXPECT_EQ(log->Count("数值超出范围"), 1u);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "数值超出范围"));
}

// The text divides by 1000 once per unit step, and every division rounds, so
// the result may differ from one division by 1000^k. Large amounts take a
// shortcut that must give the same text: compare with the plain step-by-step
// reference over random magnitudes, amounts built to land on rounding ties after
// the division, and amounts just off such ties.
TEST(BigNumber, LargeAmountsMatchStepByStepDivision) {
    auto reference = [](double v, double& rounded) {
        int32_t index = 0;
        while (v >= 1000 && index <= 309) {
            ++index;
            v /= 1000;
        }
        std::string unit = BigNumber::GetUnit(index);
        const double p = (!unit.empty() && v > 100) ? 10.0 : 100.0;
        rounded = std::nearbyint(v * p) / p;
        return unit;
    };
    std::mt19937_64 gen(20240601);
    std::uniform_real_distribution<double> exponent(3.0, 308.0);
    std::uniform_int_distribution<int> steps(1, 101);
    std::uniform_int_distribution<int> twoDecimals(100, 9999);
    std::uniform_int_distribution<int> oneDecimal(1001, 9999);
    for (int i = 0; i < 40000; ++i) {
        double v;
        switch (i % 4) {
            case 0:
                v = std::pow(10.0, exponent(gen));
                break;
            case 1:
                v = (twoDecimals(gen) + 0.5) / 100.0 * std::pow(1000.0, steps(gen));
                break;
            case 2:
                v = (oneDecimal(gen) + 0.5) / 10.0 * std::pow(1000.0, steps(gen));
                break;
            default:  // just off a tie, either side
                v = (twoDecimals(gen) + 0.5 + (i & 4 ? 1e-8 : -1e-8)) / 100.0 * std::pow(1000.0, steps(gen));
                break;
        }
        double expected = 0;
        const std::string unit = reference(v, expected);
        const std::string text = BigNumber(v).ToString();
        SCOPED_TRACE(::testing::Message() << std::hexfloat << v << " -> " << text);
        ASSERT_GE(text.size(), unit.size());
        ASSERT_EQ(text.substr(text.size() - unit.size()), unit);
        double shown = 0;
        const auto parsed = std::from_chars(text.data(), text.data() + text.size() - unit.size(), shown);
        ASSERT_EQ(parsed.ptr, text.data() + text.size() - unit.size());
        ASSERT_EQ(shown, expected);
    }
}

TEST(BigNumber, OperatorsAreDoubleArithmetic) {
    const BigNumber a(1500), b(500);
    EXPECT_EQ((a + b).num, 2000);
    EXPECT_EQ((a - b).num, 1000);
    EXPECT_EQ((a * b).num, 750000);
    EXPECT_EQ((a / b).num, 3);
    EXPECT_EQ((BigNumber(0.1) + BigNumber(0.2)).num, 0.1 + 0.2);
    EXPECT_TRUE(std::isinf((a / BigNumber(0)).num));
    EXPECT_EQ((a + b).ToString(), "2K");
}

TEST(BigNumber, TryParseReadsItsOwnTextsBack) {
    const std::pair<double, double> read[] = {{20, 20},         {1230, 1230}, {1e6, 1e6},      {25e15, 25e15},
                                              {3.5e18, 3.5e18}, {0.5, 0.5},   {999999, 999999}};
    for (auto [value, expected] : read) {
        const std::string text = BigNumber(value).ToString();
        SCOPED_TRACE(text);
        double got = -1;
        ASSERT_TRUE(BigNumber::TryParse(text, got));
        EXPECT_NEAR(got, expected, expected * 1e-3);
    }
    // The last three (found by fuzzing) hold amounts beyond a double.
    for (const char* bad : {"", "Max", "K", "1.2Q", "1,2K", "x1.2", "12 K", "999.9zz", "1e308K", "1e999"}) {
        SCOPED_TRACE(bad);
        double got = -1;
        EXPECT_FALSE(BigNumber::TryParse(bad, got));
        EXPECT_EQ(got, -1);
    }
}

}  // namespace
