// TouchScreenComponent: the touch and mouse steps.
#include "framework/components/touch/TouchScreenComponent.h"

#include "framework/components/BaseComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/RegisterComponent.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/Screen.h"
#include "host/input/Input.h"
#include "host/input/Keys.h"
#include "host/ui/EventSystem.h"

namespace GameFrame {

// Polls the host input on each Update and turns it into ShowTouchEventArg events. Start looks up
// the event component, and without it Update does nothing. The space key is handled first, then
// either the touches or the mouse, which pick at most one step a frame. Each step fires its plain
// event and then, if the UI test allows, the WithOutUI one. The start step sets isWithOutUI and
// the move and end steps read it, so a start has to come before them.
GAMEFRAME_REGISTER_TYPE(ShowTouchEventArg, "GameFrame.ShowTouchEventArg", GameEventArgs);
GAMEFRAME_REGISTER_COMPONENT(TouchScreenComponent, "GameFrame.TouchScreenComponent", GameFrameComponent);

ShowTouchEventArg* ShowTouchEventArg::Create(ScreenTouchType type, glm::vec3 touchPos) {
    ShowTouchEventArg* e = Acquire();
    e->Type = type;
    e->TouchPos = touchPos;
    return e;
}

void TouchScreenComponent::Start() {
    if (!GameEntry::GetComponent<BaseComponent>()) {
        Log::Fatal("Base component is invalid.");
        // Returning here leaves m_EventComponent null, which is the state Update tests to stay
        // idle.
        return;
    }
    m_EventComponent = GameEntry::GetComponent<EventComponent>();
    if (!m_EventComponent) Log::Fatal("Event component is invalid.");
}

bool TouchScreenComponent::CheckTouchUI(glm::vec3 position) const {
    host::ui::EventSystem* events = host::ui::EventSystem::current();
    if (!events) return false;
    if (host::Input::touchSupported()) {
        // GetTouch(0) needs at least one touch, so with none the pointer counts as not over the
        // UI.
        if (host::Input::touchCount() == 0) return false;
        return events->IsPointerOverGameObject(host::Input::GetTouch(0).fingerId);
    }
    return events->IsPointerOverGameObject();
}

void TouchScreenComponent::Update() {
    // This guard also covers Fire, which uses m_EventComponent without a check of its own.
    if (!m_EventComponent) return;
    HandleSpaceKey();
    if (host::Input::touchSupported())
        HandleTouches();
    else
        HandleMouse();
}

void TouchScreenComponent::HandleTouches() {
    const int count = host::Input::touchCount();
    if (count == 0) return;
    if (count == 2) {
        const host::Touch a = host::Input::GetTouch(0);
        const host::Touch b = host::Input::GetTouch(1);
        // A pinch step needs at least one moving finger. Two resting fingers fire nothing and
        // leave the saved positions alone.
        if (a.phase != host::TouchPhase::Moved && b.phase != host::TouchPhase::Moved) return;
        const float now = glm::distance(a.position, b.position);
        const float before = glm::distance(oldPos1, oldPos2);
        // For example, fingers 120 pixels apart after a saved distance of 100 give EnlargeScreen,
        // and 80 after 100 gives ShrinkScreen. Zoom events carry no position.
        Fire(now > before ? ScreenTouchType::EnlargeScreen : ScreenTouchType::ShrinkScreen, glm::vec3(0.0f));
        // The saved positions become the base of the next pinch step, so each event reflects the
        // change since the last handled move, not since the pinch began.
        oldPos1 = a.position;
        oldPos2 = b.position;
        return;
    }
    const host::Touch t = host::Input::GetTouch(0);
    const glm::vec3 position(t.position, 0.0f);
    switch (t.phase) {
        case host::TouchPhase::Began:
            StartStep(position);
            break;
        case host::TouchPhase::Moved:
            MoveStep(position);
            break;
        case host::TouchPhase::Ended:
            EndStep(position);
            break;
        default:
            break;  // stationary and cancelled touches do nothing
    }
}

void TouchScreenComponent::HandleMouse() {
    const glm::vec3 position(host::Input::mousePosition(), 0.0f);
    // The release is tested first and the branches exclude each other, so a frame that reports
    // both a release and a press runs only EndStep. The wheel is read only when the left button is
    // idle.
    if (host::Input::GetMouseButtonUp(0)) {
        EndStep(position);
    } else if (host::Input::GetMouseButtonDown(0)) {
        StartStep(position);
    } else if (host::Input::GetMouseButton(0)) {
        MoveStep(position);
    } else {
        const float wheel = host::Input::mouseScrollDelta().y;
        if (wheel > 0)
            Fire(ScreenTouchType::EnlargeScreen, glm::vec3(0.0f));
        else if (wheel < 0)
            Fire(ScreenTouchType::ShrinkScreen, glm::vec3(0.0f));
    }
}

// Space held is a finger held on the world, at the centre of the screen
// (never over the UI), so the keyboard plays by the same events as a touch.
void TouchScreenComponent::HandleSpaceKey() {
    const bool held = host::Input::GetKey(host::Key::Space);
    // Only a change of the key gets past this line, so holding space for many frames gives one
    // start and no moving events.
    if (held == m_spaceHeld) return;
    m_spaceHeld = held;
    // Half the current screen size: a 1920 by 1080 screen gives (960, 540, 0). It is worked out
    // anew at press and release, so a resize in between moves the end point.
    const glm::vec3 centre(static_cast<float>(host::Screen::width()) * 0.5f,
                           static_cast<float>(host::Screen::height()) * 0.5f, 0.0f);
    if (held) {
        Fire(ScreenTouchType::TouchStart, centre);
        Fire(ScreenTouchType::TouchStartWithOutUI, centre);
    } else {
        Fire(ScreenTouchType::TouchEnd, centre);
        Fire(ScreenTouchType::TouchEndWithOutUI, centre);
    }
}

void TouchScreenComponent::StartStep(glm::vec3 position) {
    Fire(ScreenTouchType::TouchStart, position);
    if (!CheckTouchUI(position)) {
        // Remembered for the whole drag. A touch that starts on a button and slides off it still
        // fires no WithOutUI move or end, because this stays false until the next start.
        isWithOutUI = true;
        Fire(ScreenTouchType::TouchStartWithOutUI, position);
    } else {
        isWithOutUI = false;
    }
}

void TouchScreenComponent::MoveStep(glm::vec3 position) {
    Fire(ScreenTouchType::TouchMoving, position);
    // Both conditions count: the drag must have started outside the UI and the pointer must be
    // outside it now. A drag crossing a panel pauses these events and resumes them beyond it.
    if (!CheckTouchUI(position) && isWithOutUI) Fire(ScreenTouchType::TouchMovingWithOutUI, position);
}

void TouchScreenComponent::EndStep(glm::vec3 position) {
    Fire(ScreenTouchType::TouchEnd, position);
    // A drag begun on the world but released over the UI gives TouchEnd alone, so a listener to
    // the WithOutUI events can't count on an end for every start.
    if (!CheckTouchUI(position) && isWithOutUI) Fire(ScreenTouchType::TouchEndWithOutUI, position);
}

void TouchScreenComponent::Fire(ScreenTouchType type, glm::vec3 position) {
    m_EventComponent->Fire(this, ShowTouchEventArg::Create(type, position));
}

}  // namespace GameFrame
