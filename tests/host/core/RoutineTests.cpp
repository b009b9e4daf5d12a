// Routines: first step inside the start call, waits on game and real time, and stopping.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/core/Time.h"

namespace {

using host::Behaviour;
using host::Engine;
using host::GameObject;
using host::Routine;

using Journal = std::vector<std::string>;

// The journal is null by default, so tests that need only an owner for their routines get no frame
// entries.
class Host : public Behaviour {
public:
    Journal* journal = nullptr;

protected:
    void Update() override {
        if (journal) journal->push_back("Update");
    }
    void LateUpdate() override {
        if (journal) journal->push_back("LateUpdate");
    }
};

// Notes its own end, so a stopped routine's frame is seen to be destroyed.
struct Alive {
    int* count;
    explicit Alive(int* c) : count(c) { ++*count; }
    ~Alive() { --*count; }
};

// Two waits split this into three steps: the first runs at the start call, the others on the next
// two frames.
Routine Steps(Journal* j) {
    j->push_back("step 1");
    co_await host::NextFrame{};
    j->push_back("step 2");
    co_await host::NextFrame{};
    j->push_back("step 3");
}

// Never waits, so it is over before StartRoutine returns.
Routine Immediate(int* n) {
    ++*n;
    co_return;
}

Routine AfterGameSeconds(float s, bool* done) {
    co_await host::WaitForSeconds{s};
    *done = true;
}

Routine AfterRealSeconds(float s, bool* done) {
    co_await host::WaitForSecondsRealtime{s};
    *done = true;
}

Routine Forever(int* alive, int* ticks) {
    // The guard lives in the routine's frame and the loop has no exit, so the count drops back
    // only when the frame itself is destroyed.
    Alive guard(alive);
    for (;;) {
        ++*ticks;
        co_await host::NextFrame{};
    }
}

Routine Child(Journal* j) {
    j->push_back("child 1");
    co_await host::NextFrame{};
    j->push_back("child 2");
}

Routine Parent(Journal* j) {
    j->push_back("parent 1");
    // The child runs up to its first wait within this same call, and the parent goes on only after
    // the child's end.
    co_await Child(j);
    j->push_back("parent 2");
}

Routine UntilThenEndOfFrame(bool* flag, Journal* j) {
    // Captures the pointer and not the value, so a change the test makes later is seen.
    co_await host::WaitUntil{[flag] { return *flag; }};
    j->push_back("until");
    co_await host::WaitForEndOfFrame{};
    j->push_back("end of frame");
}

Routine Throws() {
    // The wait moves the throw out of StartRoutine and into an engine step.
    co_await host::NextFrame{};
    throw std::runtime_error("routine boom");
}

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below the engine, since members are initialised in order of declaration and this
    // one uses the scene.
    Host* host = engine.scene().CreateGameObject("Host")->AddComponent<Host>();
    static constexpr double kDt = 1.0 / 60.0;
    // The time scale is set through a static call and not on this engine, so it is put back for
    // the tests that follow, even after a failed check.
    void TearDown() override { host::Time::SetTimeScale(1.0f); }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    Journal j;
    host::RoutineId id = host->StartRoutine(Steps(&j));
    EXPECT_EQ(j, (Journal{"step 1"}));
    EXPECT_NE(id, 0u);

    int n = 0;
    EXPECT_EQ(host->StartRoutine(Immediate(&n)), 0u) << "a routine that ends in its first step has no id";
    EXPECT_EQ(n, 1);
}

