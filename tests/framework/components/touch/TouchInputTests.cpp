// Touch input and camera assist: which screen-touch events a gesture makes,
// and how the camera follows drags and zooms inside its target's bounds.
#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include <cmath>

#include "framework/components/ComponentFixture.h"
#include "framework/components/touch/CameraAssistComponent.h"
#include "framework/components/touch/TouchScreenComponent.h"
#include "host/core/Screen.h"
#include "host/input/Input.h"
#include "host/input/Keys.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

namespace fwtest {

using namespace GameFrame;
using T = ScreenTouchType;

// Keeps the type and position of each event received in two vectors that grow together, so index i
// in one belongs to index i in the other.
struct TouchRecorder {
    std::vector<ScreenTouchType> types;
    std::vector<glm::vec3> positions;
    void On(void*, GameEventArgs& e) {
        // The cast is unchecked. It holds because SetUp binds this handler under
        // ShowTouchEventArg's id and no other.
        auto& t = static_cast<ShowTouchEventArg&>(e);
        types.push_back(t.Type);
        positions.push_back(t.TouchPos);
    }
};

class TouchFixture : public ComponentFixture {
protected:
    // The base SetUp must come first, since the engine and the event component used below come
    // from it.
    void SetUp() override {
        ComponentFixture::SetUp();
        host::Screen::SetSize(450, 800);
        // Input is static state shared by the tests in this process, so it is cleared here and
        // again in TearDown.
        host::Input::Reset();
        // Runs BeginFrame in the Input phase of every engine step. This is why the tests queue
        // input first and then call Step.
        engine->AddPhaseHook(host::FramePhase::Input, [] { host::Input::BeginFrame(); });
        // An overlay canvas with a panel (a button) over the upper half of the screen.
        host::GameObject* canvas = engine->scene().CreateGameObject("Canvas");
        canvas->SetLayer(host::Layers::UI);
        canvas->AddComponent<host::ui::RectTransform>();
        canvas->AddComponent<host::ui::Canvas>();
        canvas->AddComponent<host::ui::GraphicRaycaster>();
        host::GameObject* panel = canvas->CreateChild("Panel");
        auto* rt = panel->AddComponent<host::ui::RectTransform>();
        // With a zero size delta the panel fills its anchors: y from 400 to 800 on the 800 high
        // screen. So onPanel (y 600) lies inside it and onWorld (y 200) below it.
        rt->SetAnchors(glm::vec2(0, 0.5f), glm::vec2(1, 1));
        rt->SetSizeDelta(glm::vec2(0));
        panel->AddComponent<host::ui::Image>();
        panel->AddComponent<host::ui::Button>();
        engine->scene().CreateGameObject("EventSystem")->AddComponent<host::ui::EventSystem>();
        touch = Add<TouchScreenComponent>("TouchScreen");
        events->Subscribe(ShowTouchEventArg::EventId(), EventHandler::Bind(&recorder, &TouchRecorder::On));
        Step();
    }
    void TearDown() override {
        ComponentFixture::TearDown();
        host::Input::Reset();
    }
    // Steps until the queued events of the last frame are dispatched.
    std::vector<ScreenTouchType> Flush() {
        // An event made in one frame reaches the recorder in the next, so one more step is needed
        // before reading it. Both vectors are cleared together to keep their indices matched, so a
        // test that wants positions must read them before calling this.
        Step();
        auto out = recorder.types;
        recorder.types.clear();
        recorder.positions.clear();
        return out;
    }
    TouchScreenComponent* touch = nullptr;
    TouchRecorder recorder;
    const glm::vec2 onPanel{225, 600};
    const glm::vec2 onWorld{225, 200};
};

TEST_F(TouchFixture, MouseGesturesMakeTheirEventsAndTellUIFromWorld) {
    struct Case {
        const char* what;
        std::function<void()> gesture;
        // Compared as a whole vector, so a missing, extra or reordered event fails the case.
        std::vector<ScreenTouchType> events;
    };
    const Case cases[] = {
        {"a tap on a button: no outside-UI events",
         [this] {
             host::Input::QueueMouseButton(0, true, onPanel);
             Step();
             host::Input::QueueMouseButton(0, false, onPanel);
             Step();
         },
         {T::TouchStart, T::TouchEnd}},
        {"a tap on the world",
         [this] {
             host::Input::QueueMouseButton(0, true, onWorld);
             Step();
             host::Input::QueueMouseButton(0, false, onWorld);
             Step();
         },
         {T::TouchStart, T::TouchStartWithOutUI, T::TouchEnd, T::TouchEndWithOutUI}},
        {"a drag from the world over a panel stops the outside-UI moves there",
         [this] {
             // Whether a touch is outside the UI is decided afresh at each event's position, not
             // at the start of the drag. The move to (235, 200) gives both moving events, while
             // the move to (225, 600) and the release there give only the plain ones.
             host::Input::QueueMouseButton(0, true, onWorld);
             Step();
             host::Input::QueueMouseMove(onWorld + glm::vec2(10, 0));
             Step();
             host::Input::QueueMouseMove(onPanel);
             Step();
             host::Input::QueueMouseButton(0, false, onPanel);
             Step();
         },
         {T::TouchStart, T::TouchStartWithOutUI, T::TouchMoving, T::TouchMovingWithOutUI, T::TouchMoving,
          T::TouchEnd}},
        {"space held is a finger held on the world, whatever the pointer is over",
         [this] {
             // The pointer is parked on the panel first, yet the outside-UI events are still
             // expected. Moving the pointer with no button down adds no event of its own.
             host::Input::QueueMouseMove(onPanel);
             host::Input::QueueKey(host::Key::Space, true);
             Step();
             Step();  // held: nothing more
             host::Input::QueueKey(host::Key::Space, false);
             Step();
         },
         {T::TouchStart, T::TouchStartWithOutUI, T::TouchEnd, T::TouchEndWithOutUI}},
        {"the wheel zooms",
         [this] {
             host::Input::QueueWheel(glm::vec2(0, 1));
             Step();
             // Only the sign of the scroll chooses the event: a scroll of -2 still makes a single
             // ShrinkScreen.
             host::Input::QueueWheel(glm::vec2(0, -2));
             Step();
         },
         {T::EnlargeScreen, T::ShrinkScreen}},
        {"a scroll in the frame of a press is only the start",
         [this] {
             // The press wins over the wheel when both arrive in one frame, so no EnlargeScreen is
             // expected.
             host::Input::QueueWheel(glm::vec2(0, 1));
             host::Input::QueueMouseButton(0, true, onWorld);
             Step();
             host::Input::QueueMouseButton(0, false, onWorld);
             Step();
         },
         {T::TouchStart, T::TouchStartWithOutUI, T::TouchEnd, T::TouchEndWithOutUI}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops whatever the previous case left queued or recorded, so that each case is compared
        // with its own events alone.
        Flush();
        c.gesture();
        EXPECT_EQ(Flush(), c.events);
    }
}

TEST_F(TouchFixture, TouchesReportPositionsAndPinchesZoom) {
    host::Input::QueueTouch(0, host::TouchPhase::Began, onWorld);
    Step();
    Flush();
    ASSERT_EQ(recorder.types.size(), 0u);
    host::Input::QueueTouch(0, host::TouchPhase::Moved, onWorld + glm::vec2(5, 5));
    // Two plain steps stand in for Flush here, because Flush would clear the position checked
    // below. The second step sees a finger that is down but not moving, which adds nothing.
    Step();
    Step();
    EXPECT_EQ(recorder.types, (std::vector<ScreenTouchType>{T::TouchMoving, T::TouchMovingWithOutUI}));
    EXPECT_EQ(recorder.positions[0], glm::vec3(onWorld + glm::vec2(5, 5), 0.0f));
    Flush();

    // A second finger: the first two-finger move compares with (0, 0)-(0, 0).
    host::Input::QueueTouch(1, host::TouchPhase::Began, glm::vec2(300, 300));
    Step();
    EXPECT_EQ(Flush(), std::vector<ScreenTouchType>{});  // neither moved
    // Finger 0 is still at (230, 205), so the fingers are now about 124 apart. Against the initial
    // distance of 0 that is a growth, hence the enlarge.
    host::Input::QueueTouch(1, host::TouchPhase::Moved, glm::vec2(310, 300));
    Step();
    EXPECT_EQ(Flush(), std::vector<ScreenTouchType>{T::EnlargeScreen});
    // The positions of this move are stored as the base for the next comparison.
    EXPECT_EQ(touch->oldPos2, glm::vec2(310, 300));
    // The distance to (230, 205) falls from about 124 to 25, so this move shrinks.
    host::Input::QueueTouch(1, host::TouchPhase::Moved, glm::vec2(250, 220));
    Step();
    EXPECT_EQ(Flush(), std::vector<ScreenTouchType>{T::ShrinkScreen});

    // Three fingers are handled as the first one.
    host::Input::QueueTouch(2, host::TouchPhase::Began, onPanel);
    // The new finger on the panel makes no start event. Finger 0 ends at onWorld, outside the UI,
    // which gives both end events.
    host::Input::QueueTouch(0, host::TouchPhase::Ended, onWorld);
    Step();
    EXPECT_EQ(Flush(), (std::vector<ScreenTouchType>{T::TouchEnd, T::TouchEndWithOutUI}));
}

// Builds its own engine instead of using the fixture, so that no base component exists when the
// touch component starts.
TEST(TouchScreenStart, WithoutTheBaseComponentItLogsAFatalMessageAndStaysInert) {
    testsupport::ExpectErrorLog("Base component is invalid.");
    host::ScopedLogCapture log;
    auto store = host::Preferences::InMemory();
    // The store is handed over as a raw pointer and is owned by this test, so it has to outlive
    // the engine and be unset before the test returns.
    host::Preferences::SetCurrent(store.get());
    {
        // The engine lives in an inner scope so that it is destroyed before the framework is shut
        // down and the preferences are unset.
        host::Engine engine;
        auto* touch = engine.scene().CreateGameObject("T")->AddComponent<TouchScreenComponent>();
        engine.Step(1.0 / 60);
        host::Input::QueueMouseButton(0, true, glm::vec2(1, 1));
        engine.Step(1.0 / 60);
        EXPECT_EQ(touch->m_EventComponent, nullptr);
        bool found = false;
        for (auto& r : log->Records())
            found = found || r.message.find("Base component is invalid.") != std::string::npos;
        EXPECT_TRUE(found);
    }
    GameFrameEntry::Shutdown();
    host::Preferences::SetCurrent(nullptr);
    host::Input::Reset();
}

// A square ground with settable bounds, seen from above.
class GroundTarget final : public IBeShowCameraTarget {
public:
    // The fields can be changed in mid-test. A changed bound or offset shows in the camera's goal
    // once CheckCurrentPos runs again.
    AxisType axis = AxisType::XZ;
    std::array<float, 4> bounds{-10, 10, 20, -20};  // minX, maxX, maxZ, minZ
    glm::vec2 offset{0.0f};
    float ortho = 5;
    AxisType GetAxisType() const override { return axis; }
    GroundPlane Plane() const override { return {}; }
    float Distance() const override { return 10; }
    float MoveSpeed() const override { return 20; }
    glm::vec2 Offset() const override { return offset; }
    glm::vec3 InitPos() const override { return {0, 0, 0}; }
    float OrthographicSize() const override { return ortho; }
    float MaxOrthoSize() const override { return 6; }
    float MinOrthoSize() const override { return 4; }
    // The position argument is ignored, so the bounds stay the same wherever the camera goes.
    std::array<float, 4> GetClampPoint(const glm::vec3&) const override { return bounds; }
};

class CameraAssistTest : public TouchFixture {
protected:
    // Adds a camera and the assist component to the touch scene. The camera is tagged, placed and
    // turned before the assist component is added.
    void SetUp() override {
        TouchFixture::SetUp();
        cameraObject = engine->scene().CreateGameObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<host::Camera>();
        camera->orthographic = true;
        // The height of 10 equals GroundTarget's Distance(), so following the target along the
        // ground should leave y unchanged.
        cameraObject->transform().SetPosition(glm::vec3(0, 10, 0));
        cameraObject->transform().SetEulerAngles(glm::vec3(90, 0, 0));  // straight down, up is +z
        assist = Add<CameraAssistComponent>("CameraAssist");
        Step();
    }
    // Press, move and release each get their own frame, so that they are seen as separate events.
    // The last Step(2) reads the release and then dispatches its events.
    void Drag(glm::vec2 from, glm::vec2 to) {
        host::Input::QueueMouseButton(0, true, from);
        Step();
        host::Input::QueueMouseMove(to);
        Step();
        host::Input::QueueMouseButton(0, false, to);
        Step(2);
    }
    host::GameObject* cameraObject = nullptr;
    host::Camera* camera = nullptr;
    CameraAssistComponent* assist = nullptr;
    // The assist component is given this object's address, so it is a fixture member and still
    // exists when TearDown runs.
    GroundTarget target;
};

TEST_F(CameraAssistTest, WithoutATargetTouchesLeaveTheCameraAlone) {
    const glm::vec3 before = cameraObject->transform().position();
    Drag(onWorld, onWorld + glm::vec2(100, 50));
    host::Input::QueueWheel(glm::vec2(0, 1));
    // One frame reads the wheel and the next dispatches its event; the third leaves time for a
    // reaction, which must not come.
    Step(3);
    EXPECT_EQ(cameraObject->transform().position(), before);
    EXPECT_EQ(camera->orthographicSize, 5.0f);
    EXPECT_NE(assist->gameObject()->Find("moveNode"), nullptr);
}

TEST_F(CameraAssistTest, DragsAreClampedToTheFootprintAndGlideThere) {
    assist->SetBeShowCameraTarget(&target, true);
    // On a 450 by 800 screen the aspect is 0.5625, so halfW is 2.8125.
    const float halfW = 5.0f * camera->aspect();
    // Reaches of a straight-down orthographic view: half its width and height.
    const ViewFootprint f = assist->Footprint();
    EXPECT_NEAR(f.reach[0], halfW, 1e-4);
    EXPECT_NEAR(f.reach[1], halfW, 1e-4);
    EXPECT_NEAR(f.reach[2], 5.0f, 1e-4);
    EXPECT_NEAR(f.reach[3], 5.0f, 1e-4);
    // A long drag to the left moves the focus right, as far as the bounds allow.
    Drag(glm::vec2(400, 200), glm::vec2(10, 200));
    // The focus stops where the right edge of the view meets maxX: 10 - 2.8125 = 7.1875. This goal
    // is already set after the drag, while the move node and the camera need the steps below to
    // reach it.
    EXPECT_NEAR(assist->m_MovePos.x, 10.0f - halfW, 1e-4);
    Step(120);
    EXPECT_NEAR(assist->moveNode->transform().localPosition().x, 10.0f - halfW, 1e-3);
    EXPECT_NEAR(cameraObject->transform().position().x, 10.0f - halfW, 1e-3);
    EXPECT_NEAR(cameraObject->transform().position().y, 10.0f, 1e-3);

    // Bounds narrower than the view: centred, plus the offset.
    target.bounds = {-1, 1, 20, -20};
    target.offset = glm::vec2(0.5f, 0);
    // Clamps again at once, with no drag or frame needed after the bounds changed.
    assist->CheckCurrentPos();
    EXPECT_NEAR(assist->m_MovePos.x, 0.5f, 1e-5);
}

TEST_F(CameraAssistTest, ZoomStaysWithinTheTargetsSizes) {
    assist->IsControlOrthoSize = true;
    assist->SetBeShowCameraTarget(&target, true);
    EXPECT_EQ(assist->endOrthoSize, 5.0f);
    for (int i = 0; i < 4; ++i) {
        host::Input::QueueWheel(glm::vec2(0, 1));
        Step();
    }
    // The last wheel event is dispatched one frame after it was read.
    Step();
    // Scrolling forward makes the size smaller, and the goal stops exactly at MinOrthoSize. The
    // camera's own size eases towards it, so it is checked after 60 frames and with a tolerance.
    EXPECT_EQ(assist->endOrthoSize, 4.0f);
    Step(60);
    EXPECT_NEAR(camera->orthographicSize, 4.0f, 1e-3);
    for (int i = 0; i < 6; ++i) {
        host::Input::QueueWheel(glm::vec2(0, -1));
        Step();
    }
    Step();
    EXPECT_EQ(assist->endOrthoSize, 6.0f);
}

TEST_F(CameraAssistTest, APerspectiveViewIsClampedByItsNearEdge) {
    camera->orthographic = false;
    camera->fieldOfView = 60;
    assist->SetBeShowCameraTarget(&target, true);
    const ViewFootprint f = assist->Footprint();
    // Half of the 60 degree field of view at height 10 gives 10 * tan(30°), about 5.77.
    const float halfH = 10.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(f.reach[0], halfH * camera->aspect(), 1e-3);
    EXPECT_NEAR(f.reach[2], halfH, 1e-3);
    target.bounds = {-10, 10, 2, -2};
    target.offset = glm::vec2(0, 0.25f);
    assist->CheckCurrentPos();
    // The view is about 11.5 deep and the bounds only 4, but here the result is not centred. The
    // near edge is put on minZ and the offset added: -2 + 5.77 + 0.25, about 4.02.
    EXPECT_NEAR(assist->m_MovePos.z, -2.0f + halfH + 0.25f, 1e-3);
}

TEST_F(CameraAssistTest, OnlyTheGroundAxisIsDealtWith) {
    target.axis = AxisType::XY;
    assist->SetBeShowCameraTarget(&target, true);
    // Taken after the target is set, so that only a change made by the drag would show.
    const glm::vec3 before = assist->m_MovePos;
    Drag(glm::vec2(400, 200), glm::vec2(10, 200));
    EXPECT_EQ(assist->m_MovePos, before);
    EXPECT_TRUE(log->Contains(host::LogLevel::Warning, "AxisType:XY not deal"));
}

TEST_F(CameraAssistTest, TheComponentTurnsWithTheCamerasYaw) {
    cameraObject->transform().SetEulerAngles(glm::vec3(60, 30, 0));
    Step();
    EXPECT_NEAR(assist->transform()->eulerAngles().y, 30.0f, 1e-3);
    // The camera's pitch of 60 is not passed on: the component stays level and takes the yaw
    // alone.
    EXPECT_NEAR(assist->transform()->eulerAngles().x, 0.0f, 1e-3);
}

}  // namespace fwtest
