// InputScript: the text format, its errors, and a script played into the
// input queue clicking a button by path, tapping and holding.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "host/core/Clock.h"
#include "host/core/Time.h"
#include "host/input/script/InputScript.h"
#include "host/ui/UITestSupport.h"

namespace {

using namespace host;
using namespace host::ui;

using host::InputScript;
using host::InputScriptAction;

// Parses text the test expects to be valid, under the name "t.txt" that later messages quote. A
// failure is recorded with the parser's own error but does not end the test: an empty script comes
// back, so a caller checks the size before it indexes the actions.
InputScript MustParse(const std::string& text) {
    std::string error;
    auto s = InputScript::Parse(text, "t.txt", error);
    EXPECT_TRUE(s) << error;
    return s ? *s : InputScript{};
}

TEST(InputScriptParse, TimesActionsAndComments) {
    const InputScript s = MustParse(
        "# a comment\n"
        "0.5 press 100 200\n"
        "+0.25 move 50% 25%   # drag\n"
        "\n"
        "1 release\n"
        "2 hold 10 20 1.5\n"
        "2.1 click UI Form Instances/UI Group - Normal/Form/btn_Ok\n"
        "3 key Escape\n"
        "4 wheel 0 -1\n"
        "5 quit\r\n");
    const auto& a = s.actions();
    // Nine actions come from eight action lines, because hold gives two; the comment and the blank
    // line give none. The size is asserted since the checks below index up to 8.
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a[0].kind, InputScriptAction::Kind::Press);
    // A leading + counts from the time of the line before: 0.5 + 0.25.
    EXPECT_DOUBLE_EQ(a[1].time, 0.75);
    // A percent sign makes the coordinate a fraction, so 25% is stored as 0.25.
    EXPECT_TRUE(a[1].x.fraction);
    EXPECT_FLOAT_EQ(a[1].y.value, 0.25f);
    // A release may leave its position out.
    EXPECT_FALSE(a[2].hasPoint);
    // hold: a press now and a release 1.5 s later, sorted into the timeline.
    EXPECT_EQ(a[3].kind, InputScriptAction::Kind::Press);
    EXPECT_EQ(a[4].kind, InputScriptAction::Kind::Click);
    // The path contains spaces, so it has to be taken whole and not cut at the first one.
    EXPECT_EQ(a[4].path, "UI Form Instances/UI Group - Normal/Form/btn_Ok");
    EXPECT_EQ(a[5].kind, InputScriptAction::Kind::Key);
    EXPECT_EQ(a[5].key, SDLK_ESCAPE);
    EXPECT_EQ(a[6].kind, InputScriptAction::Kind::Release);
    // 2 + 1.5 puts the release at 3.5, behind the key at 3 and ahead of the wheel at 4, although
    // its line stands before both.
    EXPECT_DOUBLE_EQ(a[6].time, 3.5);
    EXPECT_EQ(a[6].line, 6);
    // The quit line ends in \r\n, so the carriage return must not become part of the action's
    // name.
    EXPECT_EQ(a[8].kind, InputScriptAction::Kind::Quit);
    EXPECT_DOUBLE_EQ(s.duration(), 5.0);
}

TEST(InputScriptParse, ABadLineIsNamedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 press 1 2\nsoon press 1 2", "t.txt:2: \"soon\" is not a time"},
        {"\n\n1 prss 1 2", "t.txt:3: unknown action \"prss\""},
        {"1 press 1", "t.txt:1: press takes X Y"},
        {"1 press a 2", "t.txt:1: bad point"},
        {"1 key NoSuchKey", "t.txt:1: unknown key \"NoSuchKey\""},
        {"1 hold 1 2 -3", "t.txt:1: \"-3\" is not a number of seconds"},
        {"1", "t.txt:1: a time without an action"},
        {"-1 quit", "t.txt:1: \"-1\" is not a time"},
        {"1 click", "t.txt:1: click takes the path"},
        {"1 clock soon", "t.txt:1: \"soon\" is not a number of seconds to move the clock"},
        {"1 clock 1e12", "t.txt:1: \"1e12\" is not a number of seconds to move the clock"},
        // Found by fuzzing: numbers that are finite as doubles but not as the floats or the
        // run time they become.
        {"1 hold 2777777777777777777777777777777777777777777724 400 050", "t.txt:1: bad point for hold"},
        {"1 press 1e39 2", "t.txt:1: bad point"},
        {"1 wheel 0 -1e300", "t.txt:1: bad wheel amounts"},
        {"1e308 quit\n+1e308 quit", "t.txt:2: \"+1e308\" is a time beyond any run"},
        {"1e308 hold 1 2 1e308", "t.txt:1: \"1e308\" is not a number of seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "t.txt", error));
        // rfind from position 0 can match only at the start, so this is a prefix check and the
        // message may go on with more help.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/script.txt: cannot be read"), std::string::npos);
}