TEST_F(RoutineTest, NextFrameResumesOnceAFrameAfterUpdate) {
    Journal j;
    host->journal = &j;
    host->StartRoutine(Steps(&j));
    engine.Step(kDt);
    engine.Step(kDt);
    engine.Step(kDt);
    // Waiting routines resume between Update and LateUpdate. By the third frame the routine has
    // ended, so only the two callbacks remain.
    EXPECT_EQ(j, (Journal{"step 1", "Update", "step 2", "LateUpdate", "Update", "step 3", "LateUpdate",
                          "Update", "LateUpdate"}));
    EXPECT_EQ(engine.scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
    bool game = false, real = false;
    host->StartRoutine(AfterGameSeconds(1.0f, &game));
    host->StartRoutine(AfterRealSeconds(1.0f, &real));
    host::Time::SetTimeScale(0.0f);
    // 120 frames of 1/60 s make 2 s of real time, well past the 1 s wait, while no game time
    // passes at all.
    for (int i = 0; i < 120; ++i) engine.Step(kDt);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);

    host::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 59; ++i) engine.Step(kDt);
    EXPECT_FALSE(game) << "game time has only just passed 59/60 s";
    // The sixtieth frame brings game time to about 1 s; the extra step leaves room for rounding.
    engine.Step(kDt);
    engine.Step(kDt);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, AGameTimeWaitEndsOnTheFrameThatReachesIt) {
    // 0.02 as a 32-bit frame time is a little short of 0.02: five of them
    // still reach a wait of 0.1 s, on the fifth frame.
    struct Case {
        double dt;
        float wait;
        int frames;
    };
    // Expected frames are wait divided by frame time: 0.1 / 0.02 = 5, 0.3 / 0.1 = 3, and 0.5 * 60
    // = 30.
    for (const Case& c : {Case{0.02, 0.1f, 5}, Case{0.1, 0.3f, 3}, Case{1.0 / 60.0, 0.5f, 30}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " wait " << c.wait);
        bool done = false;
        host->StartRoutine(AfterGameSeconds(c.wait, &done));
        int frames = 0;
        // The limit turns a wait that never ends into a failed check instead of a hang.
        while (!done && frames < 100) {
            engine.Step(c.dt);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    struct Case {
        const char* name;
        // Null stands for stopping by id, which needs the id that is only known inside the loop.
        void (*stop)(Host*);
    };
    const Case cases[] = {
        {"disabled", [](Host* h) { h->SetEnabled(false); }},
        {"object deactivated", [](Host* h) { h->gameObject()->SetActive(false); }},
        {"component destroyed", [](Host* h) { host::Destroy(static_cast<host::Component*>(h)); }},
        {"object destroyed", [](Host* h) { host::Destroy(h->gameObject()); }},
        {"stopped by id", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host* h = engine.scene().CreateGameObject(c.name)->AddComponent<Host>();
        int alive = 0, ticks = 0;
        host::RoutineId id = h->StartRoutine(Forever(&alive, &ticks));
        engine.Step(kDt);
        // One tick came from the start call and one from the step.
        ASSERT_EQ(ticks, 2);
        ASSERT_EQ(alive, 1);
        if (c.stop)
            c.stop(h);
        else
            h->StopRoutine(id);
        engine.Step(kDt);
        engine.Step(kDt);
        // A destroyed owner lasts to the end of its frame, so its routine may run once more,
        // making the third tick.
        EXPECT_LE(ticks, 3) << "at most the frame of the stop itself";
        EXPECT_EQ(alive, 0) << "the routine's frame is destroyed";
        EXPECT_FALSE(engine.scene().routines().IsRunning(id));
        // Converted to a string because comparing two character pointers would compare addresses.
        if (c.stop && c.name == std::string("disabled")) {
            h->SetEnabled(true);
            engine.Step(kDt);
            EXPECT_LE(ticks, 3) << "enabling again does not resume it";
        }
    }
}

TEST_F(RoutineTest, StartRoutineOnAnInactiveBehaviourDoesNothing) {
    host->SetEnabled(false);
    Journal j;
    // The routine is refused before its first step, so the journal stays empty as well.
    EXPECT_EQ(host->StartRoutine(Steps(&j)), 0u);
    EXPECT_TRUE(j.empty());
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    Journal j;
    host->StartRoutine(Parent(&j));
    EXPECT_EQ(j, (Journal{"parent 1", "child 1"}));
    engine.Step(kDt);
    // The parent resumes in the same frame in which the child ends, without losing a frame between
    // them.
    EXPECT_EQ(j, (Journal{"parent 1", "child 1", "child 2", "parent 2"}));
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrame) {
    Journal j;
    bool flag = false;
    host->journal = &j;
    host->StartRoutine(UntilThenEndOfFrame(&flag, &j));
    engine.Step(kDt);
    EXPECT_EQ(j, (Journal{"Update", "LateUpdate"}));
    j.clear();
    flag = true;
    engine.Step(kDt);
    // The condition is tested after Update. The end-of-frame wait that begins there is still met
    // in the same frame, after LateUpdate.
    EXPECT_EQ(j, (Journal{"Update", "until", "LateUpdate", "end of frame"}));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndOthersGoOn) {
    host::ScopedLogCapture capture;
    Journal j;
    host->StartRoutine(Throws());
    // Started after the throwing routine, so its later steps show that the failure did not cut the
    // frame short.
    host->StartRoutine(Steps(&j));
    engine.Step(kDt);
    engine.Step(kDt);
    EXPECT_TRUE(capture->Contains(host::LogLevel::Error, "routine failed: routine boom"));
    EXPECT_EQ(j, (Journal{"step 1", "step 2", "step 3"}));
}

}  // namespace
