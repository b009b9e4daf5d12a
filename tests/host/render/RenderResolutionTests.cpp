// A reduced render resolution: a 360 x 640 game view drawn offscreen in a
// 450 x 800 window and scaled up. What Screen reports, what the canvas
// scaler sizes to, where a window click lands and what the pixels show must
// all agree. The PNGs stay in the build folder (render_resolution_*.png).
#include "RenderFixture.h"

#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/window/Window.h"

namespace host::test {

namespace {
const glm::ivec3 kBackground(51, 51, 64);  // (0.2, 0.2, 0.25)
const glm::ivec3 kRed(255, 0, 0);
const glm::ivec3 kGreen(0, 255, 0);
const glm::ivec3 kBlue(0, 0, 255);
}  // namespace

class RenderResolution : public RenderFixture {
protected:
    ui::Canvas* canvas = nullptr;
    int clicks = 0;

    // A blue box in the middle of the world (depth-tested, so the offscreen
    // target's depth buffer takes part) under a 750 x 1334 canvas (expand)
    // with a red button at (500..700, 1000..1200) and a green block at the
    // bottom-left corner (0..150, 0..150).
    void Build() {
        OrthoCamera(4.0f, {0, 10, -10}, {45, 0, 0}, {0.2f, 0.2f, 0.25f, 1});
        Box("box", {0, 0, 0}, {1, 1, 1}, {0, 0, 1, 1});
        GameObject* c = engine->scene().CreateGameObject("Canvas");
        c->SetLayer(Layers::UI);
        canvas = c->AddComponent<ui::Canvas>();
        auto* scaler = c->AddComponent<ui::CanvasScaler>();
        scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {750, 1334};
        scaler->screenMatchMode = ui::ScreenMatchMode::Expand;
        c->AddComponent<ui::GraphicRaycaster>();
        ui::Image* b = AddImage(c, "Button", {500, 1000}, {200, 200}, glm::vec4(1, 0, 0, 1));
        auto* button = b->gameObject()->AddComponent<ui::Button>();
        button->SetTargetGraphic(b);
        button->onClick().AddListener([this] { ++clicks; });
        AddImage(c, "Corner", {0, 0}, {150, 150}, glm::vec4(0, 1, 0, 1));
        engine->scene().CreateGameObject("EventSystem")->AddComponent<ui::EventSystem>();
    }
    ui::Image* AddImage(GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                        glm::vec4 color) {
        GameObject* o = parent->CreateChild(name);
        auto* rt = o->AddComponent<ui::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        auto* img = o->AddComponent<ui::Image>();
        img->SetColor(color);
        return img;
    }
    // Presses and releases the left button at a window point, one frame each.
    void ClickWindow(glm::ivec2 at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = at.x;
            e.button.y = at.y;
            e.button.windowID = SDL_GetWindowID(video->window().sdl());
            SDL_PushEvent(&e);
            video->PumpEvents();
            engine->Step(1.0 / 60);
        }
    }
    // A canvas point (bottom-left origin) as a window point (top-left origin).
    glm::ivec2 CanvasToWindow(glm::vec2 p) const {
        const glm::ivec4 v = video->window().gameView();
        const float s = std::min(v.z / 750.0f, v.w / 1334.0f);
        return {v.x + static_cast<int>(p.x * s),
                video->window().drawableSize().y - v.y - static_cast<int>(p.y * s)};
    }
};

TEST_F(RenderResolution, RequestsBelowTheViewDrawOffscreenAndOthersDrawNative) {
    Open(450, 800);
    const glm::ivec4 v = video->window().gameView();
    const glm::ivec2 view(v.z, v.w);
    struct Case {
        glm::ivec2 request, expectRequest, expectSize;
    };
    const Case cases[] = {
        {{360, 640}, {360, 640}, {360, 640}},
        {{0, 0}, {0, 0}, view},
        {{2000, 4000}, {2000, 4000}, view},         // not below the view: native
        {{360, 4000}, {360, 4000}, {360, view.y}},  // one axis below: that axis only
        {{-5, 640}, {0, 0}, view},                  // nonsense is native
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.request.x << " x " << c.request.y);
        video->SetRenderResolution(c.request.x, c.request.y);
        EXPECT_EQ(video->renderResolution(), c.expectRequest);
        EXPECT_EQ(video->renderSize(), c.expectSize);
        EXPECT_EQ(glm::ivec2(Screen::width(), Screen::height()), c.expectSize);
        EXPECT_EQ(video->renderer().offscreen(), c.expectSize != view);
        const Image shot = Frame();
        EXPECT_EQ(glm::ivec2(shot.width, shot.height), c.expectSize);
    }
}

