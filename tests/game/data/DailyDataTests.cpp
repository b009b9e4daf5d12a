// Daily data: the daily reset, the sign-in cycle, the spin, the system
// switches and the first-start analytics.
#include <gtest/gtest.h>

#include "game/data/RideDataTestSupport.h"

namespace ridetest {
namespace {

class DailyData : public RideDataTest {};

TEST_F(DailyData, ACounterUsedYesterdayReadsZeroAndOneUsedTodayKeepsItsCount) {
    struct Case {
        const char* name;
        // A negative value stands for no use at all and is saved as tick 0.
        double lastUseHoursAgo;  // the clock stands at 10:00
        int32_t expected;
    };
    // What counts is the calendar date, not 24 elapsed hours. At 10:00, 9.5 hours back is 00:30
    // today and keeps the count, while 10.5 hours back is 23:30 yesterday and clears it.
    for (const Case& c : {Case{"earlier today", 9.5, 3}, Case{"yesterday evening", 10.5, 0},
                          Case{"a week ago", 24 * 7, 0}, Case{"never", -1, 0}}) {
        SCOPED_TRACE(c.name);
        Start();
        const std::string key = std::string("Day_") + c.name;
        const int64_t last = c.lastUseHoursAgo < 0
                                 ? 0
                                 : host::Clock::LocalNowTicks() -
                                       static_cast<int64_t>(c.lastUseHoursAgo * 3600) * host::TicksPerSecond;
        // The saved values have to be in place before Create(), which reads them and applies the
        // reset.
        store->SetInt(key + "Count", 3);
        store->SetString(key + "LastTime", std::to_string(last));
        DayResetData* counter = DayResetData::Create(key, 5);
        EXPECT_EQ(counter->GetValue(), c.expected);
        EXPECT_EQ(counter->ToString(), std::to_string(c.expected) + "/5");
        if (c.expected == 0) {
            // A reset also stamps the current time, so the counter now belongs to today.
            EXPECT_EQ(counter->LastTime->Value(), host::Clock::LocalNowTicks());
        }
        // This counter was created by the test and not by a module, so the test returns it to the
        // pool.
        GameFrame::ReferencePool::Release(counter);
    }
}

TEST_F(DailyData, SignInRunsACycleAsLongAsItsTable) {
    Start();
    // A pointer and not a reference, because each restart brings a new module and it has to be
    // aimed again.
    DataSignIn* signIn = &Module<DataSignIn>();
    EXPECT_EQ(signIn->SiginState(), SiginState::Init);
    EXPECT_EQ(signIn->CurrentSiginDay(), 1);
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(signIn->CurrentSiginDay(), day);
        signIn->Siginin();
        EXPECT_EQ(signIn->SiginState(), SiginState::SignIned);
        // Signing in does not advance the day shown; that happens on the next calendar day.
        EXPECT_EQ(signIn->CurrentSiginDay(), day);
        // No restart after day 7, so that the wrapped count can be read from the store first.
        if (day < 7) {
            Restart(86400);
            signIn = &Module<DataSignIn>();
        }
    }
    EXPECT_EQ(store->GetInt("<Root>.SiginDayInfo", -1), 0);  // the cycle wrapped
    Restart(2 * 86400);                                      // a missed day does not break the cycle
    EXPECT_EQ(Module<DataSignIn>().CurrentSiginDay(), 1);
    // Loading leaves the moment of the last sign-in alone: it still points to day 7, two days
    // back.
    EXPECT_EQ(store->GetString("<Root>.lastSigininTime"),
              std::to_string(host::Clock::LocalNowTicks() - 2 * 86400 * host::TicksPerSecond));
}

TEST_F(DailyData, SigningInTwiceADayWarnsAndClearingAllowsItAgain) {
    Start();
    DataSignIn& signIn = Module<DataSignIn>();
    signIn.Siginin();
    signIn.Siginin();
    EXPECT_TRUE(log->Contains(host::LogLevel::Warning, "已经签到过不能在签到"));
    // The second call only logs a warning and leaves the count at 1.
    EXPECT_EQ(signIn.signinCountInfo->Value(), 1);
    signIn.ClearSignin();
    EXPECT_EQ(signIn.SiginState(), SiginState::Init);
    // Clearing lifts today's mark but keeps the count, so the cycle moves on to day 2 instead of
    // repeating day 1.
    EXPECT_EQ(signIn.CurrentSiginDay(), 2);
    signIn.Siginin();
    EXPECT_EQ(signIn.signinCountInfo->Value(), 2);
}

TEST_F(DailyData, TheFirstStartIsReportedOnceAndReadBeforeItIsSaved) {
    Start();
    EXPECT_TRUE(DataBuriedEvent::IsFirstLogin());
    // The store already holds 0 while IsFirstLogin() still answers true for this run. The default
    // of 1 makes a missing key fail.
    EXPECT_FALSE(store->GetInt("isFirstLogin", 1));
    EXPECT_EQ(Design(), (std::vector<std::string>{"FactoryUnlock:0000"}));
    EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"level_Total_Count"}));
    Restart(60);
    EXPECT_FALSE(DataBuriedEvent::IsFirstLogin());
    EXPECT_TRUE(Design().empty());
    EXPECT_TRUE(AttributionEvents().empty());
    // Moving on to the next world reports the world just left.
    Module<Compound::DataWorld>().SetNextWorld();
    EXPECT_EQ(Design(), (std::vector<std::string>{"FactoryUnlock:0001"}));
    EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"level_Total_Count"}));
}

