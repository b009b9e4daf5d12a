// ComTool: section lookups, random numbers with exclusions, box cells.
#include "framework/components/utility/ComTool.h"

#include <array>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include "host/core/Log.h"
#include "host/core/Random.h"

namespace {

// Checks the pure helpers of ComTool with fixed inputs: mapping a value to a section, drawing
// random numbers around exclusions, and placing indexed cells in a box. The random tests seed the
// generator first, so a run repeats, and they compare frequencies within a tolerance. Bad input is
// expected to give a log entry and a zero value, not an exception.
TEST(ComToolSection, ValueFallsInTheSectionBelowTheNextThreshold) {
    const std::vector<float> sections{0, 10, 20};
    const std::vector<int32_t> values{5, 7};
    // There is one threshold more than there are values. 15 lies between 10 and 20 and gives 7; a
    // threshold belongs to the section it opens, so 10 gives 7 and 9.99 still 5. Values outside
    // the range take the nearest section: -3 gives 5, 25 gives 7.
    const struct {
        float value;
        int32_t expected;
    } cases[] = {{15, 7}, {25, 7}, {-3, 5}, {0, 5}, {9.99f, 5}, {10, 7}, {20, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ComTool::GetSectionValue(sections, values, c.value), c.expected);
    }
}

TEST(ComToolSection, WorksWithObjectReferences) {
    std::string low = "low", high = "high";
    const std::vector<int32_t> sections{1, 3, 6};
    const std::vector<std::string*> values{&low, &high};
    EXPECT_EQ(ComTool::GetSectionValue(sections, values, 2), &low);
    EXPECT_EQ(ComTool::GetSectionValue(sections, values, 9), &high);
}

TEST(ComToolSection, MismatchedLengthsLogAndYieldTheZeroValue) {
    testsupport::ExpectErrorLog("sectionValues is empty");
    host::ScopedLogCapture log;
    // Three thresholds need two values, but there is one: 3 != 1 + 1.
    EXPECT_EQ(ComTool::GetSectionValue(std::vector<float>{0, 10, 20}, std::vector<int32_t>{5}, 15.0f), 0);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "sections length:3 != sectionValues length:1+1"));
    // The lengths agree here (1 = 0 + 1), yet there is no value to return, so the result is a null
    // pointer.
    EXPECT_EQ(ComTool::GetSectionValue(std::vector<float>{0}, std::vector<std::string*>{}, 1.0f), nullptr);
    EXPECT_EQ(ComTool::GetSectionValue(std::vector<float>{}, std::vector<int32_t>{}, 1.0f), 0);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "sections length:0 != sectionValues length:0+1"));
}

TEST(ComToolRandom, IntegerSkipsExclusionsUniformly) {
    host::Random::Seed(42);
    std::map<int32_t, int> counts;
    constexpr int kDraws = 30000;
    // Both bounds can be drawn, which leaves 1, 3 and 5, each expected in a third of the draws.
    for (int i = 0; i < kDraws; ++i) ++counts[ComTool::GetRandomValue(1, 5, {2, 4})];
    ASSERT_EQ(counts.size(), 3u);
    for (int32_t v : {1, 3, 5}) {
        SCOPED_TRACE(v);
        EXPECT_NEAR(counts[v] / double(kDraws), 1.0 / 3.0, 0.02);
    }
}

TEST(ComToolRandom, ListExclusionsAreSortedInPlaceArrayOnesAreNot) {
    host::Random::Seed(7);
    std::vector<int32_t> list{9, 2, 5};
    for (int i = 0; i < 200; ++i) {
        const int32_t v = ComTool::GetRandomValue(0, 9, list);
        EXPECT_TRUE(v >= 0 && v <= 9 && v != 2 && v != 5 && v != 9) << v;
    }
    // The vector overload sorts the caller's own list, so code that relies on its order must pass
    // a copy or a const span.
    EXPECT_EQ(list, (std::vector<int32_t>{2, 5, 9}));

    const std::array<int32_t, 3> array{9, 2, 5};
    for (int i = 0; i < 200; ++i) {
        const int32_t v = ComTool::GetRandomValue(0, 9, std::span<const int32_t>(array));
        EXPECT_TRUE(v >= 0 && v <= 9 && v != 2 && v != 5 && v != 9) << v;
    }
    EXPECT_EQ(array, (std::array<int32_t, 3>{9, 2, 5}));
}

TEST(ComToolRandom, FloatSkipsExcludedIntervals) {
    host::Random::Seed(3);
    // Allowed: [0, 2], [4, 6], [7, 10] = 7 units; the trailing 8.5 is ignored.
    const std::vector<float> exclusions{2, 4, 6, 7, 8.5f};
    int inLast = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = ComTool::GetRandomValue(0.0f, 10.0f, exclusions);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 10.0f);
        ASSERT_FALSE(v > 2.0f && v < 4.0f) << v;
        ASSERT_FALSE(v > 6.0f && v < 7.0f) << v;
        // Draws are spread over the allowed length, so the last stretch gets 3 of 7 units.
        if (v > 7.0f) ++inLast;
    }
    EXPECT_NEAR(inLast / double(kDraws), 3.0 / 7.0, 0.02);
}

TEST(ComToolBox, CellsFillRowsThenLayers) {
    // With 8 x 8 cells a layer holds 64. Index 200 = 3 * 64 + 8 is layer 3, row 1, column 0;
    // columns run along x, rows along z and layers along y.
    const struct {
        int32_t index;
        glm::vec3 expected;
    } cases[] = {
        {0, {0, 0, 0}},
        {7, {7 * 1.9f, 0, 0}},
        {9, {1.9f, 0, 1.9f}},
        {63, {7 * 1.9f, 0, 7 * 1.9f}},
        {64, {0, 0.4f, 0}},
        {70, {6 * 1.9f, 0.4f, 0}},
        {200, {0, 3 * 0.4f, 1 * 1.9f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const glm::vec3 p = ComTool::GetNodeInBox(c.index, 8, 8, 1.9f, 1.9f, 0.4f);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, c.expected.z);
    }
    // Rows and columns differ: 3 per row, 2 rows per layer.
    const glm::vec3 p = ComTool::GetNodeInBox(10, 3, 2, 1, 2, 5);
    EXPECT_EQ(p, glm::vec3(1, 5, 2));
}

TEST(ComToolBox, BoxWithoutCellsLogsAndYieldsTheOrigin) {
    host::ScopedLogCapture log;
    // Zero columns leave no cell to divide the index by, so the origin is returned.
    EXPECT_EQ(ComTool::GetNodeInBox(5, 0, 8, 1, 1, 1), glm::vec3(0));
    EXPECT_EQ(log->Count("GetNodeInBox: box of 0 x 8 has no cells"), 1u);
}

}  // namespace
