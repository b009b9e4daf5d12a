// Conversions between world, screen and rect spaces (labels that follow 3D objects, fly-to points).
#include "UITestSupport.h"
#include "host/ui/CameraProjector.h"
#include "host/ui/RectConversions.h"

namespace uitest {
namespace {

TEST_F(UIFixture, AWorldPointLandsOnTheCanvasWhereTheWorldCameraShowsIt) {
    Screen::SetSize(375, 667);  // half the reference: scale 0.5
    GameObject* canvasObj = MakeCanvas("Canvas");
    auto* scaler = canvasObj->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    GameObject* panel = canvasObj->CreateChild("Panel");
    auto* panelRt = panel->AddComponent<RectTransform>();
    panelRt->StretchToParent();
    Step();

    // The camera sits at z = -10, tilted 20 degrees down and facing +z, so the target at z = 2
    // lies in front of it. Its pixel rect equals the screen size, so its screen points and the
    // canvas share the same pixels.
    const CameraProjection world = MakePerspective(
        {0, 5, -10}, glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)), 60.0f, {0, 0, 375, 667});
    FixedCameraProjector worldCamera(world);
    const glm::vec3 target(1.5f, 0.5f, 2.0f);
    const glm::vec3 screen = WorldToScreenPoint(world, target);
    ASSERT_GT(screen.z, 0.0f);
    glm::vec2 local;
    ASSERT_TRUE(RectConversions::WorldToCanvasLocal(worldCamera, target, *panelRt, local));
    // The stretched panel has its origin at the screen centre, (187.5, 333.5), and each canvas
    // unit covers half a pixel: a point 50 pixels right of the centre is at local x = 100.
    ExpectVec2Near(local, (glm::vec2(screen) - glm::vec2(187.5f, 333.5f)) / 0.5f, 1e-2f);
    // A label placed there is drawn over the object.
    GameObject* label = MakeBox(panel, "Label", {0, 0}, {10, 10});
    auto* labelRt = label->GetComponent<RectTransform>();
    // Centre anchors make the anchored position count from the same origin as the converted point.
    labelRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    labelRt->SetAnchoredPosition(local);
    // World positions on this canvas are screen pixels, so the two compare directly.
    ExpectVec2Near(glm::vec2(label->transform().position()), glm::vec2(screen), 1e-2f);
    // Behind the camera there is nothing to show.
    EXPECT_FALSE(RectConversions::WorldToCanvasLocal(worldCamera, {0, 5, -20}, *panelRt, local));
}

TEST_F(UIFixture, ScreenPointsMapIntoRectsOfCameraCanvases) {
    GameObject* cam = scene().CreateGameObject("UICamera");
    // With the camera at (1000, 1000, 1000), world positions on the canvas are far from pixel
    // values; only a conversion through the projector can match.
    auto* projector = cam->AddComponent<FixedCameraProjector>(
        MakeOrthographic({1000, 1000, 1000}, glm::quat(1, 0, 0, 0), 6.67f, {0, 0, 750, 1334}));
    GameObject* canvasObj = MakeCanvas("Canvas");
    auto* canvas = canvasObj->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    GameObject* box = MakeBox(canvasObj, "Box", {100, 200}, {80, 40});
    auto* rt = box->GetComponent<RectTransform>();
    Step();
    glm::vec2 local;
    ASSERT_TRUE(RectConversions::ScreenToRectLocal(*rt, {120, 210}, projector, local));
    // No scaler here, so one unit is one pixel: (120, 210) minus the box centre (100, 200).
    ExpectVec2Near(local, {20, 10}, 1e-2f);
    // The box spans x 60 to 140 and y 180 to 220, so the two points fall one pixel either side of
    // its right edge.
    EXPECT_TRUE(RectConversions::RectContainsScreenPoint(*rt, {139, 219}, projector));
    EXPECT_FALSE(RectConversions::RectContainsScreenPoint(*rt, {141, 219}, projector));
    const glm::vec3 s = RectConversions::WorldToScreen(projector, box->transform().position());
    ExpectVec2Near(glm::vec2(s), {100, 200}, 1e-2f);
    EXPECT_NEAR(s.z, canvas->planeDistance(), 1e-3f);
}

}  // namespace
}  // namespace uitest
