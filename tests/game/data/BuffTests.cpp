// Timed buffs: finishing moments on the local clock, stacking, the exact end
// and the ratios.
#include "game/data/DataBuff.h"

#include <gtest/gtest.h>

#include "game/data/EconomyTestSupport.h"

namespace {

using economytest::EconomyTest;
using economytest::Module;
using economytest::World;

// Now() reads the same local clock that the buffs are measured against, so moving m_clock moves
// both.
class Buffs : public EconomyTest {
protected:
    DataBuff& buffs() { return Module<DataBuff>(); }
    int64_t Now() { return host::Clock::LocalNowTicks(); }
};

TEST_F(Buffs, AFreshInstallHasEveryBuffRegisteredAndInactive) {
    Start();
    EXPECT_TRUE(m_log->Contains(host::LogLevel::Info, "Init DataBuff"));
    EXPECT_TRUE(m_log->Contains(host::LogLevel::Info, "Load DataBuff"));
    EXPECT_TRUE(buffs().IsLoaded());
    EXPECT_EQ(buffs().m_BuffList, (std::vector<std::string>{"Boost", "Speed", "Capacity", "Auto"}));
    for (const std::string& name : buffs().m_BuffList) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(buffs().CheckActive(name));
        // An end of 0 means that no time was ever added.
        EXPECT_EQ(buffs().GetEndTime(name), 0);
        ASSERT_NE(DataLinks::Nodes().GetNode("Buff_" + name), nullptr);
        EXPECT_EQ(DataLinks::Nodes().GetNode("Buff_" + name)->ToDataString(), name);
    }
    EXPECT_EQ(buffs().GetAllBoostRatio(), 1);
    EXPECT_EQ(buffs().GetAllSpeedRatio(), 1);
}

TEST_F(Buffs, ABuffRunsUntilJustBeforeItsFinishingTick) {
    Start();
    const int64_t start = Now();
    buffs().AddBuffTime("Boost", 300);
    EXPECT_EQ(buffs().GetEndTime("Boost"), start + 300 * host::TicksPerSecond);
    EXPECT_TRUE(buffs().CheckActive("Boost"));
    EXPECT_EQ(buffs().GetAllBoostRatio(), 2) << "gold per hit doubles";
    EXPECT_FALSE(buffs().CheckActive("Speed"));

    // A buff is active only while the current tick is before its end, so the last active moment is
    // one tick short of 300 seconds.
    m_clock->AdvanceTicks(300 * host::TicksPerSecond - 1);
    EXPECT_TRUE(buffs().CheckActive("Boost"));
    m_clock->AdvanceTicks(1);
    EXPECT_FALSE(buffs().CheckActive("Boost")) << "inactive at the exact finishing tick";
    EXPECT_EQ(buffs().GetAllBoostRatio(), 1);
}

TEST_F(Buffs, TimeStacksOnARunningBuffAndStartsNowOnAnEndedOne) {
    Start();
    const int64_t start = Now();
    buffs().AddBuffTime("Speed", 300);
    m_clock->AdvanceSeconds(100);
    buffs().AddBuffTime("Speed", 300);
    // The second purchase extends the old end, not the present moment: 300 + 300 = 600 seconds
    // from the start, where counting from now would give only 400.
    EXPECT_EQ(buffs().GetEndTime("Speed"), start + 600 * host::TicksPerSecond) << "ten minutes in all";
    EXPECT_EQ(buffs().GetAllSpeedRatio(), 2);

    m_clock->AdvanceSeconds(86400);  // ended yesterday
    buffs().AddBuffTime("Speed", 60);
    // The old end lies in the past, so adding to it would yield a buff that is already over.
    EXPECT_EQ(buffs().GetEndTime("Speed"), Now() + 60 * host::TicksPerSecond);

    buffs().AddBuffTime("Auto", 0.5f);
    // Fractions of a second survive the conversion to ticks.
    EXPECT_EQ(buffs().GetEndTime("Auto"), Now() + host::TicksPerSecond / 2);
}

TEST_F(Buffs, EndsAreSavedAsTicksAndKeepRunningWhileTheGameIsClosed) {
    Start();
    buffs().AddBuffTime("Capacity", 120);
    const int64_t end = buffs().GetEndTime("Capacity");
    // The 64-bit tick count is stored as decimal text.
    EXPECT_EQ(store().GetString("<Root>.Buff_Capacity.FinishTime"), std::to_string(end));
    Restart();
    // Neither restart moves the clock, so 119 seconds and then 1 more land exactly on the end at
    // 120.
    m_clock->AdvanceSeconds(119);
    EXPECT_TRUE(buffs().CheckActive("Capacity"));
    EXPECT_EQ(World().CapacityData->GetGrowUpValue(), 100);
    Restart();
    m_clock->AdvanceSeconds(1);
    EXPECT_FALSE(buffs().CheckActive("Capacity"));
}

TEST_F(Buffs, RatiosAreOneForTheMultiplyingBuffsAndUnknownNamesAreLogged) {
    Start();
    for (const char* name : {"Boost", "Speed", "Capacity"}) {
        SCOPED_TRACE(name);
        // No buff is running here and the ratio is still 1, so it cannot be used to tell whether a
        // buff is active; CheckActive() does that.
        EXPECT_EQ(buffs().GetBuffRatio(name), 1);
        EXPECT_EQ(buffs().GetBuffRatioValue(name), 1);
    }
    // Emptied so that the error checks below see only messages from these calls.
    m_log->Clear();
    EXPECT_EQ(buffs().GetBuffRatio("Gold"), 0);
    EXPECT_TRUE(m_log->Contains(host::LogLevel::Error, "not find buffName:Gold"));
    EXPECT_EQ(buffs().GetBuffRatio("Auto"), 0) << "the automatic mode has no ratio";
    EXPECT_TRUE(m_log->Contains(host::LogLevel::Error, "not find buffName:Auto"));
    EXPECT_FALSE(buffs().CheckActive("Gold"));

    buffs().AddBuffInfo("Boost", [] { return 5.0f; });  // already registered: ignored
    EXPECT_EQ(buffs().GetBuffRatio("Boost"), 1);
    // A new name works at once, with its ratio taken from the callback. For a name already
    // present, the first callback stays in force.
    buffs().AddBuffInfo("Luck", [] { return 0.25f; });
    buffs().AddBuffTime("Luck", 10);
    EXPECT_TRUE(buffs().CheckActive("Luck"));
    EXPECT_EQ(buffs().GetBuffRatio("Luck"), 0.25f);
}

}  // namespace
