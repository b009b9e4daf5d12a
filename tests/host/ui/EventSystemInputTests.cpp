// EventSystem fed by host::Input: touches by finger id, the mouse, and the
// "is the pointer over UI" answer other behaviours read in the same frame.
#include "UITestSupport.h"

namespace uitest {
namespace {

// Reads the EventSystem in its own Update, as the touch component does.
class OverUIProbe : public Behaviour {
public:
    std::vector<bool> seen;
    int finger = 0;

protected:
    void Update() override {
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
            seen.push_back(EventSystem::current()->IsPointerOverGameObject(finger));
    }
};

class InputPathTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        MakeButton(canvas, "Button", {375, 667}, {200, 200}, &clicks);
        probe =
            scene().CreateGameObject("Probe")->AddComponent<OverUIProbe>();  // made before the EventSystem
        es = MakeEventSystem();
        Step();
    }
    GameObject* canvas = nullptr;
    EventSystem* es = nullptr;
    OverUIProbe* probe = nullptr;
    std::string clicks;
    const glm::vec2 on{375, 667};
    const glm::vec2 off{375, 100};
};

TEST_F(InputPathTest, ATapOnAButtonClicksAndIsOverUIFromTheFrameItBegins) {
    Input::QueueTouch(0, TouchPhase::Began, on);
    Step();
    EXPECT_EQ(probe->seen, std::vector<bool>{true});
    EXPECT_TRUE(es->IsPointerOverGameObject(0));
    EXPECT_TRUE(es->IsPointerPressed(0));
    Input::QueueTouch(0, TouchPhase::Ended, on);
    Step();
    EXPECT_EQ(clicks, "Button;");
    EXPECT_TRUE(es->IsPointerOverGameObject(0));  // still answers for the frame it lifted
    Step();
    EXPECT_FALSE(es->IsPointerOverGameObject(0));

    Input::QueueTouch(1, TouchPhase::Began, off);  // a touch on the world
    Step();
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
}

TEST_F(InputPathTest, FingersAreTrackedApartAndCancelledTouchesDoNotClick) {
    Input::QueueTouch(0, TouchPhase::Began, off);
    Input::QueueTouch(1, TouchPhase::Began, on);
    Step();
    EXPECT_FALSE(es->IsPointerOverGameObject(0));
    EXPECT_TRUE(es->IsPointerOverGameObject(1));
    Input::QueueTouch(0, TouchPhase::Moved, on);  // finger 0 slides onto the button: no click for it
    Input::QueueTouch(1, TouchPhase::Canceled, on);
    Step();
    EXPECT_TRUE(es->IsPointerOverGameObject(0));
    Input::QueueTouch(0, TouchPhase::Ended, on);
    Step();
    EXPECT_EQ(clicks, "");

    // A touch that begins and ends between two frames is a tap (Input reports it over two frames).
    Input::QueueTouch(2, TouchPhase::Began, on);
    Input::QueueTouch(2, TouchPhase::Ended, on);
    Step();
    Step();
    EXPECT_EQ(clicks, "Button;");
}

TEST_F(InputPathTest, TheMouseHoversPressesAndClicks) {
    Input::QueueMouseMove(off);
    Step();
    EXPECT_FALSE(es->IsPointerOverGameObject());
    Input::QueueMouseMove(on);
    Step();
    EXPECT_TRUE(es->IsPointerOverGameObject());
    Input::QueueMouseButton(0, true, on);
    Step();
    Input::QueueMouseButton(0, false, on);
    Step();
    EXPECT_EQ(clicks, "Button;");
    Input::QueueMouseButton(0, true, on);  // press and release within one frame
    Input::QueueMouseButton(0, false, on);
    Step();
    EXPECT_EQ(clicks, "Button;Button;");
    Input::QueueMouseButton(1, true, on);  // other buttons do not click
    Input::QueueMouseButton(1, false, on);
    Step();
    EXPECT_EQ(clicks, "Button;Button;");
}

TEST_F(InputPathTest, DisablingTheEventSystemReleasesWithoutClicking) {
    Input::QueueMouseButton(0, true, on);
    Step();
    auto* button = canvas->Find("Button")->GetComponent<Button>();
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    es->SetEnabled(false);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Input::QueueMouseButton(0, false, on);
    Step();
    EXPECT_EQ(clicks, "");
}

}  // namespace
}  // namespace uitest
