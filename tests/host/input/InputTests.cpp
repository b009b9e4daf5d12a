// Input: per-frame mouse, wheel, key and touch state built from queued events.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "host/core/Engine.h"
#include "host/input/Input.h"

namespace {

using host::Input;
using host::TouchPhase;

// Input is reached through static calls and keeps its state between them, so it is reset before
// and after each test; otherwise a held button or a finger would leak into the next one. Tests
// queue events first and then call Frame, which turns everything queued into the state that the
// queries read.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static void Frame() { Input::BeginFrame(); }

    // The phase of a finger this frame, or "-" when it is not there.
    static std::string PhaseOf(int finger) {
        for (const host::Touch& t : Input::touches())
            if (t.fingerId == finger) {
                // The phases become words so that a failed comparison prints a readable name, and
                // so that an absent finger can share the same string type.
                switch (t.phase) {
                    case TouchPhase::Began:
                        return "began";
                    case TouchPhase::Moved:
                        return "moved";
                    case TouchPhase::Stationary:
                        return "stationary";
                    case TouchPhase::Ended:
                        return "ended";
                    case TouchPhase::Canceled:
                        return "canceled";
                }
            }
        return "-";
    }
};

TEST_F(InputTest, MouseButtonsAreDownUpAndHeldPerFrame) {
    Input::QueueMouseButton(0, true, {10, 20});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // A button event carries a position, and that moves the mouse even without a move event.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 20));

    Input::QueueMouseMove({30, 40});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "down only in the frame it happened";
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 40));

    Input::QueueMouseButton(0, false, {31, 41});
    Frame();
    // The up edge follows the same rule as the down edge: it is true in the frame that applied the
    // release and gone in the next.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // A click inside one frame shows both edges.
    Input::QueueMouseButton(1, true, {5, 5});
    // Both events are queued before one BeginFrame. The edges are collected separately from the
    // held state, which ends as the last event left it: up.
    Input::QueueMouseButton(1, false, {5, 5});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));

    // Buttons outside 0..2 are ignored, queries outside too.
    Input::QueueMouseButton(7, true, {1, 1});
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    // The button number 7 is dropped, but the position that came with the event still counts.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(1, 1));
}

TEST_F(InputTest, WheelAddsUpWithinAFrameAndResets) {
    Input::QueueWheel({0, 1});
    Input::QueueWheel({0.5f, 2});
    Frame();
    // Both axes are summed over the queued events: 0 + 0.5 and 1 + 2. The next frame has no wheel
    // event and must read zero, or scrolling would never stop.
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.5f, 3));
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));
}

TEST_F(InputTest, KeysAreDownOnceAndHeldUntilReleased) {
    Input::QueueKey(SDLK_SPACE, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(Input::GetKey(SDLK_SPACE));
    Input::QueueKey(SDLK_SPACE, true);  // key repeat
    Frame();
    // A second press of a key that is already held is no new edge, so the repeat leaves GetKeyDown
    // false while GetKey stays true.
    EXPECT_FALSE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(Input::GetKey(SDLK_SPACE));
    Input::QueueKey(SDLK_SPACE, false);
    Frame();
    EXPECT_FALSE(Input::GetKey(SDLK_SPACE));
}

// Frame by frame: the events queued before the frame and each finger's phase after it.
struct TouchStep {
    std::vector<std::pair<int, TouchPhase>> events;  // finger, phase (positions move along x)
    std::string finger1, finger2;                    // phase of fingers 1 and 2 ("-": absent)
};

struct TouchCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and keep to
    // letters, digits and underscores.
    const char* name;
    std::vector<TouchStep> steps;
};

// InputTest already brings in the test base class, so only the parameter interface is added; the
// resets of the fixture apply to each case.
class TouchPhaseTest : public InputTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchPhaseTest, PhasesFollowTheFingers) {
    // Lives outside the loop and grows by 10 with each event of the whole case, so no two events
    // share an x and a Moved event is a real movement. In the second case the first three events
    // lie at 10, 20 and 30; y is 100 times the finger's number.
    float x = 0;
    int frame = 0;
    for (const TouchStep& s : GetParam().steps) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame++);
        for (auto [finger, phase] : s.events) Input::QueueTouch(finger, phase, {x += 10, 100.0f * finger});
        Frame();
        EXPECT_EQ(PhaseOf(1), s.finger1);
        EXPECT_EQ(PhaseOf(2), s.finger2);
        // A finger counts while it has a phase, including the frame in which it is ended or
        // canceled. The comparisons add up as 0 or 1 each.
        EXPECT_EQ(Input::touchCount(), (s.finger1 != "-") + (s.finger2 != "-"));
    }
}