class InputScriptPlay : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Time is static and outlives a test, so it is reset here and again after the test.
        host::Time::Reset();
        canvas = MakeCanvas("Canvas");
        GameObject* panel = MakeBox(canvas, "Panel", {375, 667}, {750, 1334}, false);
        panel->GetComponent<RectTransform>()->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        panel->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
        // Each click appends the button's name and a semicolon to clicks, which lets a test check
        // number and order in one comparison.
        MakeButton(panel, "btn_Ok", {500, 300}, {100, 100}, &clicks);
        MakeEventSystem();
    }
    void TearDown() override {
        UIFixture::TearDown();
        host::Time::Reset();
    }
    void Play(const std::string& text) {
        // The script goes before the hook that applies the input queue.
        engine->RemoveHook(inputHook);
        host::InstallInputScript(*engine, MustParse(text));
        // Adding the hook again puts it behind the script, so what the script queues in a frame is
        // applied in that same frame. The new handle replaces the one just removed.
        inputHook = engine->AddPhaseHook(host::FramePhase::Input, [] { Input::BeginFrame(); });
    }
    GameObject* canvas = nullptr;
    std::string clicks;
};

// The clock moves when its line plays, on top of the clock installed, until the shift is taken away.
TEST_F(InputScriptPlay, AClockLineMovesTheClockTheGameReads) {
    const int64_t start = host::TicksFromDateTime({2026, 3, 1, 12, 0, 0});
    host::ScopedFakeClock clock(start);
    Play("1 clock -3600\n2 clock 86400.5\n");
    // Runs frames of 0.1 s until the unscaled time reaches the target, so it can stop a little
    // past it.
    auto stepTo = [&](double seconds) {
        while (host::Time::UnscaledTime() < seconds) Step(0.1);
    };
    stepTo(0.9);
    EXPECT_EQ(host::Clock::UtcNowTicks(), start);
    stepTo(1.15);
    EXPECT_EQ(host::Clock::UtcNowTicks(), start - 3600 * host::TicksPerSecond);
    stepTo(2.15);
    // Shifts add up: -3600 + 86400.5 is 82800.5 s, with the half second written as half of
    // TicksPerSecond.
    EXPECT_EQ(host::Clock::LocalNowTicks(), start + 82800 * host::TicksPerSecond + host::TicksPerSecond / 2);
    host::Clock::ClearShift();
    EXPECT_EQ(host::Clock::UtcNowTicks(), start);
}

TEST_F(InputScriptPlay, ClicksByFullOrShortPathAndTaps) {
    Play(
        "0.1 click Canvas/Panel/btn_Ok\n"
        "0.3 click btn_Ok\n"
        "0.5 tap 500 300\n"
        "0.7 tap 10 10\n"
        "1 quit\n");
    auto* player = engine->GetService<host::InputScriptPlayer>();
    // Quit is due at 1 s; 80 frames of 0.05 s allow 4 s before the loop gives up.
    for (int i = 0; i < 80 && !engine->quitRequested(); ++i) Step(0.05);
    // The full path, the short name and the tap at 500 300 give one click each. The tap at 10 10
    // lands outside the button and adds nothing.
    EXPECT_EQ(clicks, "btn_Ok;btn_Ok;btn_Ok;");
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_TRUE(player->finished());
}

TEST_F(InputScriptPlay, HoldKeepsTheButtonDownForItsTimeAndAMissingClickIsSkipped) {
    host::ScopedLogCapture log;
    Play(
        "0 hold 100 100 0.5\n"
        "0 click Nowhere/btn_None\n");
    int heldFrames = 0;
    bool sawUp = false;
    for (int i = 0; i < 20; ++i) {
        Step(0.05);
        if (Input::GetMouseButton(0)) ++heldFrames;
        // The up edge shows for a single frame, so it is remembered across the loop.
        sawUp = sawUp || Input::GetMouseButtonUp(0);
    }
    EXPECT_TRUE(sawUp);
    // 0.5 s at 0.05 s a frame is 10 frames; one either way is allowed for the frame in which the
    // release falls.
    EXPECT_NEAR(heldFrames, 10, 1);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 100));
    // The click waits for its object, then gives up with the file and line.
    for (int i = 0; i < 220; ++i) Step(0.05);
    EXPECT_TRUE(log->Contains(host::LogLevel::Warning,
                              "t.txt:2: no active object at \"Nowhere/btn_None\"; the click is skipped"));
    EXPECT_EQ(clicks, "");
}

}  // namespace
