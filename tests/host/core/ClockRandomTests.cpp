// Clock date and tick conversions, the fake clock, and Random's ranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "host/core/Clock.h"
#include "host/core/Random.h"

namespace {

using host::DateTime;

// Checks calendar conversion, the replaceable clock and the random generator, mostly by running
// tables of cases. Time is a count of 100 ns ticks from the start of year 1, and local time is UTC
// plus an offset. The clock and the generator are reached through static calls and so are shared
// by the whole process: a fake clock is therefore held in a scope that puts the system clock back,
// and the sequence and range tests seed the generator first.
struct DateCase {
    DateTime date;
    int64_t ticks;
    int dayOfWeek;  // 0 Sunday
};

TEST(Clock, DatesAndTicksConvertBothWays) {
    // The rows sit where calendar rules bite: 1900 has no leap day but 2000 does, and the first
    // and last years are included. For 1970, 719,162 days of 864,000,000,000 ticks give
    // 621,355,968,000,000,000.
    const DateCase table[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0, 1},
        {{1900, 3, 1, 0, 0, 0, 0}, 599317056000000000, 4},
        {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000, 4},
        {{2000, 2, 29, 23, 59, 59, 999}, 630874655999990000, 2},
        {{2024, 2, 29, 12, 34, 56, 789}, 638448068967890000, 4},
        {{2026, 1, 1, 12, 0, 0, 0}, 639028656000000000, 4},
        {{9999, 12, 31, 23, 59, 59, 999}, 3155378975999990000, 5},
    };
    for (const DateCase& c : table) {
        SCOPED_TRACE(::testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        EXPECT_EQ(host::TicksFromDateTime(c.date), c.ticks);
        EXPECT_EQ(host::DateTimeFromTicks(c.ticks), c.date);
        EXPECT_EQ(host::DayOfWeek(c.ticks), c.dayOfWeek);
        // The day number ignores the time of day: 23:59:59.999 must give the same number as
        // midnight of that date.
        EXPECT_EQ(host::DayNumber(c.ticks),
                  host::DayNumber(host::TicksFromDateTime({c.date.year, c.date.month, c.date.day})));
    }
}

TEST(Clock, FakeClockMovesOnlyWhenTold) {
    host::ScopedFakeClock fake(host::TicksFromDateTime({2026, 3, 1, 8, 0, 0}));
    const int64_t start = host::Clock::UtcNowTicks();
    EXPECT_EQ(host::Clock::UtcNowTicks(), start);
    fake->AdvanceSeconds(90.5);
    // A second is 10,000,000 ticks, so 90.5 seconds make 905,000,000.
    EXPECT_EQ(host::Clock::UtcNowTicks() - start, 905'000'000);

    // UTC stands at 08:01:30 after the advance, so an offset of two hours makes the local hour 10.
    fake->SetOffsetTicks(2 * 3600 * host::TicksPerSecond);
    EXPECT_EQ(host::DateTimeFromTicks(host::Clock::LocalNowTicks()).hour, 10);
    // Sets the clock by local time while the offset stays at two hours, so UTC must read 21:59:59.
    fake->SetLocal({2026, 12, 31, 23, 59, 59});
    EXPECT_EQ(host::DateTimeFromTicks(host::Clock::UtcNowTicks()), (DateTime{2026, 12, 31, 21, 59, 59}));
}

// The fake lives only inside the inner braces. If leaving them did not restore the system clock,
// the reading would still be close to year 1.
TEST(Clock, SystemClockIsBackAfterTheFake) {
    { host::ScopedFakeClock fake(0); }
    // Any date after this code was written.
    EXPECT_GT(host::Clock::UtcNowTicks(), host::TicksFromDateTime({2025, 1, 1}));
}

TEST(Random, ASeedRepeatsItsSequence) {
    host::Random::Seed(42);
    std::vector<uint64_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(host::Random::Next());
    host::Random::Seed(43);
    const uint64_t other = host::Random::Next();
    // Seeding again must discard the state left by seed 43 and start the sequence from its first
    // value.
    host::Random::Seed(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(host::Random::Next(), first[static_cast<size_t>(i)]);
    EXPECT_NE(other, first[0]);
    // Eight numbers have been drawn since the last Seed, so this also shows that drawing does not
    // change the reported seed.
    EXPECT_EQ(host::Random::CurrentSeed(), 42u);
}

TEST(Random, IntegerRangesExcludeTheTopAndReachBothEnds) {
    struct Case {
        int32_t min, max;
    };
    const Case table[] = {{0, 1},
                          {-5, 5},
                          {0, 3},
                          {100, 107},
                          {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}};
    host::Random::Seed(7);
    for (const Case& c : table) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
        bool low = false, high = false;
        for (int i = 0; i < 20000; ++i) {
            int32_t v = host::Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            low = low || v == c.min;
            high = high || v == c.max - 1;
        }
        // The difference is taken in 64 bits because the full int32 range would overflow 32. Both
        // ends are expected only in narrow ranges, where 20000 draws are practically sure to hit
        // them. In [0, 1) the single value 0 counts as both ends.
        if (static_cast<int64_t>(c.max) - c.min <= 16) {
            EXPECT_TRUE(low && high);
        }
    }
    EXPECT_EQ(host::Random::Range(3, 3), 3) << "empty range";
    EXPECT_EQ(host::Random::Range(5, 2), 5) << "reversed range";
}

TEST(Random, FloatRangesStayInsideBothEnds) {
    host::Random::Seed(9);
    struct Case {
        float min, max;
    };
    const Case table[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {10.0f, 10.5f}, {1e6f, 1e6f + 1.0f}};
    for (const Case& c : table) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
        // Each starts at the opposite end, so the first draw replaces both.
        float lo = c.max, hi = c.min;
        for (int i = 0; i < 20000; ++i) {
            float v = host::Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            // The top is allowed here, unlike in the integer ranges.
            ASSERT_LE(v, c.max);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Spread over the range, not stuck at one end.
        EXPECT_LE(lo, c.min + (c.max - c.min) * 0.01f);
        // In the last row floats are 1/16 apart, so the margin of 0.01 is rounded away and the
        // draws must hit both ends exactly.
        EXPECT_GE(hi, c.max - (c.max - c.min) * 0.01f);
    }
    EXPECT_EQ(host::Random::Range(4.0f, 4.0f), 4.0f);
    for (int i = 0; i < 1000; ++i) {
        float v = host::Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

}  // namespace

// Ticks hold the whole calendar: dates past 2262 (where a 64-bit nanosecond count since 1970 ends) read
// right.
TEST(ClockTicks, DatesPast2262AndTheLastTickOfTheCalendar) {
    const host::DateTime late{2300, 6, 1, 12, 30, 15, 0};
    EXPECT_EQ(host::DateTimeFromTicks(host::TicksFromDateTime(late)), late);
    EXPECT_EQ(host::DateTimeFromTicks(host::kMaxTicks), (host::DateTime{9999, 12, 31, 23, 59, 59, 999}));
    // DateTime stops at milliseconds. Dividing by 10,000 ticks per millisecond leaves out any
    // finer remainder in the last tick.
    EXPECT_EQ(host::TicksFromDateTime({9999, 12, 31, 23, 59, 59, 999}) / 10'000, host::kMaxTicks / 10'000);
    // Asks a SystemClock directly and not through Clock, so the reading does not depend on which
    // clock is installed.
    const int64_t now = host::SystemClock{}.UtcNowTicks();
    EXPECT_GT(now, host::TicksFromDateTime({2020, 1, 1, 0, 0, 0, 0}));
    EXPECT_LT(now, host::kMaxTicks);
}
