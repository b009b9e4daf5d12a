// Hit testing and clicks: which UI target takes the pointer, in every canvas mode.
#include <functional>
#include <vector>

#include "UITestSupport.h"
#include "host/ui/CameraProjector.h"

namespace uitest {
namespace {

// Presses, moves and releases at chosen screen points go through an EventSystem, and the checks
// compare which object is hit, whether the pointer is over the UI and which buttons log a click. A
// parameterised fixture rebuilds the same two-canvas world for each table row, and the whole table
// runs once per canvas mode with identical coordinates and results. The standalone tests cover
// rect edges, destruction during a press, transformed elements and a world-space canvas.
enum class Mode { Overlay, OrthographicCamera, PerspectiveCamera };

// Two canvases over a 750 x 1334 view:
//   Low (sorting 0): Row (group) { A (200,400) 200x200, A2 (250,400) 100x100 drawn over A },
//                    B (500,400) 200x200, C (375,1000) 100x100
//   High (sorting 5): CoverGroup { Cover (375,1000) 300x300 }
struct HitWorld {
    GameObject* low = nullptr;
    GameObject* high = nullptr;
    GameObject* row = nullptr;
    Button* a = nullptr;
    Button* a2 = nullptr;
    Button* b = nullptr;
    Button* c = nullptr;
    GameObject* cover = nullptr;
    CanvasGroup* rowGroup = nullptr;
    CanvasGroup* coverGroup = nullptr;
    EventSystem* es = nullptr;
    std::string clicks;
};

// One table row, filled by position, so the field order must match the rows in Cases(). A null
// modify or whilePressed means no change; whilePressed runs after the press and before the moves.
struct HitCase {
    const char* name;
    std::function<void(HitWorld&)> modify;
    glm::vec2 press;
    std::vector<glm::vec2> moves;
    glm::vec2 release;
    const char* clicks;   // buttons clicked, "X;" each
    const char* topmost;  // object hit at the press point ("" for none)
    std::function<void(HitWorld&)> whilePressed = nullptr;
};

class HitTest : public UIFixture, public ::testing::WithParamInterface<Mode> {
protected:
    HitWorld Build() {
        HitWorld w;
        w.low = MakeCanvas("Low", 0);
        w.high = MakeCanvas("High", 5);
        if (GetParam() != Mode::Overlay) {
            GameObject* cam = scene().CreateGameObject("UICamera");
            // All three coordinates are 1000 and the camera is also turned 20 degrees, so screen
            // points reach the canvases only if the hit test uses the camera's full pose.
            const glm::vec3 pos(1000.0f);
            const glm::quat rot = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
            // The camera's view has the same 750 x 1334 size as the layout, which lets the table
            // use one set of points in every mode.
            const glm::vec4 view(0, 0, 750, 1334);
            cam->AddComponent<FixedCameraProjector>(
                GetParam() == Mode::OrthographicCamera
                    ? MakeOrthographic(pos, rot, 5.0f, view, 0.3f, 300.0f)
                    : MakePerspective(pos, rot, 60.0f, view, 0.3f, 300.0f));
            // Low lies farther away than High, in step with their sorting orders 0 and 5. The row
            // that raises Low to sorting 10 still expects C at distance 300 to beat Cover at 250,
            // so sorting order outranks distance.
            for (auto [go, distance] : {std::pair{w.low, 300.0f}, std::pair{w.high, 250.0f}}) {
                Canvas* canvas = go->GetComponent<Canvas>();
                canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
                canvas->SetWorldCamera(cam);
                canvas->SetPlaneDistance(distance);
                canvas->Refresh();
                // Really in front of the camera, not drawn as an overlay.
                EXPECT_NEAR(glm::dot(go->transform().position() - pos, rot * glm::vec3(0, 0, 1)), distance,
                            1e-2f);
                EXPECT_NE(canvas->eventCamera(), nullptr);
            }
        }
        w.row = MakeBox(w.low, "Row", {375, 400}, {750, 300}, false);
        w.row->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
        w.rowGroup = w.row->AddComponent<CanvasGroup>();
        // Row's rect spans x 0..750, y 250..550: its lower-left is (0, 250).
        w.a = MakeButton(w.row, "A", {200, 150}, {200, 200}, &w.clicks);
        // Row-local y 150 becomes 250 + 150 = 400 on screen. A2 then spans x 200..300, y 350..450,
        // inside A's x 100..300, y 300..500: a press at (150,400) reaches only A, while (250,400)
        // lies over both.
        w.a2 = MakeButton(w.row, "A2", {250, 150}, {100, 100}, &w.clicks);
        w.b = MakeButton(w.low, "B", {500, 400}, {200, 200}, &w.clicks);
        w.c = MakeButton(w.low, "C", {375, 1000}, {100, 100}, &w.clicks);
        // This rect covers the full view, yet a press at (375,100) is expected to hit nothing: a
        // box made with false is not a pointer target. Cover, made without it, spans x 225..525, y
        // 850..1150 and hides all of C.
        GameObject* coverRoot = MakeBox(w.high, "CoverGroup", {375, 667}, {750, 1334}, false);
        w.coverGroup = coverRoot->AddComponent<CanvasGroup>();
        w.cover = MakeBox(coverRoot, "Cover", {375, 1000}, {300, 300});
        w.es = MakeEventSystem(false);
        return w;
    }
};

// The table is built on first use and shared by all three modes. The lambdas capture nothing and
// take the world by reference, because each run has new objects.
const std::vector<HitCase>& Cases() {
    static const std::vector<HitCase> cases = {
        {"a button alone", nullptr, {150, 400}, {}, {150, 400}, "A;", "A"},
        {"the later sibling is on top", nullptr, {250, 400}, {}, {250, 400}, "A2;", "A2"},
        {"a higher canvas covers a lower one", nullptr, {375, 1000}, {}, {375, 1000}, "", "Cover"},
        {"blocksRaycasts false passes through",
         [](HitWorld& w) { w.coverGroup->blocksRaycasts = false; },
         {375, 1000},
         {},
         {375, 1000},
         "C;",
         "C"},
        {"an inactive object takes no click",
         [](HitWorld& w) { w.a2->gameObject()->SetActive(false); },
         {250, 400},
         {},
         {250, 400},
         "A;",
         "A"},
        {"an inactive cover lets the click through",
         [](HitWorld& w) { w.cover->SetActive(false); },
         {375, 1000},
         {},
         {375, 1000},
         "C;",
         "C"},
        {"a non-interactable button blocks but does not click",
         [](HitWorld& w) { w.a2->SetInteractable(false); },
         {250, 400},
         {},
         {250, 400},
         "",
         "A2"},
        {"a non-interactable group takes no clicks",
         [](HitWorld& w) { w.rowGroup->interactable = false; },
         {150, 400},
         {},
         {150, 400},
         "",
         "A"},
        {"a disabled group has no effect",
         [](HitWorld& w) {
             // With interactable left false, a click on A can only happen if the disabled group is
             // ignored.
             w.rowGroup->interactable = false;
             w.rowGroup->SetEnabled(false);
         },
         {150, 400},
         {},
         {150, 400},
         "A;",
         "A"},
        {"a press on one button released on another clicks neither",
         nullptr,
         {150, 400},
         {},
         {500, 400},
         "",
         "A"},
        {"a press off the UI released on a button clicks nothing",
         nullptr,
         {375, 100},
         {},
         {500, 400},
         "",
         ""},
        {"dragging off and back onto the button still clicks",
         nullptr,
         {150, 400},
         {{500, 400}, {700, 700}},
         {150, 400},
         "A;",
         "A"},
        {"raycastTarget false passes through",
         [](HitWorld& w) { w.a2->gameObject()->GetComponent<Image>()->SetRaycastTarget(false); },
         {250, 400},
         {},
         {250, 400},
         "A;",
         "A"},
        {"a disabled image is neither drawn nor hit",
         [](HitWorld& w) { w.cover->GetComponent<Image>()->SetEnabled(false); },
         {375, 1000},
         {},
         {375, 1000},
         "C;",
         "C"},
        {"a canvas without an enabled raycaster is not hit",
         [](HitWorld& w) { w.high->GetComponent<GraphicRaycaster>()->SetEnabled(false); },
         {375, 1000},
         {},
         {375, 1000},
         "C;",
         "C"},
        {"a higher sorting order brings the lower canvas on top",
         [](HitWorld& w) { w.low->GetComponent<Canvas>()->SetSortingOrder(10); },
         {375, 1000},
         {},
         {375, 1000},
         "C;",
         "C"},
        {"a button made non-interactable while held does not click",
         nullptr,
         {150, 400},
         {},
         {150, 400},
         "",
         "A",
         [](HitWorld& w) { w.a->SetInteractable(false); }},
        {"a button hidden while held does not click",
         nullptr,
         {150, 400},
         {},
         {150, 400},
         "",
         "A",
         [](HitWorld& w) { w.row->SetActive(false); }},
    };
    return cases;
}

TEST_P(HitTest, TopmostTargetTakesThePointerAndClicksNeedPressAndReleaseOnTheSameButton) {
    for (const HitCase& hc : Cases()) {
        SCOPED_TRACE(hc.name);
        // Gives every row a fresh scene, so no change or held press leaks into the next.
        // GoogleTest has already called SetUp before the body and calls TearDown after it, so
        // tearing down first keeps the pairs balanced.
        TearDown();
        SetUp();
        HitWorld w = Build();
        if (hc.modify) hc.modify(w);
        GameObject* top = w.es->RaycastTopmost(hc.press);
        EXPECT_EQ(top ? top->name() : std::string(), hc.topmost);
        w.es->PointerDown(kMousePointerId, hc.press);
        // Wrapping topmost in std::string compares characters; two const char pointers would
        // compare addresses. The press alone must set this state, as no move came before it.
        EXPECT_EQ(w.es->IsPointerOverGameObject(), std::string(hc.topmost) != "");
        // The press has already landed here, so the two rows that use this check that the button's
        // state matters again at release.
        if (hc.whilePressed) hc.whilePressed(w);
        for (glm::vec2 m : hc.moves) w.es->PointerMove(kMousePointerId, m);
        w.es->PointerUp(kMousePointerId, hc.release);
        EXPECT_EQ(w.clicks, hc.clicks);
    }
}

INSTANTIATE_TEST_SUITE_P(CanvasModes, HitTest,
                         ::testing::Values(Mode::Overlay, Mode::OrthographicCamera, Mode::PerspectiveCamera),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Mode::Overlay:
                                     return std::string("Overlay");
                                 case Mode::OrthographicCamera:
                                     return std::string("OrthographicCamera");
                                 // Also catches any Mode added later, which would then repeat this
                                 // name and be rejected as a duplicate; a new mode needs its own
                                 // case.
                                 default:
                                     return std::string("PerspectiveCamera");
                             }
                         });

