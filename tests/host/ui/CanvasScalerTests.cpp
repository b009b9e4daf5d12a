// CanvasScaler "expand" and the placement of screen-space canvases.
#include "UITestSupport.h"
#include "host/ui/CameraProjector.h"

namespace uitest {
namespace {

struct WindowCase {
    int width, height;
    float scale;     // expected pixels per canvas unit
    glm::vec2 size;  // expected canvas size in units
};

// The UI groups' set-up: 750 x 1334 reference, expand.
CanvasScaler* AddGroupScaler(GameObject* canvas) {
    auto* s = canvas->AddComponent<CanvasScaler>();
    s->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = {750, 1334};
    s->screenMatchMode = ScreenMatchMode::Expand;
    return s;
}

TEST_F(UIFixture, ExpandKeepsTheReferenceAreaVisibleAtEveryWindowSize) {
    const WindowCase cases[] = {
        {750, 1334, 1.0f, {750, 1334}},            // the reference itself
        {1080, 2340, 1.44f, {750, 2340 / 1.44f}},  // a tall phone: width limits, the canvas grows taller
        {1334, 750, 750.0f / 1334, {1334 * 1334 / 750.0f, 1334}},  // a landscape window: height limits
        {375, 667, 0.5f, {750, 1334}},                             // half size
    };
    for (const WindowCase& wc : cases) {
        SCOPED_TRACE(::testing::Message() << wc.width << "x" << wc.height);
        TearDown();
        SetUp();
        Screen::SetSize(wc.width, wc.height);
        GameObject* go = MakeCanvas("UI Group - Normal");
        AddGroupScaler(go);
        auto* canvas = go->GetComponent<Canvas>();
        // A full-stretch background and a button hanging 20 units below the top centre.
        GameObject* bg = go->CreateChild("bg");
        bg->AddComponent<RectTransform>()->StretchToParent();
        bg->AddComponent<Image>();
        std::string clicks;
        Button* top = MakeButton(go, "Top", {0, 0}, {200, 100}, &clicks);
        auto* rt = top->gameObject()->GetComponent<RectTransform>();
        rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rt->SetPivot({0.5f, 1.0f});
        rt->SetAnchoredPosition({0, -20});
        Step();

        EXPECT_NEAR(canvas->scaleFactor(), wc.scale, 1e-4f);
        ExpectVec2Near(go->GetComponent<RectTransform>()->rect().size(), wc.size, 0.05f);
        auto bgCorners = bg->GetComponent<RectTransform>()->GetWorldCorners();
        ExpectVec2Near(glm::vec2(bgCorners[0]), {0, 0}, 0.05f);
        ExpectVec2Near(glm::vec2(bgCorners[2]), {wc.width, wc.height}, 0.05f);
        auto c = rt->GetWorldCorners();
        const float s = wc.scale;
        ExpectVec2Near(glm::vec2(c[1]), {wc.width / 2.0f - 100 * s, wc.height - 20 * s}, 0.05f);
        ExpectVec2Near(glm::vec2(c[3]), {wc.width / 2.0f + 100 * s, wc.height - 120 * s}, 0.05f);

        EventSystem* es = MakeEventSystem(false);
        es->Click({wc.width / 2.0f + 90 * s, wc.height - 25 * s});
        es->Click({wc.width / 2.0f + 110 * s, wc.height - 25 * s});  // just right of it: the background
        EXPECT_EQ(clicks, "Top;");
    }
}

TEST(CanvasScaler, MatchModesAndConstantSize) {
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {750, 1334};
    const glm::vec2 screen(1500, 1334);  // width ratio 2, height ratio 1
    s.screenMatchMode = ScreenMatchMode::Shrink;
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(screen), 2.0f);
    s.screenMatchMode = ScreenMatchMode::Expand;
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(screen), 1.0f);
    s.screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    s.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(s.ComputeScaleFactor(screen), std::sqrt(2.0f), 1e-5f);
    // A minimised window (zero pixels) must not yield a zero or infinite scale.
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor({0, 0}), 1.0f);
    s.uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(screen), 1.5f);
}

TEST_F(UIFixture, CameraCanvasFollowsTheWindowAndTheCamera) {
    GameObject* cam = scene().CreateGameObject("UICamera");
    auto* projector = cam->AddComponent<FixedCameraProjector>();
    projector->projection =
        MakeOrthographic({1000, 1000, 1000}, glm::quat(1, 0, 0, 0), 10.0f, {0, 0, 750, 1334});
    GameObject* go = MakeCanvas("Group");
    AddGroupScaler(go);
    auto* canvas = go->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(250);
    GameObject* box = MakeBox(go, "Box", {375 + 100, 667}, {50, 50});
    Step();
    const CameraProjection& p = projector->projection;
    ExpectVec2Near(glm::vec2(WorldToScreenPoint(p, box->transform().position())), {475, 667}, 0.01f);
    EXPECT_NEAR(WorldToScreenPoint(p, box->transform().position()).z, 250, 1e-3f);

    // The window doubles: the camera's pixel rect follows, so does the canvas.
    projector->projection =
        MakeOrthographic({1000, 1000, 1000}, glm::quat(1, 0, 0, 0), 10.0f, {0, 0, 1500, 2668});
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    ExpectVec2Near(glm::vec2(WorldToScreenPoint(projector->projection, box->transform().position())),
                   {950, 1334}, 0.02f);
}

}  // namespace
}  // namespace uitest