using P = TouchPhase;
// Each row is one frame, and a finger shows one phase per frame. When a frame brings more than
// fits, the rest waits: Began and Ended together read "began" now and "ended" in the next frame,
// and Ended followed by Began reads "ended" and then "began". A Moved after Began in the same
// frame is absorbed, and a finger that is down without an event reads "stationary".
INSTANTIATE_TEST_SUITE_P(
    Touches, TouchPhaseTest,
    ::testing::Values(
        TouchCase{"one_finger_through_every_phase",
                  {{{{1, P::Began}}, "began", "-"},
                   {{}, "stationary", "-"},
                   {{{1, P::Moved}}, "moved", "-"},
                   {{}, "stationary", "-"},
                   {{{1, P::Ended}}, "ended", "-"},
                   {{}, "-", "-"}}},
        TouchCase{"two_fingers_independent",
                  {{{{1, P::Began}}, "began", "-"},
                   {{{2, P::Began}, {1, P::Moved}}, "moved", "began"},
                   {{{2, P::Moved}}, "stationary", "moved"},
                   {{{1, P::Canceled}}, "canceled", "stationary"},
                   {{{2, P::Ended}}, "-", "ended"},
                   {{}, "-", "-"}}},
        TouchCase{"moved_in_the_frame_it_began_stays_began",
                  {{{{1, P::Began}, {1, P::Moved}}, "began", "-"}, {{{1, P::Moved}}, "moved", "-"}}},
        TouchCase{"a_tap_inside_one_frame_is_seen_beginning_then_ending",
                  {{{{1, P::Began}, {1, P::Ended}}, "began", "-"}, {{}, "ended", "-"}, {{}, "-", "-"}}},
        TouchCase{"a_finger_lifted_and_put_down_again_inside_one_frame",
                  {{{{1, P::Began}}, "began", "-"},
                   {{{1, P::Ended}, {1, P::Began}}, "ended", "-"},
                   {{}, "began", "-"},
                   {{}, "stationary", "-"}}},
        TouchCase{"events_for_unknown_fingers_are_ignored",
                  {{{{2, P::Moved}, {2, P::Ended}}, "-", "-"}, {{{1, P::Began}}, "began", "-"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, TouchPositionsAndDeltas) {
    Input::QueueTouch(3, TouchPhase::Began, {10, 10});
    Frame();
    // GetTouch takes an index into this frame's touches, not a finger number: finger 3 is the only
    // touch and so sits at index 0.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 10));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
    EXPECT_TRUE(Input::touchSupported());

    Input::QueueTouch(3, TouchPhase::Moved, {15, 10});
    Input::QueueTouch(3, TouchPhase::Moved, {20, 30});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(20, 30));
    // Measured from where the last frame ended, (20, 30) - (10, 10), and not from the move before
    // it, which would give (5, 20).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 20)) << "the whole frame's movement";
    Frame();
    // The finger is still down but had no event, so its delta falls back to zero and is not
    // reported twice.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range gives an empty touch";
}

TEST_F(InputTest, EngineFramesApplyInjectedInputInTheInputPhase) {
    host::Engine engine;
    // Events queued during a frame stay pending until this hook runs BeginFrame in a later one.
    engine.AddPhaseHook(host::FramePhase::Input, [] { Input::BeginFrame(); });
    struct Reader : host::Behaviour {
        std::vector<bool> downs;
        void Update() override {
            downs.push_back(Input::GetMouseButtonDown(0));
            // Injected during the frame: seen next frame, like an event that arrives late.
            if (downs.size() == 1) Input::QueueMouseButton(0, true, {1, 1});
        }
    };
    auto* r = engine.scene().CreateGameObject("R")->AddComponent<Reader>();
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    // The first Update sees nothing and queues the press, the second sees the down edge, and by
    // the third the edge is over though the button is still held.
    EXPECT_EQ(r->downs, (std::vector<bool>{false, true, false}));
}

}  // namespace