TEST_F(UIFixture, PointerOverUIFollowsTheTopmostTargetAndEdgesCount) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeBox(canvas, "Panel", {375, 667}, {100, 100});
    EventSystem* es = MakeEventSystem(false);
    // Panel spans x 325..425 and y 617..717. Its lower-left and upper-right corners count as
    // inside, while 324 and 718, one unit beyond, are outside.
    struct {
        glm::vec2 p;
        bool over;
    } points[] = {{{375, 667}, true},  {{325, 617}, true},  {{425, 717}, true},
                  {{324, 667}, false}, {{375, 718}, false}, {{0, 0}, false}};
    for (auto& pt : points) {
        SCOPED_TRACE(testing::Message() << pt.p.x << "," << pt.p.y);
        es->PointerMove(kMousePointerId, pt.p);
        EXPECT_EQ(es->IsPointerOverGameObject(), pt.over);
    }
}

TEST_F(UIFixture, AButtonDestroyedBetweenPressAndReleaseIsNotCalled) {
    std::string clicks;
    GameObject* canvas = MakeCanvas("Canvas");
    Button* a = MakeButton(canvas, "A", {375, 667}, {200, 200}, &clicks);
    EventSystem* es = MakeEventSystem(false);
    es->PointerDown(kMousePointerId, {375, 667});
    Destroy(a->gameObject());
    Step();
    // A new button in the same place must not take the old press either.
    MakeButton(canvas, "A", {375, 667}, {200, 200}, &clicks);
    // Ends the press that began on the destroyed button, as the pointer id is the same. Both
    // buttons write to one log, so an empty string means neither was called.
    es->PointerUp(kMousePointerId, {375, 667});
    EXPECT_EQ(clicks, "");
}

