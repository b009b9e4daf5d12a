// The play-time tracker: first run, minute events, the ten-minute and day counters.
#include <gtest/gtest.h>

#include "sdk/BundleFixture.h"
#include "sdk/PXSDKTime.h"

namespace bundle_test {
namespace {

// Runs the play-time tracker on its own, without the bootstrap, and checks its counters, its saved
// values and the events it sends. Tracker makes the component and lets it start in a frame of zero
// length, so no play time is lost before a test begins counting. The store outlives an engine
// while the recorded events do not. A later run is therefore played by calling MakeEngine, moving
// the clock and making a new tracker, in that order.
class PlayTimeTest : public BundleTest {
protected:
    PXSDKTime* Tracker() {
        host::GameObject* o = engine->scene().CreateGameObject("PXSDKTime");
        PXSDKTime* t = o->AddComponent<PXSDKTime>();
        Step(1, 0.0);  // Start runs before the first frame's updates
        return t;
    }
    // Plays whole minutes at 0.25 s a frame.
    void PlayMinutes(int minutes) { Step(minutes * 240); }
};

TEST_F(PlayTimeTest, FirstRunSendsTheMinuteEventsWithZeroAndSavesTheCounters) {
    PXSDKTime* t = Tracker();
    EXPECT_EQ(Design(), (std::vector<std::string>{"minutes_thousand:0", "minutes:0"}));
    EXPECT_EQ(t->CountMinutes(), 0);
    // The ten-minute count starts at -1 so that the first full ten minutes bring it to 0.
    EXPECT_EQ(t->Count10Minutes(), -1);
    EXPECT_EQ(t->CountDayKey(), 0);
    // The fallback -5 is a value no test expects, so a missing key cannot pass for a saved 0.
    EXPECT_EQ(store->GetInt("PXSDK_COUNT_MINUTE_KEY", -5), 0);
    // The clock stands at 9:30 but midnight is saved, so later differences are counted in calendar
    // days.
    EXPECT_EQ(store->GetString("PXSDK_FIRST_TIME_KEY"), "3/10/2026 12:00:00 AM");
    EXPECT_EQ(store->GetInt("PXSDK_COUNT_DAY_KEY", -5), 0);
    // This counter is not written before the first tenth minute.
    EXPECT_FALSE(store->HasKey("COUNT_TEN_MINUTE_KEY"));
}

TEST_F(PlayTimeTest, EveryMinuteOfPlayCountsAndEveryTenthGoesToAttribution) {
    PXSDKTime* t = Tracker();
    // 239 frames are 59.75 s, which must not count as a minute yet.
    Step(239);
    EXPECT_EQ(t->CountMinutes(), 0);
    Step(1);
    EXPECT_EQ(t->CountMinutes(), 1);
    EXPECT_EQ(CountDesign("minutes_thousand:1"), 1u);
    EXPECT_EQ(CountDesign("minutes:1"), 1u);
    PlayMinutes(9);
    EXPECT_EQ(t->CountMinutes(), 10);
    EXPECT_EQ(t->Count10Minutes(), 0);  // from -1 on a first install
    EXPECT_EQ(store->GetInt("COUNT_TEN_MINUTE_KEY", -5), 0);
    EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"minutes_10"}));
    // This brings the total to 50 minutes. The "minutes" event ends with 49, while
    // "minutes_thousand" goes on.
    PlayMinutes(40);
    EXPECT_EQ(CountDesign("minutes:49"), 1u);
    EXPECT_EQ(CountDesign("minutes:50"), 0u);
    EXPECT_EQ(CountDesign("minutes_thousand:50"), 1u);
    // One event each at 10, 20, 30, 40 and 50 minutes.
    EXPECT_EQ(AttributionEvents().size(), 5u);
}

TEST_F(PlayTimeTest, LaterDaysCountDaysSinceTheFirstRunAndSendNoMinutesEvent) {
    Tracker();
    MakeEngine();
    // The clock moves before the tracker is made, because the day count is worked out when it
    // starts.
    clock->AdvanceSeconds(3 * 86400.0);
    PXSDKTime* t = Tracker();
    EXPECT_EQ(t->CountDayKey(), 3);
    EXPECT_EQ(store->GetInt("PXSDK_COUNT_DAY_KEY", -5), 3);
    PlayMinutes(1);
    EXPECT_EQ(CountDesign("minutes_thousand:1"), 1u);
    // The "minutes" event belongs to the first day, so on day 3 only "minutes_thousand" is sent.
    EXPECT_EQ(CountDesign("minutes:1"), 0u);
}

TEST_F(PlayTimeTest, MinuteEventsStopAtThreeHundredMinutesOverTheDevicesLifetime) {
    // Three more minutes give 299, 300 and 301. Only 299 lies below the limit of 300 and is sent,
    // while minute 300 still raises the ten-minute count from 29 to 30.
    store->SetInt("PXSDK_COUNT_MINUTE_KEY", 298);
    store->SetInt("COUNT_TEN_MINUTE_KEY", 29);
    store->SetString("PXSDK_FIRST_TIME_KEY", "3/1/2026 12:00:00 AM");
    PXSDKTime* t = Tracker();
    EXPECT_EQ(t->CountDayKey(), 9);
    // A device with saved counters sends nothing at the start, unlike a first run with its zero
    // events.
    EXPECT_TRUE(Design().empty());
    PlayMinutes(3);
    EXPECT_EQ(t->CountMinutes(), 301);
    EXPECT_EQ(Design(), (std::vector<std::string>{"minutes_thousand:299"}));
    EXPECT_EQ(t->Count10Minutes(), 30);  // the tenth minutes go on counting
    EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"minutes_10"}));
}