TEST_F(RenderResolution, ReducedViewScalesTheCanvasTakesClicksInPlaceAndFillsTheWindow) {
    Open(450, 800);
    Build();
    video->SetRenderResolution(360, 640);
    const Image small = Frame();
    const Image whole = video->CaptureDrawable();
    SaveArtefact(small, "render_resolution_small.png");
    SaveArtefact(whole, "render_resolution_window.png");

    // The canvas sizes to the render resolution, not the window.
    EXPECT_NEAR(canvas->scaleFactor(), std::min(360.0f / 750.0f, 640.0f / 1334.0f), 1e-4f);

    // Drawn at 360 x 640: the button (500..700, 1000..1200 in canvas units)
    // and the corner block, background between them.
    ASSERT_EQ(glm::ivec2(small.width, small.height), glm::ivec2(360, 640));
    const float s = canvas->scaleFactor();
    auto px = [&](float x, float y) {
        return glm::ivec2(static_cast<int>(x * s), 639 - static_cast<int>(y * s));
    };
    for (auto [p, rgb] : {std::pair{px(600, 1100), kRed},
                          {px(75, 75), kGreen},
                          {px(300, 300), kBackground},
                          {{180, 320}, kBlue},
                          {px(510, 1010), kRed},
                          {px(690, 1190), kRed},
                          {px(720, 1100), kBackground}})
        EXPECT_TRUE(PixelNear(small, p.x, p.y, rgb));

    // Scaled up into the window's game view: the same places, window pixels.
    for (auto [p, rgb] : {std::pair{CanvasToWindow({600, 1100}), kRed},
                          {CanvasToWindow({75, 75}), kGreen},
                          {CanvasToWindow({300, 300}), kBackground},
                          {CanvasToWindow({375, 667}), kBlue},
                          {CanvasToWindow({720, 1100}), kBackground}})
        EXPECT_TRUE(PixelNear(whole, p.x, p.y, rgb));
    // Linear scaling: an edge of the button blends over a pixel or two, not more.
    const glm::ivec2 left = CanvasToWindow({500, 1100});
    EXPECT_TRUE(PixelNear(whole, left.x + 3, left.y, kRed));
    EXPECT_TRUE(PixelNear(whole, left.x - 3, left.y, kBackground));

    // A click at the button's place in the window clicks it; one beside it
    // does not. Unscaled, the window point of the button's centre would land
    // above the 640-pixel view and miss.
    ClickWindow(CanvasToWindow({600, 1100}));
    EXPECT_EQ(clicks, 1);
    ClickWindow(CanvasToWindow({300, 600}));
    EXPECT_EQ(clicks, 1);
    const glm::vec2 centre = video->window().WindowToGameView(CanvasToWindow({600, 1100}));
    EXPECT_GT(centre.y, 640.0f);

    // Back to native: the window's own size again.
    video->SetRenderResolution(0, 0);
    const Image native = Frame();
    EXPECT_EQ(glm::ivec2(native.width, native.height),
              glm::ivec2(video->window().gameView().z, video->window().gameView().w));
    const glm::ivec4 v = video->window().gameView();
    EXPECT_NEAR(canvas->scaleFactor(), std::min(v.z / 750.0f, v.w / 1334.0f), 1e-4f);
    ClickWindow(CanvasToWindow({600, 1100}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(RenderResolution, ScreenshotsAreTheReducedViewAndResizesKeepTheRequest) {
    Open(450, 800);
    Build();
    video->SetRenderResolution(360, 640);
    const std::string path = std::string(MERGEDIG_BINARY_DIR) + "/render_resolution_shot.png";
    video->RequestScreenshot(path);
    Frame();
    std::string error;
    Image shot;
    ASSERT_TRUE(LoadPng(path, shot, error)) << error;
    EXPECT_EQ(glm::ivec2(shot.width, shot.height), glm::ivec2(360, 640));

    // Another window size keeps drawing at 360 x 640; pointer positions follow.
    // (Smaller, as the offscreen driver's surface keeps its first size.)
    video->ResizeWindow(400, 700);
    EXPECT_EQ(glm::ivec2(Screen::width(), Screen::height()), glm::ivec2(360, 640));
    const Image whole = [&] {
        Frame();
        return video->CaptureDrawable();
    }();
    SaveArtefact(whole, "render_resolution_resized.png");
    const glm::ivec2 at = CanvasToWindow({600, 1100});
    EXPECT_TRUE(PixelNear(whole, at.x, at.y, kRed));
    EXPECT_TRUE(PixelNear(whole, 0, 350, {0, 0, 0}, 0));  // the letterbox bar
    ClickWindow(at);
    EXPECT_EQ(clicks, 1);
}

// A large view draws the world smaller and the edge pass scales it up; the
// UI is drawn afterwards at the view's own size, so its edges stay exact.
TEST_F(RenderResolution, LargeViewsDrawTheWorldSmallerAndTheUiSharp) {
    Open(750, 1334);
    Renderer& r = video->renderer();
    ASSERT_TRUE(r.postAntiAliasing());
    struct Case {
        float setting;
        glm::ivec2 view, world;
    };
    const Case cases[] = {
        {0.0f, {450, 800}, {450, 800}},     // below the pixel budget: full size
        {0.0f, {750, 1334}, {562, 1000}},   // above: scaled to the budget
        {0.5f, {750, 1334}, {375, 667}},    // asked for
        {7.0f, {750, 1334}, {750, 1334}},   // clamped to 1
        {0.01f, {400, 400}, {100, 100}},    // clamped to 0.25
        {-1.0f, {750, 1334}, {562, 1000}},  // nonsense: picked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << " at " << c.view.x << " x " << c.view.y);
        r.SetWorldScale(c.setting);
        EXPECT_EQ(r.WorldSize(c.view), c.world);
    }
    r.SetWorldScale(0.0f);

    Build();
    const glm::ivec4 v = video->window().gameView();
    ASSERT_EQ(glm::ivec2(v.z, v.w), glm::ivec2(750, 1334));
    const Image shot = Frame();
    SaveArtefact(shot, "render_resolution_world_scaled.png");
    ASSERT_EQ(glm::ivec2(shot.width, shot.height), glm::ivec2(750, 1334));
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-4f);
    // The button's left and bottom edges (x = 500, y = 1000) fall between two pixels.
    for (auto [p, rgb] : {std::pair{glm::ivec2(500, 1333 - 1100), kRed},
                          {{499, 1333 - 1100}, kBackground},
                          {{600, 1333 - 1000}, kRed},
                          {{600, 1333 - 999}, kBackground},
                          {{375, 667}, kBlue},
                          {{75, 1333 - 75}, kGreen}})
        EXPECT_TRUE(PixelNear(shot, p.x, p.y, rgb, 2)) << p.x << ", " << p.y;
}

}  // namespace host::test
