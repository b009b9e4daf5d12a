// Offline time: the last-seen moment, the seconds away at start and the offer
// they earn; the game-clock countdown and the one-of-a-set helper.
#include "game/data/DataOffLine.h"

#include <gtest/gtest.h>

#include "game/data/EconomyTestSupport.h"
#include "game/data/MutualData.h"
#include "game/data/TimeKeepData.h"
#include "host/core/Time.h"

namespace {

using economytest::EconomyTest;
using economytest::Module;

// The first half drives a whole started game through EconomyTest: a frame saves the current moment
// as text under OfflineTime, and the next start compares that saved text with the clock. Time away
// is therefore made by moving the fake clock and restarting before another frame can overwrite the
// key. The countdown and object-set tests need no game data and run on a bare host::Engine, where
// stepping frames moves the game clock. The objects they take from Create go back through the
// ReferencePool at the end.
class OffLine : public EconomyTest {
protected:
    DataOffLine& offline() { return Module<DataOffLine>(); }
};

TEST_F(OffLine, AFirstStartHasNoTimeAwayAndTheMomentIsRefreshedEveryFrame) {
    Start();
    EXPECT_TRUE(m_log->Contains(host::LogLevel::Info, "Init DataOffLine"));
    EXPECT_TRUE(m_log->Contains(host::LogLevel::Info, "Load DataOffLine"));
    EXPECT_EQ(offline().OfflineSec, 0);
    EXPECT_FALSE(offline().HasOfflineEarnings(10));
    EXPECT_FALSE(store().HasKey("OfflineTime")) << "nothing is written before the first frame";

    Step();
    EXPECT_EQ(store().GetString("OfflineTime"), std::to_string(host::Clock::LocalNowTicks()));
    m_clock->AdvanceSeconds(5);
    Step();
    EXPECT_EQ(store().GetString("OfflineTime"), std::to_string(host::Clock::LocalNowTicks()));
    // The data node and the store must show the same text, so a reader of either sees the same
    // moment.
    EXPECT_EQ(DataLinks::Nodes().GetNode("OfflineTime")->ToDataString(), store().GetString("OfflineTime"));

    // A replaced start test stops the refresh.
    offline().AddStartAction([] { return false; });
    const std::string before = store().GetString("OfflineTime");
    m_clock->AdvanceSeconds(5);
    Step();
    EXPECT_EQ(store().GetString("OfflineTime"), before);
}

// Cases share one store, so each begins by saving a fresh moment, or the previous case's time
// would be counted too. The first Restart runs no frame and leaves that moment as the base; the
// second comes after the clock has moved and counts the difference.
TEST_F(OffLine, SecondsAwayAreCountedOnceAtStartAndCappedInTheOffer) {
    struct Case {
        const char* name;
        double away;
        int64_t offlineSec;
        double rate;
        bool offered;
        double offer;
    };
    // The offer needs more than 60 seconds and a rate above zero, while the amount is worked out
    // even when it is not offered: 45 x 10 = 450. Two hours at 10 would be 72000 but is held to
    // 3000. Fractions are cut toward zero, so 61.9 becomes 61 and -3600.5 becomes -3600.
    const Case cases[] = {
        {"two hours at 10 per second", 7200, 7200, 10, true, 3000},
        {"45 seconds", 45, 45, 10, false, 450},
        {"exactly a minute", 60, 60, 10, false, 600},
        {"61 seconds", 61.9, 61, 10, true, 610},
        {"no earnings", 600, 600, 0, false, 0},
        {"clock set back", -3600.5, -3600, 10, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Step();  // saves the last-seen moment
        Restart();
        m_clock->AdvanceSeconds(c.away);
        Restart();
        EXPECT_EQ(offline().OfflineSec, c.offlineSec);
        EXPECT_EQ(offline().GetOfflineSec(), c.offlineSec) << "nothing refreshed before the first frame";
        EXPECT_EQ(offline().HasOfflineEarnings(c.rate), c.offered);
        EXPECT_EQ(offline().GetOfflineEarnings(c.rate), c.offer);
        Step();
        EXPECT_EQ(offline().OfflineSec, c.offlineSec) << "fixed for the run";
        // The frame has saved the present moment, so the live count falls to 0 while the count
        // taken at start stays.
        EXPECT_EQ(offline().GetOfflineSec(), 0);
    }
}

// A stored moment at the limits of the counter (a damaged save) is no time away, not an overflow.
TEST_F(OffLine, AStoredMomentOutsideTheCalendarIsNoTimeAway) {
    // The four values lie just outside and far outside the valid range on both sides. Subtracting
    // INT64_MIN from the present moment would not fit in 64 bits, so the range has to be checked
    // before the subtraction.
    for (int64_t stored : {INT64_MIN, int64_t{-1}, host::kMaxTicks + 1, INT64_MAX}) {
        SCOPED_TRACE(stored);
        store().SetString("OfflineTime", std::to_string(stored));
        Restart();
        EXPECT_EQ(offline().OfflineSec, 0);
        EXPECT_FALSE(offline().HasOfflineEarnings(10));
    }
}

TEST(TimeKeepData, CountsDownOnTheScaledGameClock) {
    host::Engine engine;
    TimeKeepData* idle = TimeKeepData::Create(2, false);
    TimeKeepData* running = TimeKeepData::Create(2, true);
    EXPECT_EQ(idle->Type, TimeType::Init);
    EXPECT_EQ(running->Type, TimeType::OnClock);

    engine.Step(0.25);
    engine.Step(0.25);
    engine.Step(0.25);
    engine.Step(0.25);
    // A countdown created without starting keeps its full length, even though a second of game
    // time has passed.
    EXPECT_EQ(idle->LeftTime(), 2);
    EXPECT_EQ(idle->Progress(), 0);
    EXPECT_FLOAT_EQ(running->Progress(), 0.5f);
    EXPECT_FLOAT_EQ(running->LeftTime(), 1.0f);

    idle->StartClock();
    host::Time::SetTimeScale(0.5f);
    for (int i = 0; i < 4; ++i) engine.Step(0.25);  // half a second of game time
    // Four frames of 0.25 at half speed give 0.5 of the 2 seconds, so progress is 0.25. The
    // running countdown is now at 1.5 and needs the two full-speed frames below to end.
    EXPECT_FLOAT_EQ(idle->Progress(), 0.25f);
    host::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 2; ++i) engine.Step(0.25);
    EXPECT_EQ(running->Progress(), 1);
    EXPECT_EQ(running->Type, TimeType::End);
    EXPECT_EQ(running->LeftTime(), 0);
    engine.Step(0.25);
    EXPECT_EQ(running->Progress(), 1) << "stays ended";

    TimeKeepData* left = TimeKeepData::Create(1, true);
    for (int i = 0; i < 4; ++i) engine.Step(0.25);
    // Only LeftTime has been read on this one, so reaching End does not depend on a call to
    // Progress.
    EXPECT_EQ(left->LeftTime(), 0);
    EXPECT_EQ(left->Type, TimeType::End);
    for (TimeKeepData* t : {idle, running, left}) GameFrame::ReferencePool::Release(t);
}

TEST(TimeKeepData, ACountdownStartedBetweenClockValuesHasNotBegun) {
    host::Engine engine;
    // Three frames of 0.1 f: the game clock is not a 32-bit value here, and
    // its 32-bit start rounds up past it.
    for (int i = 0; i < 3; ++i) engine.Step(0.1);
    TimeKeepData* t = TimeKeepData::Create(2, true);
    // The double sum is 0.30000000000000004 and the float start is about 0.300000012, so the
    // elapsed time is slightly negative. It has to count as zero, or progress would drop below 0
    // and the time left would exceed 2.
    EXPECT_EQ(t->Progress(), 0);
    EXPECT_EQ(t->LeftTime(), 2);
    // Back to Init so that StartClock takes a new start, which checks the second way of starting
    // at the same awkward clock value.
    t->Type = TimeType::Init;
    t->StartClock();
    EXPECT_EQ(t->Progress(), 0);
    GameFrame::ReferencePool::Release(t);
}

TEST(TimeKeepData, EndsOnTheFrameThatReachesItsEndEvenHoursIn) {
    // A countdown of n frames ends on the nth frame after its start, at a
    // coarse and a fine frame time, at the start of play and two hours in
    // (where a 32-bit clock has steps of half a millisecond).
    struct Case {
        double dt;
        double startAt;
        float length;
        int frames;
    };
    // The float 0.3f is slightly more than three double steps of 0.1, so an exact comparison would
    // need a fourth frame. The last case is shorter than one frame and still takes one.
    const Case cases[] = {{0.1, 0, 0.3f, 3},       {0.1, 7200, 0.3f, 3},       {0.1, 7200, 2.0f, 20},
                          {1.0 / 60, 0, 0.5f, 30}, {1.0 / 60, 7200, 0.5f, 30}, {0.1, 7200, 0.02f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " at " << c.startAt << " for " << c.length);
        host::Engine engine;
        while (host::Time::GameTime() < c.startAt) engine.Step(c.dt);
        TimeKeepData* t = TimeKeepData::Create(c.length, true);
        int frames = 0;
        // The limit of 1000 frames turns a countdown that never ends into a failed check instead
        // of a hanging test.
        while (t->LeftTime() > 0 && frames < 1000) {
            engine.Step(c.dt);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        // OverTime is how far the last frame ran past the end: one frame of 0.1 on a length of
        // 0.02 leaves 0.08.
        EXPECT_NEAR(t->OverTime(), c.frames * static_cast<float>(c.dt) - c.length, 1e-4);
        GameFrame::ReferencePool::Release(t);
    }
    // The game clock is static and outlives the engines, so two hours of play must not carry over
    // into later tests.
    host::Time::Reset();
}

TEST(MutualData, ShowsOneObjectOfTheSetAndHidesTheOthers) {
    host::Engine engine;
    host::GameObject* a = engine.scene().CreateGameObject("a");
    host::GameObject* b = engine.scene().CreateGameObject("b");
    host::GameObject* c = engine.scene().CreateGameObject("c");
    MutualData* set = MutualData::Create({a, b, c});
    set->ShowObj(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    set->ShowObj(c);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(c->activeSelf());
    set->HideAll();
    EXPECT_FALSE(c->activeSelf());
    std::string order;
    // The visit follows the order given to Create, whichever object was shown last.
    set->SetAllAction([&](host::GameObject* o) { order += o->name(); });
    EXPECT_EQ(order, "abc");
    GameFrame::ReferencePool::Release(set);
}

}  // namespace
