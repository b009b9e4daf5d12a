// TouchScreenComponent: raw touches or the mouse as screen-touch events on the bus.
//
// Every frame (after the UI's event system has looked at the pointer) it
// reads the host input: with a touch device the touches, otherwise the
// mouse. One finger or the left button gives TouchStart, TouchMoving and
// TouchEnd; the same with "WithOutUI" when the pointer is not over a UI
// element and the touch started outside the UI. Two fingers moving apart or
// the wheel turned forward give EnlargeScreen, moving together or the wheel
// turned back ShrinkScreen (the first two-finger move compares with the
// fingers' start values (0, 0)). Three or more fingers count as the first
// one. The space key held is a finger held outside the UI at the screen's
// centre (TouchStart and TouchStartWithOutUI when it goes down, TouchEnd and
// TouchEndWithOutUI when it comes up), so the world can be played with the
// keyboard alone. Events go through the queued Fire, with this component as sender.
// Without the base or the event component it logs a fatal message at start
// and stays inert. Main thread only.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "framework/components/GameFrameComponent.h"
#include "framework/core/Enum.h"
#include "framework/core/EventPool.h"

namespace GameFrame {

class EventComponent;

enum class ScreenTouchType : int32_t {
    None = 0,
    TouchStart = 1,
    TouchMoving = 2,
    TouchEnd = 3,
    TouchStartWithOutUI = 4,
    TouchMovingWithOutUI = 5,
    TouchEndWithOutUI = 6,
    EnlargeScreen = 7,
    ShrinkScreen = 8,
};
GAMEFRAME_ENUM_NAMES(ScreenTouchType, None, TouchStart, TouchMoving, TouchEnd, TouchStartWithOutUI,
                     TouchMovingWithOutUI, TouchEndWithOutUI, EnlargeScreen, ShrinkScreen)

class ShowTouchEventArg final : public EventArgs<ShowTouchEventArg> {
public:
    ScreenTouchType Type = ScreenTouchType::None;
    // Screen pixels; z is 0 for touches, the mouse position's z for the mouse; zero for the zoom types.
    glm::vec3 TouchPos{0.0f};
    static ShowTouchEventArg* Create(ScreenTouchType type, glm::vec3 touchPos);
    void Clear() override {
        Type = ScreenTouchType::None;
        TouchPos = glm::vec3(0.0f);
    }
};

class TouchScreenComponent : public GameFrameComponent {
public:
    EventComponent* m_EventComponent = nullptr;
    glm::vec2 oldPos1{0.0f};
    glm::vec2 oldPos2{0.0f};
    bool isWithOutUI = false;

    // Whether an event system exists and the pointer (the first touch's
    // finger on a touch device, else the mouse) is over a UI element.
    bool CheckTouchUI(glm::vec3 position) const;

protected:
    void Start() override;
    void Update() override;

private:
    void HandleTouches();
    void HandleMouse();
    void HandleSpaceKey();
    void StartStep(glm::vec3 position);
    void MoveStep(glm::vec3 position);
    void EndStep(glm::vec3 position);
    void Fire(ScreenTouchType type, glm::vec3 position);
    bool m_spaceHeld = false;
};

}  // namespace GameFrame