TEST_F(DailyData, SwitchesPersistAndVibrationOffPlaysNothing) {
    Start();
    EXPECT_EQ(haptics->played, (std::vector<host::HapticPreset>{host::HapticPreset::Selection}));  // at Init
    DataSystem& system = Module<DataSystem>();
    EXPECT_TRUE(system.Vibration());
    EXPECT_TRUE(system.IsSound());
    system.PlayVibrate(host::HapticPreset::Success);
    // One from Init and one from the call above; the call made after switching off must leave it
    // at two.
    EXPECT_EQ(haptics->played.size(), 2u);
    system.SetVibration();
    system.SetSound(false);
    system.PlayVibrate(host::HapticPreset::Success);
    EXPECT_EQ(haptics->played.size(), 2u);
    EXPECT_EQ(store->GetInt("<Root>.isVibration", -1), 0);
    Restart();
    EXPECT_FALSE(Module<DataSystem>().Vibration());
    EXPECT_FALSE(Module<DataSystem>().IsSound());
    EXPECT_EQ(Lauch::SystemSet(), &Module<DataSystem>());
    Module<DataSystem>().GoToLike();
    EXPECT_EQ(rating->rates, 1);
}

TEST_F(DailyData, TheSpinKeepsItsFirstUseAndDrawsARow) {
    Start();
    DataSpin& spin = Module<DataSpin>();
    EXPECT_TRUE(spin.IsFirstSpin());
    spin.SetIsFirstSpin(false);
    ASSERT_NE(spin.GetSpinConfigInfo(3), nullptr);
    EXPECT_EQ(spin.GetSpinConfigInfo(3)->RewardValue, 300.0);
    EXPECT_EQ(spin.GetSpinConfigInfo(9), nullptr);
    // Row ids run from 1 to 4 and index the vector directly, so it has five places and the first
    // stays unused.
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 200; ++i) ++seen[static_cast<size_t>(spin.GetReward()->ID)];
    // An even draw would give each row about 50 of the 200, so more than 20 leaves room for
    // chance.
    for (int id = 1; id <= 4; ++id) EXPECT_GT(seen[static_cast<size_t>(id)], 20) << id;
    Restart();
    EXPECT_FALSE(Module<DataSpin>().IsFirstSpin());
    EXPECT_EQ(store->GetInt("<Root>.spinIsFirst", -1), 0);
}

}  // namespace
}  // namespace ridetest
