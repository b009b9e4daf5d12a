// Animator: events per loop, parameters and transitions, posing, hooks, content errors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/anim/AnimationSystems.h"
#include "host/anim/Animator.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"

namespace host {
namespace {

// Records every animation event its object hears.
class EventLog final : public Behaviour, public AnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEventInfo& e) override {
        names.emplace_back(e.functionName);
        args.emplace_back(e.stringParameter);
        states.emplace_back(e.stateName);
        if (onEvent) {
            auto f = onEvent;  // the handler may destroy this receiver
            f();
        }
    }
    std::vector<std::string> names, args, states;
    std::function<void()> onEvent;
};

// Counts the enters and exits of the state it is attached to.
class CountingHook final : public AnimatorStateHook {
public:
    void OnStateEnter(Animator&, const AnimatorState& s) override { log.push_back("enter " + s.name); }
    void OnStateExit(Animator&, const AnimatorState& s) override { log.push_back("exit " + s.name); }
    static std::vector<std::string> log;
};
std::vector<std::string> CountingHook::log;

MERGEDIG_REGISTER_STATE_HOOK("TestCountingHook",
                             [](const nlohmann::json&, const std::string&, std::vector<std::string>&) {
                                 return std::make_shared<CountingHook>();
                             });

const char* DiggerJson = R"({
  "name": "TestDigger",
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "IsWork", "type": "bool"},
                 {"name": "Hit", "type": "trigger"}, {"name": "Level", "type": "int", "default": 1}],
  "clips": [
    {"name": "Dig", "length": 2, "loop": true,
     "curves": [{"path": "Body/Arm", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [-90, 0, 0]], [2, [0, 0, 0]]]},
                {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]], [2, [0, 0, 0]]]},
                {"path": "Pick", "property": "active", "keys": [[0, 1]]}],
     "events": [{"time": 1.0, "function": "OnAnimationEvent", "string": "work"}]},
    {"name": "Walk", "length": 1, "loop": true,
     "curves": [{"path": "Body", "property": "scale", "keys": [[0, 1], [0.5, 2], [1, 1]]}]},
    {"name": "Jump", "length": 0.5, "loop": false,
     "events": [{"time": 0.5, "function": "Landed"}]}
  ],
  "states": [{"name": "Idle"}, {"name": "Walk", "clip": "Walk"},
             {"name": "Dig", "clip": "Dig", "hooks": [{"type": "TestCountingHook"}]},
             {"name": "Jump", "clip": "Jump"}],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Any", "to": "Jump", "conditions": [{"parameter": "Hit", "mode": "If"}]},
    {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Idle", "to": "Dig", "conditions": [{"parameter": "IsWork", "mode": "If"}]},
    {"from": "Dig", "to": "Idle", "conditions": [{"parameter": "IsWork", "mode": "IfNot"}]},
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]}
  ]})";

