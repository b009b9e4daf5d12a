// Window and RenderHost: letterbox, resizing, event translation, screenshots,
// the debug overlay and the no-display message.
#include "RenderFixture.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <cstdlib>
#include <filesystem>

#include "host/core/Time.h"
#include "host/render/Overlay.h"
#include "host/render/OverlayDraw.h"
#include "host/window/Window.h"

namespace host::test {

// Renders, feeds events and takes screenshots through a real SDL window, and checks that the
// letterboxed view is the frame of reference for them all. SDL events are pushed to the queue,
// translated by PumpEvents and then, for input, seen by the game in the next engine Step. Window
// and application events take effect within PumpEvents, without a step. Overlay tests add a
// component that draws through the overlay calls and counts clicks and vertices. The last test
// changes process environment variables and puts them back before it checks anything.
TEST(Letterbox, KeepsThePortraitAspectCentredInAnyDrawable) {
    struct Case {
        glm::ivec2 drawable;
        glm::ivec4 view;
    };
    const Case cases[] = {
        {{750, 1334}, {0, 0, 750, 1334}},     // exact
        {{450, 800}, {0, 0, 450, 800}},       // 0.5625 vs 0.5622: within a pixel
        {{1920, 1080}, {656, 0, 607, 1080}},  // landscape: bars left and right
        {{750, 2000}, {0, 333, 750, 1334}},   // taller: bars top and bottom
        {{1, 1}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawable.x << "x" << c.drawable.y);
        // For 1920x1080 the height is the limit: 1080 * 750 / 1334 gives a width of 607, and half
        // of the remaining 1313 pixels puts the left edge at 656.
        glm::ivec4 v = LetterboxRect(c.drawable, {750, 1334});
        EXPECT_EQ(v, c.view);
        // The term 1 / height allows for rounding to whole pixels, which matters for tiny views:
        // 1x1 has a ratio of 1.0 against 0.562 and passes only because of it.
        EXPECT_NEAR(static_cast<double>(v.z) / v.w, 750.0 / 1334.0, 0.003 + 1.0 / v.w);
    }
}

using RenderHostTest = RenderFixture;

TEST_F(RenderHostTest, ResizingKeepsTheLetterboxAndBlackBars) {
    Open(450, 800);
    // The view is cleared to white so that it stands out from the black bars in the checks below.
    OrthoCamera(5, {0, 0, -10}, {0, 0, 0}, {1, 1, 1, 1});
    struct Size {
        int w, h;
    };
    // The sizes give side bars, then bars at top and bottom, then no bars, where both conditional
    // blocks below are skipped.
    for (Size s : {Size{800, 800}, Size{300, 900}, Size{450, 800}}) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        video->ResizeWindow(s.w, s.h);
        glm::ivec4 v = LetterboxRect({s.w, s.h}, {750, 1334});
        // Screen reports the letterboxed view, not the window, so game code does not see the bars.
        EXPECT_EQ(Screen::width(), v.z);
        EXPECT_EQ(Screen::height(), v.w);
        Image whole;
        // The drawable is captured from inside the step, once the frame is drawn. The hook is set
        // anew in each pass because it refers to that pass's local image.
        video->onDrawn = [&] { whole = video->CaptureDrawable(); };
        engine->Step(1.0 / 60);  // draws into the new view; bars are cleared black
        ASSERT_EQ(whole.width, s.w);
        EXPECT_EQ(whole.At(v.x + v.z / 2, v.y + v.w / 2), glm::u8vec4(255, 255, 255, 255));
        EXPECT_EQ(whole.At(v.x, v.y), glm::u8vec4(255, 255, 255, 255));
        if (v.x > 0) {
            // The pixel just before the view's left edge and the first one past its right edge
            // must both be bar, which catches a view that is off by one.
            EXPECT_EQ(whole.At(v.x - 1, s.h / 2), glm::u8vec4(0, 0, 0, 255));
            EXPECT_EQ(whole.At(v.x + v.z, s.h / 2), glm::u8vec4(0, 0, 0, 255));
        }
        if (v.y > 0) {
            EXPECT_EQ(whole.At(s.w / 2, v.y - 1), glm::u8vec4(0, 0, 0, 255));
            EXPECT_EQ(whole.At(s.w / 2, v.y + v.w), glm::u8vec4(0, 0, 0, 255));
        }
    }
}