TEST_F(UIFixture, ScaledAndRotatedElementsAreHitWhereTheyAreDrawn) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* form = MakeBox(canvas, "Form", {375, 667}, {400, 400});
    EventSystem* es = MakeEventSystem(false);
    form->transform().SetLocalScale(glm::vec3(0.4f));  // a form opening from 0.4
    // At scale 0.4 the half width is 200 * 0.4 = 80: an offset of 70 is inside and 90 outside,
    // though both would be inside the unscaled 200.
    EXPECT_EQ(es->RaycastTopmost({375 + 70, 667}), form);
    EXPECT_EQ(es->RaycastTopmost({375 + 90, 667}), nullptr);
    form->transform().SetLocalScale(glm::vec3(1.0f));
    // Turned 45 degrees, the square reaches 200 * sqrt(2), about 283, along each axis, so 270 is
    // inside. The offset (190,190) sums to 380, beyond 283, so it is outside.
    form->transform().SetLocalEulerAngles({0, 0, 45});
    // The corner of the unrotated square is outside the diamond; a point on the axis further out is inside.
    EXPECT_EQ(es->RaycastTopmost({375 + 190, 667 + 190}), nullptr);
    EXPECT_EQ(es->RaycastTopmost({375 + 270, 667}), form);
}

TEST_F(UIFixture, WorldSpaceCanvasIsHitThroughItsCamera) {
    GameObject* cam = scene().CreateGameObject("WorldUICamera");
    const glm::vec3 camPos(0, 10, -20);
    const glm::quat camRot = glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));
    cam->AddComponent<FixedCameraProjector>(MakePerspective(camPos, camRot, 50.0f, {0, 0, 750, 1334}));
    GameObject* go = MakeCanvas("WorldCanvas");
    auto* canvas = go->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetSizeDelta({400, 300});
    go->transform().SetPosition({1, 2, 3});
    go->transform().SetRotation(camRot);  // faces the camera
    go->transform().SetLocalScale(glm::vec3(0.01f));
    GameObject* label = MakeBox(go, "Label", {200, 150}, {100, 50});  // centred on the canvas
    EventSystem* es = MakeEventSystem(false);

    // Without a camera a world canvas cannot be pointed at.
    EXPECT_EQ(es->RaycastTopmost({375, 667}), nullptr);
    canvas->SetWorldCamera(cam);
    const CameraProjection proj = cam->GetComponent<FixedCameraProjector>()->projection;
    const glm::vec2 centre(WorldToScreenPoint(proj, label->transform().position()));
    EXPECT_EQ(es->RaycastTopmost(centre), label);
    // In the label's local units its half width is 50, so x = 60 is 10 past the right edge but
    // still within the canvas, which takes no hit by itself.
    const glm::vec2 edge(WorldToScreenPoint(proj, label->transform().TransformPoint({60, 0, 0})));
    EXPECT_EQ(es->RaycastTopmost(edge), nullptr);
    // Seen from behind, it is not hit.
    go->transform().SetRotation(camRot * glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    // Projected again after the turn, so the point still aims at the label's centre and only the
    // facing explains the miss.
    const glm::vec2 behind(WorldToScreenPoint(proj, label->transform().position()));
    EXPECT_EQ(es->RaycastTopmost(behind), nullptr);
}

}  // namespace
}  // namespace uitest