std::shared_ptr<AnimatorController> Parse(const std::string& text, std::vector<std::string>& errors) {
    return AnimatorController::FromJson(nlohmann::json::parse(text), "", errors);
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        InstallAnimation(engine);
        model = engine.scene().CreateGameObject("Digger");
        body = model->CreateChild("Body");
        body->transform().SetLocalPosition({0, 2, 0});
        arm = body->CreateChild("Arm");
        pick = model->CreateChild("Pick");
        pick->SetActive(false);
        std::vector<std::string> errors;
        controller = Parse(DiggerJson, errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        animator = model->AddComponent<Animator>();
        animator->SetController(controller);
        events = model->AddComponent<EventLog>();
        CountingHook::log.clear();
    }
    void Run(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    Engine engine;
    GameObject* model = nullptr;
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    GameObject* pick = nullptr;
    std::shared_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
    EventLog* events = nullptr;
};

TEST_F(AnimatorTest, EventFiresOncePerLoopAndTwiceAsOftenAtSpeedTwo) {
    // The event sits at 1.0 s of the 2 s looping dig clip; 10 s of play.
    struct Case {
        float speed;
        size_t expected;
    };
    for (const Case& c : {Case{1.0f, 5}, Case{2.0f, 10}, Case{4.0f, 20}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        events->names.clear();
        animator->Play("Idle");
        animator->SetBool("IsWork", true);
        animator->speed = c.speed;
        Run(1);  // enters Dig
        ASSERT_TRUE(animator->IsInState("Dig"));
        Run(100);
        EXPECT_EQ(events->names.size(), c.expected);
        for (auto& a : events->args) EXPECT_EQ(a, "work");
        for (auto& s : events->states) EXPECT_EQ(s, "Dig");
        animator->SetBool("IsWork", false);
        Run(1);
    }
}

// Every event time passed is delivered once, whatever the steps: steps that
// land exactly on an event, steps across a loop's end (where the last event
// and the next loop's first meet), speed changes and a pause. The expected
// count is every k x length + event time up to the time played (the first
// step includes 0); the frame times are exact in binary, so the two agree.
TEST(AnimatorEvents, EveryEventTimePassedIsDeliveredOnceWhateverTheSteps) {
    Engine engine;
    InstallAnimation(engine);
    GameObject* o = engine.scene().CreateGameObject("Ticker");
    std::vector<std::string> errors;
    auto controller = Parse(R"({
      "clips": [{"name": "Tick", "length": 0.5, "loop": true,
                 "events": [{"time": 0, "function": "A"}, {"time": 0.25, "function": "B"},
                            {"time": 0.3, "function": "C"}, {"time": 0.5, "function": "D"}]}],
      "states": [{"name": "Tick", "clip": "Tick"}]})",
                            errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* animator = o->AddComponent<Animator>();
    animator->SetController(controller);
    auto* log = o->AddComponent<EventLog>();
    const std::vector<float> eventTimes{0.0f, 0.25f, 0.3f, 0.5f};
    auto expected = [&](double played) {
        size_t n = 0;
        for (double k = 0; k * 0.5 <= played; k += 1.0)
            for (float e : eventTimes)
                if (k * 0.5 + static_cast<double>(e) <= played) ++n;
        return n;
    };
    struct Step {
        float dt, speed;
        int times;
    };
    const Step steps[] = {{0.0625f, 1, 7},    {0.25f, 1, 5},  {0.125f, 2, 9},  {0.0f, 1, 3},
                          {0.1875f, 0.5f, 6}, {0.25f, 4, 10}, {0.0625f, 1, 40}};
    double played = 0;
    for (const Step& st : steps)
        for (int i = 0; i < st.times; ++i) {
            animator->speed = st.speed;
            animator->Advance(st.dt);
            played += static_cast<double>(st.dt * st.speed);
            ASSERT_EQ(log->names.size(), expected(played)) << "after " << played << " s played";
        }
}

// A long step plays as the short steps it stands for: whatever the frame
// time and speed, every event fires in the frame that covers its time, in
// order, also across loops, an exit time and a transition a receiver's
// parameter triggers, and each new state gets the rest of the frame. The
// timeline (played seconds): A loops 0.5 s with events at 0.13 and 0.37; the
// third "a" sets Go, so A -> B at 0.63; B (0.3 s, once) ends with "b" at 0.93
// and leaves at its exit time for C, whose "c" at 0 fires at once; the second
// "c" (1.43) sets Back, and C's recurring exit time 0.75 takes it to A at 1.68.
TEST(AnimatorCoarseSteps, EventsAndTransitionsLandWhereShortStepsPutThem) {
    std::vector<std::string> errors;
    auto controller = Parse(R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Back", "type": "bool"}],
      "clips": [{"name": "A", "length": 0.5, "loop": true,
                 "events": [{"time": 0.13, "string": "a"}, {"time": 0.37, "string": "a"}]},
                {"name": "B", "length": 0.3, "loop": false, "events": [{"time": 0.3, "string": "b"}]},
                {"name": "C", "length": 1, "loop": true,
                 "events": [{"time": 0, "string": "c"}, {"time": 0.5, "string": "c"}]}],
      "states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}, {"name": "C", "clip": "C"}],
      "transitions": [
        {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]},
        {"from": "B", "to": "C", "hasExitTime": true, "exitTime": 1},
        {"from": "C", "to": "A", "hasExitTime": true, "exitTime": 0.75,
         "conditions": [{"parameter": "Back", "mode": "If"}]}]})",
                            errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    struct Expected {
        const char* name;
        double at;  // played seconds
    };
    const std::vector<Expected> timeline{{"a", 0.13}, {"a", 0.37}, {"a", 0.63}, {"b", 0.93},
                                         {"c", 0.93}, {"c", 1.43}, {"a", 1.81}, {"a", 2.05},
                                         {"a", 2.31}, {"a", 2.55}, {"a", 2.81}};
    const double played = 3.0;  // A at 3.0 - 1.68 = 1.32
    for (float speed : {1.0f, 2.0f})
        for (float dt : {1.0f / 60.0f, 0.07f, 0.1f, 0.25f, 0.45f, 1.3f}) {
            SCOPED_TRACE("dt " + std::to_string(dt) + ", speed " + std::to_string(speed));
            Engine engine;
            InstallAnimation(engine);
            GameObject* o = engine.scene().CreateGameObject("Ticker");
            auto* animator = o->AddComponent<Animator>();
            animator->SetController(controller);
            animator->speed = speed;
            auto* log = o->AddComponent<EventLog>();
            std::vector<double> frameEnds;  // played seconds at the end of the frame of each event
            double now = 0;
            int as = 0, cs = 0;
            log->onEvent = [&] {
                frameEnds.push_back(now);
                if (log->args.back() == "a" && ++as == 3) animator->SetTrigger("Go");
                if (log->args.back() == "c" && ++cs == 2) animator->SetBool("Back", true);
            };
            const double step = static_cast<double>(dt) * speed;
            const int frames = static_cast<int>(std::floor(played / step + 1e-6));
            for (int i = 0; i < frames; ++i) {
                now = (i + 1) * step;
                animator->Advance(dt);
            }
            const double left = played - frames * step;  // the rest of the 3 s, as one more short step
            if (left > 1e-9) {
                now = played;
                animator->Advance(static_cast<float>(left / speed));
            }
            ASSERT_EQ(log->args.size(), timeline.size());
            for (size_t k = 0; k < timeline.size(); ++k) {
                SCOPED_TRACE("event " + std::to_string(k));
                EXPECT_EQ(log->args[k], timeline[k].name);
                EXPECT_GE(frameEnds[k], timeline[k].at - 1e-4);         // not before its time
                EXPECT_LT(frameEnds[k], timeline[k].at + step + 1e-4);  // in the frame that covers it
            }
            EXPECT_TRUE(animator->IsInState("A"));
            EXPECT_NEAR(animator->stateTime(), 1.32, 1e-3);
        }
}

