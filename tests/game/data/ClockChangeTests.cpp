// The device clock set back or forward between two starts (or while the
// game runs): offline time, buffs, daily counters and ad pacing do what
// their rules say, nothing crashes and no progress is lost.
#include <gtest/gtest.h>

#include "game/data/DayResetData.h"
#include "game/data/RideDataTestSupport.h"

namespace ridetest {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kYear = 365 * kDay;

// With the quiet period after a start on, as the shipped settings have it.
class ClockChange : public RideDataTest {
protected:
    void SetUp() override {
        RideDataTest::SetUp();
        SDKBundleSettings s;
        s.androidRewardAdUnitID = "unit-r";
        s.androidInterstitialAdUnitID = "unit-i";
        SDKBundle::UseSettings(s);
    }
};

TEST_F(ClockChange, AJumpBetweenTwoStartsFollowsTheRulesAndKeepsTheProgress) {
    struct Case {
        const char* name;
        int64_t jumpSeconds;       // how far the clock moves while the game is closed
        bool offlineOffer;         // the next start offers offline earnings
        bool boostStillRuns;       // a 10-minute Boost bought before the jump
        int64_t boostEndsFromNow;  // seconds from the new now to its end (when it runs)
    };
    const Case cases[] = {
        {"back a day", -kDay, false, true, kDay + 600},
        {"back a year", -kYear, false, true, kYear + 600},
        {"forward ten minutes", 600, true, false, 0},
        {"forward a year", kYear, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = host::Preferences::InMemory();
        host::Preferences::SetCurrent(store.get());
        clock->SetLocal({2026, 5, 4, 10, 0, 0});
        Start();
        Compound::WorldInfo* world = &World();
        world->GM_AddBall(1);
        world->GM_AddBall(2);
        world->GoldData->SetCount(12345.5);
        Module<DataBuff>().AddBuffTime("Boost", 600.0f);
        DayResetData* sizeUp = DataAdvertising::GetDayResetData(DataAdvertising::SizeUpADKey);
        ASSERT_NE(sizeUp, nullptr);
        for (int i = 0; i < 10; ++i) sizeUp->AddUseCount();
        EXPECT_FALSE(sizeUp->CanUse());
        StartAdsAndFill();  // the first start's ads: the next start is not a first one
        Step(4);            // the last-seen moment is written
        const int64_t boostEnd = Module<DataBuff>().GetEndTime("Boost");
        const int32_t items1 = world->GetItemCount(1), items2 = world->GetItemCount(2);
        ASSERT_GE(items2, 1);

        Stop();
        clock->AdvanceSeconds(static_cast<double>(c.jumpSeconds));
        Start();
        world = &World();

        // Progress is what it was.
        EXPECT_DOUBLE_EQ(world->GoldData->Count(), 12345.5);
        EXPECT_EQ(world->GetItemCount(1), items1);
        EXPECT_EQ(world->GetItemCount(2), items2);

        // Offline time is the clock's difference; a negative one offers nothing, a long one at most the cap.
        DataOffLine& offline = Module<DataOffLine>();
        EXPECT_NEAR(static_cast<double>(offline.OfflineSec), static_cast<double>(c.jumpSeconds), 2.0);
        EXPECT_EQ(offline.HasOfflineEarnings(10.0), c.offlineOffer);
        EXPECT_GE(offline.GetOfflineEarnings(10.0), 0.0);
        EXPECT_LE(offline.GetOfflineEarnings(10.0), 10.0 * Lauch::App()->MaxOfflineTime);

        // Buffs end at their saved wall-clock moment: a clock set back lengthens them, one set forward ends them.
        DataBuff& buffs = Module<DataBuff>();
        EXPECT_EQ(buffs.GetEndTime("Boost"), boostEnd);
        EXPECT_EQ(buffs.CheckActive("Boost"), c.boostStillRuns);
        if (c.boostStillRuns) {
            EXPECT_NEAR(static_cast<double>(boostEnd - host::Clock::LocalNowTicks()) / host::TicksPerSecond,
                        static_cast<double>(c.boostEndsFromNow), 2.0);
        }
        // More time stacks on a running buff and starts afresh on an ended one.
        buffs.AddBuffTime("Boost", 60.0f);
        const int64_t from = c.boostStillRuns ? boostEnd : host::Clock::LocalNowTicks();
        EXPECT_EQ(buffs.GetEndTime("Boost"), from + 60 * host::TicksPerSecond);

        // A daily counter starts again on a start whose calendar day differs, either way;
        // ten minutes forward is still the same day.
        sizeUp = DataAdvertising::GetDayResetData(DataAdvertising::SizeUpADKey);
        ASSERT_NE(sizeUp, nullptr);
        const bool sameDay = c.jumpSeconds == 600;
        EXPECT_EQ(sizeUp->GetValue(), sameDay ? 10 : 0);
        EXPECT_EQ(sizeUp->CanUse(), !sameDay);

        // Ad pacing runs on game time: the quiet period after a start lasts its 60 s whatever the clock says.
        AdManager* ads = StartAdsAndFill();
        EXPECT_FALSE(ads->IsInterstitialCanShow());
        Step(4 * 62, 0.25);
        EXPECT_TRUE(ads->IsInterstitialCanShow());
        Stop();
    }
}

TEST_F(ClockChange, AJumpWhileTheGameRunsMovesOnlyWhatReadsTheClock) {
    Start();
    Module<DataBuff>().AddBuffTime("Speed", 300.0f);
    DayResetData* merge = DataAdvertising::GetDayResetData(DataAdvertising::CompoundCountADKey);
    ASSERT_NE(merge, nullptr);
    merge->AddUseCount();
    Step(4);
    // A year forward while playing: the buff ends at once; the counter keeps today's count until the next start.
    clock->AdvanceSeconds(static_cast<double>(kYear));
    Step(4);
    EXPECT_FALSE(Module<DataBuff>().CheckActive("Speed"));
    EXPECT_EQ(merge->GetValue(), 1);
    // And back again before closing: the last-seen moment follows the clock, so the next start offers nothing.
    clock->AdvanceSeconds(-static_cast<double>(kYear));
    Step(4);
    Restart(30);
    EXPECT_NEAR(static_cast<double>(Module<DataOffLine>().OfflineSec), 30.0, 2.0);
    EXPECT_FALSE(Module<DataOffLine>().HasOfflineEarnings(10.0));
    EXPECT_EQ(DataAdvertising::GetDayResetData(DataAdvertising::CompoundCountADKey)->GetValue(), 1);
}

}  // namespace
}  // namespace ridetest
