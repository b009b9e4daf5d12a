// RoutineRunner: the lazily made "Coroutine" host and what ends its routines.
#include "framework/components/utility/RoutineRunner.h"

#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/core/Log.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The count rises before the first suspension, so it is 1 as soon as the routine starts and grows
// by one per frame. The loop has no end of its own, and steps must stay valid for as long as the
// routine can be resumed.
host::Routine CountFrames(int* steps) {
    for (;;) {
        ++*steps;
        co_await host::NextFrame{};
    }
}

TEST(RoutineRunner, FirstStartMakesTheHostAndRunsTheFirstStepAtOnce) {
    host::Engine engine;
    EXPECT_EQ(RoutineRunner::Host(), nullptr);
    int steps = 0;
    const host::RoutineId id = RoutineRunner::Start(CountFrames(&steps));
    EXPECT_NE(id, 0u);
    EXPECT_EQ(steps, 1);
    host::GameObject* hostObject = engine.scene().Find(RoutineRunner::HostName);
    ASSERT_NE(hostObject, nullptr);
    EXPECT_EQ(RoutineRunner::Host(), hostObject);
    EXPECT_NE(hostObject->GetComponent<RoutineRunnerHost>(), nullptr);

    engine.Step(kFrame);
    engine.Step(kFrame);
    // One step came from Start and one from each of the two frames: 1 + 2 = 3.
    EXPECT_EQ(steps, 3);

    // Later routines share the one host.
    int other = 0;
    RoutineRunner::Start(CountFrames(&other));
    EXPECT_EQ(engine.scene().roots().size(), 1u);

    // Stop ends only the routine with this id: steps stays at 3, while other goes from 1 at its
    // start to 2 in this frame.
    RoutineRunner::Stop(id);
    engine.Step(kFrame);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(other, 2);
}

TEST(RoutineRunner, DisablingTheHostStopsItsRoutinesAndTheNextStartMakesANewOne) {
    host::Engine engine;
    int steps = 0;
    RoutineRunner::Start(CountFrames(&steps));
    host::GameObject* first = RoutineRunner::Host();
    ASSERT_NE(first, nullptr);

    first->SetActive(false);
    // Host() gives null at once, before the frame in which the object itself leaves the scene.
    EXPECT_EQ(RoutineRunner::Host(), nullptr);
    engine.Step(kFrame);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(engine.scene().Find(RoutineRunner::HostName), nullptr);  // destroyed at the end of the frame

    int again = 0;
    RoutineRunner::Start(CountFrames(&again));
    ASSERT_NE(RoutineRunner::Host(), nullptr);
    EXPECT_TRUE(RoutineRunner::Host()->activeInHierarchy());
    engine.Step(kFrame);
    EXPECT_EQ(again, 2);
    EXPECT_EQ(steps, 1);

    // Disabling only the component counts too.
    RoutineRunner::Host()->GetComponent<RoutineRunnerHost>()->SetEnabled(false);
    engine.Step(kFrame);
    EXPECT_EQ(again, 2);
    EXPECT_EQ(engine.scene().Find(RoutineRunner::HostName), nullptr);
}

TEST(RoutineRunner, EachEngineGetsItsOwnHost) {
    // Declared outside the block because both engines count into it. No frame is run, so each
    // Start adds just its first step: 1 + 1 = 2.
    int steps = 0;
    {
        host::Engine engine;
        RoutineRunner::Start(CountFrames(&steps));
    }
    // The engine's end cleared the scene and with it the host.
    EXPECT_EQ(RoutineRunner::Host(), nullptr);
    host::Engine engine;
    RoutineRunner::Start(CountFrames(&steps));
    EXPECT_EQ(RoutineRunner::Host()->scene(), &engine.scene());
    EXPECT_EQ(steps, 2);
}

TEST(RoutineRunner, WithoutAnEngineTheRoutineIsDroppedAndLogged) {
    host::ScopedLogCapture log;
    int steps = 0;
    // Id 0 means that nothing was started. The body was not entered either, so steps is still 0.
    EXPECT_EQ(RoutineRunner::Start(CountFrames(&steps)), 0u);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error,
                              "RoutineRunner.Start: no engine is running, the routine is dropped"));
}

}  // namespace