// A parameter set before a frame takes effect before its time is spent: the
// new state plays the whole frame, whatever its length.
TEST_F(AnimatorTest, AParameterSetBeforeAFrameGivesTheNewStateThatFrame) {
    for (double dt : {1.0 / 60.0, 0.1, 0.25}) {
        SCOPED_TRACE("dt " + std::to_string(dt));
        animator->Play("Idle");
        animator->SetBool("IsWork", true);
        Run(1, dt);
        EXPECT_TRUE(animator->IsInState("Dig"));
        EXPECT_NEAR(animator->stateTime(), dt, 1e-6);
        animator->SetBool("IsWork", false);
        Run(1, dt);
        EXPECT_TRUE(animator->IsInState("Idle"));
        EXPECT_NEAR(animator->stateTime(), dt, 1e-6);
    }
    // Leaving the dig before its event's time passes fires nothing.
    events->names.clear();
    animator->SetBool("IsWork", true);
    Run(9);  // 0.9 s of the dig; the event lies at 1.0
    animator->SetBool("IsWork", false);
    Run(1);
    EXPECT_TRUE(events->names.empty());
}

TEST_F(AnimatorTest, NonLoopingClipEventFiresOnceAndExitTimeLeavesIt) {
    Run(1);
    animator->SetTrigger("Hit");
    Run(1);
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_FALSE(animator->GetBool("Hit"));  // consumed by the transition
    Run(6);                                  // past the clip's end at 0.5 s
    EXPECT_EQ(events->names, std::vector<std::string>{"Landed"});
    EXPECT_TRUE(animator->IsInState("Idle"));
    Run(10);
    EXPECT_EQ(events->names.size(), 1u);
}