TEST_F(PlayTimeTest, ADamagedFirstRunDateCountsFromToday) {
    // A saved minute count goes with the date, as on a device that has been played before.
    store->SetInt("PXSDK_COUNT_MINUTE_KEY", 7);
    store->SetString("PXSDK_FIRST_TIME_KEY", "yesterday-ish");
    PXSDKTime* t = Tracker();
    EXPECT_EQ(t->CountDayKey(), 0);
    EXPECT_TRUE(
        log->Contains(host::LogLevel::Warning,
                      "PXSDK_FIRST_TIME_KEY holds \"yesterday-ish\", which is not a date; the play-time "
                      "tracker counts from today"));
}

// Stored values at the limits and a moved clock: no overflow, no negative day, no day count left behind.
TEST_F(PlayTimeTest, CountersAtTheirLimitsAndAMovedClockStayInRange) {
    // One below the limit: the first of the three minutes reaches INT32_MAX and the other two must
    // leave it there instead of wrapping to a negative number.
    store->SetInt("PXSDK_COUNT_MINUTE_KEY", INT32_MAX - 1);
    store->SetInt("COUNT_TEN_MINUTE_KEY", INT32_MAX);
    store->SetString("PXSDK_FIRST_TIME_KEY", "3/12/2026 12:00:00 AM");  // two days after today
    PXSDKTime* t = Tracker();
    EXPECT_EQ(t->CountDayKey(), 0) << "a first day in the future is day 0, not -2";
    EXPECT_EQ(store->GetInt("PXSDK_COUNT_DAY_KEY", -5), 0);
    PlayMinutes(3);
    EXPECT_EQ(t->CountMinutes(), INT32_MAX);
    EXPECT_EQ(t->Count10Minutes(), INT32_MAX);

    // A year forward and back again: the next start counts the days afresh.
    MakeEngine();
    store->SetString("PXSDK_FIRST_TIME_KEY", "3/10/2026 12:00:00 AM");
    clock->AdvanceSeconds(365 * 86400.0);
    EXPECT_EQ(Tracker()->CountDayKey(), 365);
    MakeEngine();
    // The clock ends one day after the first run. The store still holds 365 from the previous
    // start, so a result of 1 shows that the days are worked out anew and not kept at their
    // highest value.
    clock->AdvanceSeconds(-365 * 86400.0 + 86400.0);
    EXPECT_EQ(Tracker()->CountDayKey(), 1);
}

TEST_F(PlayTimeTest, AMegabyteOfDamagedDateIsQuotedShort) {
    store->SetInt("PXSDK_COUNT_MINUTE_KEY", 7);
    // The text is 1 << 20 = 1048576 bytes long. The warning quotes the first 64 and gives the full
    // length, which keeps damaged data from flooding the log.
    store->SetString("PXSDK_FIRST_TIME_KEY", std::string(1 << 20, '9'));
    Tracker();
    EXPECT_TRUE(log->Contains(host::LogLevel::Warning, "PXSDK_FIRST_TIME_KEY holds \"" +
                                                           std::string(64, '9') +
                                                           "... (1048576 bytes)\", which is not a date; the "
                                                           "play-time tracker counts from today"));
}

TEST(PXSDKTimeDateTextTest, DatesReadBackAsTheyAreWritten) {
    struct Case {
        host::DateTime date;
        const char* text;
    };
    // The rows cover the corners of a 12-hour clock: midnight is 12 AM, noon is 12 PM and 13:05:09
    // becomes 1:05:09 PM. Month, day and hour have no leading zero, minutes and seconds do. The
    // last row is a leap day.
    for (const Case& c : {Case{{2026, 3, 10, 0, 0, 0}, "3/10/2026 12:00:00 AM"},
                          Case{{2026, 12, 31, 13, 5, 9}, "12/31/2026 1:05:09 PM"},
                          Case{{2024, 2, 29, 12, 0, 0}, "2/29/2024 12:00:00 PM"}}) {
        SCOPED_TRACE(c.text);
        const int64_t ticks = host::TicksFromDateTime(c.date);
        EXPECT_EQ(PXSDKTime::DateText(ticks), c.text);
        int64_t back = 0;
        ASSERT_TRUE(PXSDKTime::ParseDateText(c.text, back));
        EXPECT_EQ(back, ticks);
    }
    int64_t t = 0;
    // Rejected are days and months that do not exist, a time without AM or PM, and text with
    // something left over at the end.
    for (const char* bad : {"", "2/30/2026 12:00:00 AM", "13/1/2026 1:00:00 AM", "3/10/2026 12:00:00",
                            "3/10/2026 0:00:00 AM x"})
        EXPECT_FALSE(PXSDKTime::ParseDateText(bad, t)) << bad;
}

}  // namespace
}  // namespace bundle_test