TEST_F(RenderHostTest, PointerEventsArriveInGameViewPixelsFromTheBottomLeft) {
    Open(450, 800);
    video->ResizeWindow(650, 800);  // 100 px bars left and right
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    // Window coordinates start at the top left. Less the 100 pixel bar, x is 110 - 100 = 10, and
    // counted from the bottom, y is 800 - 790 = 10.
    e.button.x = 110;
    e.button.y = 790;
    e.button.windowID = SDL_GetWindowID(video->window().sdl());
    SDL_PushEvent(&e);
    video->PumpEvents();
    engine->Step(1.0 / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 10));
}

TEST_F(RenderHostTest, WindowEventsReachTheEngine) {
    Open();
    // The event carries this window's id, as a real one would, and is pumped at once, so the
    // engine state can be read right after the call.
    auto push = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(video->window().sdl());
        SDL_PushEvent(&e);
        video->PumpEvents();
    };
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(engine->focused());
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(engine->focused());
    push(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(engine->paused());
    push(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(engine->paused());
    int lowMemory = 0;
    // The comparison adds 1 for a low-memory event and 0 for any other, so other application
    // events do not disturb the count.
    engine->AddAppEventHook([&](AppEvent e) { lowMemory += e == AppEvent::LowMemory; });
    SDL_Event low{};
    low.type = SDL_APP_LOWMEMORY;
    SDL_PushEvent(&low);
    video->PumpEvents();
    EXPECT_EQ(lowMemory, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    video->PumpEvents();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(RenderHostTest, ScreenshotIsWrittenAfterTheRequestedFrame) {
    // The unwritable path at the end logs an error on purpose, so it is announced before anything
    // runs.
    testsupport::ExpectErrorLog("screenshot failed");
    Open(375, 667);
    OrthoCamera(5, {0, 0, -10}, {0, 0, 0}, {0, 1, 0, 1});
    std::string path = std::string(MERGEDIG_BINARY_DIR) + "/render_screenshot_frame3.png";
    // A file left by an earlier run would make the check after two frames fail.
    std::filesystem::remove(path);
    std::vector<std::string> heard;
    video->onScreenshot = [&](bool ok, const std::string& what) {
        heard.push_back((ok ? "ok " : "fail ") + what);
    };
    // The count is in frames from now: with 3, the first two steps write nothing and the third
    // writes the file and calls the hook.
    video->RequestScreenshot(path, 3);
    engine->Step(1.0 / 60);
    engine->Step(1.0 / 60);
    EXPECT_FALSE(std::filesystem::exists(path));
    engine->Step(1.0 / 60);
    ASSERT_EQ(heard, std::vector<std::string>{"ok " + path});
    Image img;
    std::string error;
    ASSERT_TRUE(LoadPng(path, img, error)) << error;
    EXPECT_EQ(img.width, 375);
    EXPECT_EQ(img.height, 667);
    EXPECT_EQ(img.At(10, 10), glm::u8vec4(0, 255, 0, 255));

    // An unwritable path is reported, not thrown.
    video->RequestScreenshot("/nonexistent-dir/x.png");
    // Without a frame count, one step is enough for the request to be handled.
    engine->Step(1.0 / 60);
    ASSERT_EQ(heard.size(), 2u);
    // rfind with position 0 tests for a prefix, so a reason may follow the path.
    EXPECT_EQ(heard[1].rfind("fail /nonexistent-dir/x.png", 0), 0u) << heard[1];
}

// Draws through the host's overlay calls: a panel with a button, a line and a label.
class OverlayButton : public Behaviour {
public:
    int clicks = 0;
    // Sampled inside OnOverlay, where a frame should be open; the test without a window shows the
    // opposite result.
    bool frameOpen = false;
    // Vertices that the line call alone added in the latest overlay frame, and likewise for the
    // text below. Both are differences, because the shared draw lists may already hold other
    // shapes.
    int lineVertices = 0;
    int textVertices = 0;

protected:
    void OnOverlay() override {
        frameOpen = OverlayDraw::FrameOpen();
        OverlayPanel panel("Cheats", glm::vec2(100, 100), glm::vec2(140, 60));
        // The button is drawn and asked in one call, which returns true in the frame where the
        // click completes, so clicks adds up over frames.
        if (panel.Button(1, glm::vec2(10, 10), glm::vec2(120, 40), "Add gold")) ++clicks;
        const int background = ImGui::GetBackgroundDrawList()->VtxBuffer.Size;
        OverlayDraw::BackgroundLine(glm::vec2(0, 0), glm::vec2(50, 50), glm::vec4(1, 0, 0, 1), 2);
        lineVertices = ImGui::GetBackgroundDrawList()->VtxBuffer.Size - background;
        const int foreground = ImGui::GetForegroundDrawList()->VtxBuffer.Size;
        OverlayDraw::ForegroundText(glm::vec2(40, 0), glm::vec2(200, 100), 20, glm::vec4(1), "FPS: 60", true);
        textVertices = ImGui::GetForegroundDrawList()->VtxBuffer.Size - foreground;
    }
};

TEST(OverlayDrawHeadless, WithoutAnOverlayFrameNothingIsDrawnOrClicked) {
    EXPECT_FALSE(OverlayDraw::FrameOpen());
    OverlayDraw::BackgroundLine(glm::vec2(0), glm::vec2(10), glm::vec4(1), 1);
    OverlayDraw::ForegroundText(glm::vec2(0), glm::vec2(10), 12, glm::vec4(1), "x");
    OverlayPanel panel("Debugger", glm::vec2(0), glm::vec2(100));
    // The panel converts to false when no overlay frame is open, yet its methods may still be
    // called: Text draws nothing and Button reports no click.
    EXPECT_FALSE(panel);
    panel.Text(glm::vec2(0), "FPS");
    EXPECT_FALSE(panel.Button(0, glm::vec2(0), glm::vec2(50), "Go"));
}

TEST_F(RenderHostTest, OverlayTogglesWithF1AndTakesClicksFromTheInputPath) {
    Open(450, 800);
    auto* button = engine->scene().CreateGameObject("debug")->AddComponent<OverlayButton>();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F1;
    key.key.state = SDL_PRESSED;
    SDL_PushEvent(&key);
    video->PumpEvents();
    ASSERT_TRUE(engine->overlayVisible);
    // The button sits near window (160, 130); in game-view pixels y counts from the bottom.
    glm::vec2 at(160, 800 - 130);
    // The panel origin (100, 100) plus the button offset (10, 10) puts the button at 110 to 230
    // across and 110 to 150 down. The view fills this window, so no bar offset is added and y
    // becomes 800 - 130 = 670.
    Input::QueueMouseMove(at);
    engine->Step(1.0 / 60);
    engine->Step(1.0 / 60);  // ImGui windows appear from their second frame
    // Press and release go into separate frames, as the button has to be seen held before the
    // release can count as a click. The pointer capture is checked while it is still down.
    Input::QueueMouseButton(0, true, at);
    engine->Step(1.0 / 60);
    EXPECT_TRUE(Overlay::capturesPointer());
    Input::QueueMouseButton(0, false, at);
    engine->Step(1.0 / 60);
    EXPECT_EQ(button->clicks, 1);
    EXPECT_TRUE(button->frameOpen);
    EXPECT_GT(button->lineVertices, 0);
    EXPECT_GT(button->textVertices, 0);
    // The same key event a second time switches the overlay off again.
    SDL_PushEvent(&key);
    video->PumpEvents();
    EXPECT_FALSE(engine->overlayVisible);
}

TEST(NoDisplay, CreateFailsWithOneLineThatNamesTheFlagsThatWork) {
    // No X server, no Wayland: what a player sees on a bare console.
    std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    // Copied into strings, since changing the environment may invalidate the pointers that getenv
    // returned. An unset variable is kept as an empty string.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    // Forcing the x11 driver while DISPLAY is unset makes window creation fail even on a machine
    // that has a screen.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("DISPLAY");
    Engine engine;
    std::string error;
    auto video = RenderHost::Create(engine, RenderOptions{}, error);
    // The environment is restored before the first check, so other tests in this process find it
    // as it was.
    if (driver.empty())
        unsetenv("SDL_VIDEODRIVER");
    else
        setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    EXPECT_FALSE(video);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_NE(error.find("No display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos);
    EXPECT_NE(error.find("SDL_VIDEODRIVER=offscreen --screenshot"), std::string::npos);
    // A failed Create must not leave Screen claiming that there is a window.
    EXPECT_FALSE(Screen::hasWindow());
}

}  // namespace host::test