TEST_F(AnimatorTest, ParametersDriveTheTransitions) {
    Run(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetFloat("Speed", 2.0f);
    Run(1);
    EXPECT_TRUE(animator->IsInState("Walk"));
    animator->SetFloat("Speed", 0.0f);
    Run(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetBool("IsWork", true);
    Run(1);
    EXPECT_TRUE(animator->IsInState("Dig"));
    EXPECT_EQ(animator->GetInteger("Level"), 1);
    // A trigger set and reset before the frame does nothing.
    animator->SetTrigger("Hit");
    animator->ResetTrigger("Hit");
    Run(1);
    EXPECT_TRUE(animator->IsInState("Dig"));
    EXPECT_EQ(CountingHook::log, (std::vector<std::string>{"enter Dig"}));
    animator->SetBool("IsWork", false);
    Run(1);
    EXPECT_EQ(CountingHook::log, (std::vector<std::string>{"enter Dig", "exit Dig"}));
}

TEST_F(AnimatorTest, ClipsPoseChildrenFromTheirRestAndRestoreItOnLeaving) {
    animator->SetBool("IsWork", true);
    Run(1);                                                         // into Dig, 0.1 s played
    Run(9);                                                         // 1.0 s into the dig clip
    EXPECT_NEAR(body->transform().localPosition().y, 3.0f, 1e-3f);  // rest 2 + offset 1
    EXPECT_NEAR(arm->transform().localEulerAngles().x, 270.0f, 0.05f);
    EXPECT_TRUE(pick->activeSelf());
    animator->SetBool("IsWork", false);
    animator->SetFloat("Speed", 1.0f);
    Run(1);  // through Idle into Walk: what Walk does not animate is back at rest
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_NEAR(body->transform().localPosition().y, 2.0f, 1e-4f);
    EXPECT_FALSE(pick->activeSelf());
    Run(4);  // 0.5 s into Walk: scale keys multiply the rest scale
    EXPECT_NEAR(body->transform().localScale().x, 2.0f, 1e-3f);
}

TEST_F(AnimatorTest, PlaybackSpeedScalesTime) {
    animator->SetBool("IsWork", true);
    animator->speed = 2.0f;
    Run(1);
    Run(4);
    EXPECT_NEAR(animator->stateTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, DisabledReceiversAndOtherObjectsHearNothing) {
    auto* childLog = body->AddComponent<EventLog>();
    events->SetEnabled(false);
    animator->SetBool("IsWork", true);
    Run(25);
    EXPECT_TRUE(events->names.empty());
    EXPECT_TRUE(childLog->names.empty());
    events->SetEnabled(true);
    Run(20);
    EXPECT_EQ(events->names.size(), 1u);
}

TEST_F(AnimatorTest, AReceiverMayDestroyEverythingDuringDelivery) {
    events->onEvent = [&] { engine.scene().Clear(); };
    animator->SetBool("IsWork", true);
    Run(30);
    EXPECT_EQ(engine.scene().roots().size(), 0u);
}

TEST_F(AnimatorTest, MissingChildrenAndParametersAreLoggedOnceAndSkipped) {
    ScopedLogCapture log;
    Destroy(arm);
    Run(1);
    animator->SetBool("IsWork", true);
    animator->SetFloat("Sped", 1.0f);
    animator->SetFloat("Sped", 2.0f);
    Run(19);
    EXPECT_EQ(log->Count("Animator on 'Digger': no parameter 'Sped'"), 1u);
    EXPECT_EQ(log->Count("Animator on 'Digger': no child 'Body/Arm' to animate"), 1u);
    EXPECT_NEAR(body->transform().localPosition().y, 2.0f + 0.1f, 1e-3f);  // the rest still plays
}

TEST_F(AnimatorTest, LibraryControllersAreFoundByName) {
    ScopedLogCapture log;
    AnimatorControllers::Add(controller);
    GameObject* other = engine.scene().CreateGameObject("Other");
    auto* a = other->AddComponent<Animator>();
    a->controllerName = "TestDigger";
    auto* b = other->CreateChild("Lost")->AddComponent<Animator>();
    b->controllerName = "NoSuchController";
    Run(2);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_TRUE(
        log->Contains(LogLevel::Warning, "Animator on 'Other/Lost': unknown controller 'NoSuchController'"));
    AnimatorControllers::Clear();
}

TEST(AnimatorControllerJson, BadContentNamesWhatAndWhere) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"states": []})", "states: expected an array of at least one state"},
        {R"({"states": [{"name": "A", "clip": "Nope"}]})", "states/0/clip: unknown clip 'Nope'"},
        {R"({"clips": [{"name": "C", "curves": [{"property": "colour", "keys": [[0, 1]]}]}], "states": [{"name": "A"}]})",
         "clips/0/curves/0/property: unknown property 'colour' (position, rotation, scale, active)"},
        {R"({"clips": [{"name": "C", "curves": [{"property": "position", "keys": [[0, [1, 2]]]}]}], "states": [{"name": "A"}]})",
         "clips/0/curves/0/keys/0/1: expected an array of 3 numbers"},
        {R"({"clips": [{"name": "C", "curves": [{"property": "scale", "keys": [[0, 1, "Wobbly"]]}]}], "states": [{"name": "A"}]})",
         "clips/0/curves/0/keys/0/2: unknown ease 'Wobbly'"},
        {R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 2}]}], "states": [{"name": "A"}]})",
         "clips/0/events/0/time: the time lies outside the clip (0 to its length)"},
        {R"({"parameters": [{"name": "B", "type": "bool"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "B", "mode": "Greater"}]}]})",
         "transitions/0/conditions/0/mode: mode 'Greater' does not fit parameter 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
         "transitions/0/to: unknown state 'B'"},
        {R"({"states": [{"name": "A", "hooks": [{"type": "Nope"}]}]})",
         "states/0/hooks/0/type: unknown state hook type 'Nope'"},
        {R"({"parameters": [{"name": "P", "type": "vector"}], "states": [{"name": "A"}]})",
         "parameters/0/type: unknown parameter type 'vector' (float, int, bool, trigger)"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states/1/name: state 'A' is declared twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> errors;
        EXPECT_EQ(Parse(c.json, errors), nullptr);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front(), c.message);
    }
    std::vector<std::string> errors;
    AnimatorController::FromJson(nlohmann::json::parse(R"({"states": 3})"), "Animators/X.json: ", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Animators/X.json: /states: expected an array of at least one state");
}

}  // namespace
}  // namespace host
