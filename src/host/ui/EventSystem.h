// EventSystem: turns the pointer into hover, press, release and click on UI.
//
// Hit testing: a pointer hits a Graphic that is drawn (enabled, object active),
// has raycastTarget, is not under a CanvasGroup with blocksRaycasts false, sits
// on a root canvas with an enabled GraphicRaycaster, and whose rect contains
// the pointer (through the canvas's event camera, if it has one). The topmost
// hit (draw order, see Canvas) is the pointer's target; "the pointer is over
// UI" means it has one, interactable or not.
//
// Clicks: a press goes to the nearest IPointerHandler at or above the target
// (a Button, a Toggle); the release goes to the handler under the release
// point, and a click happens only when both are the same live handler. A
// non-interactable button still takes the press (so nothing beneath is
// clicked) but does nothing with it. A cancelled touch releases without a
// click.
//
// Each frame (Update, execution order -1000, so before ordinary behaviours)
// the current EventSystem reads host::Input: every touch by finger id when
// there are touches, otherwise the mouse (left button, pointer id -1; the
// mouse's hover is tracked every frame). Tests can call PointerDown /
// PointerMove / PointerUp directly instead. A finger's state lasts until the
// frame after it lifts, so IsPointerOverGameObject(finger) still answers for
// the lift position during the frame it lifted. The mouse's hover is raycast
// again only when the mouse moved or something hit testing reads changed
// (Canvas::generation(), the canvas groups, the raycasters): otherwise the
// answer would be the one it already has.
//
// Owned by its GameObject; current() is the most recently enabled one.
// Main thread only.
#pragma once

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "host/core/Component.h"
#include "host/ui/PointerEvents.h"

namespace host {
class FieldTable;
class GameObject;
class Scene;
}  // namespace host

namespace host::ui {

class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    glm::vec3 worldPosition{0.0f};
};

class EventSystem : public Behaviour {
public:
    EventSystem() { SetWantsLateUpdate(false); }
    static EventSystem* current();

    // Whether Update reads host::Input (tests that drive it directly may turn it off).
    bool processInput = true;

    // Reads this frame's host::Input and dispatches (Update calls it).
    void Process();

    // Direct pointer API (tests, tools). Positions in screen pixels.
    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    void PointerUp(int pointerId, glm::vec2 position, bool canceled = false);
    // A mouse press and release at one point.
    void Click(glm::vec2 position);

    // Every hit under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 position) const;
    // The topmost hit's object, or nullptr.
    GameObject* RaycastTopmost(glm::vec2 position) const;

    // Whether the mouse / that pointer was over a UI target when last processed.
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(kMousePointerId); }
    bool IsPointerOverGameObject(int pointerId) const;
    // Whether that pointer is held down.
    bool IsPointerPressed(int pointerId) const;

    // Raycasts the canvases of any scene (the EventSystem uses its own).
    static std::vector<RaycastResult> RaycastScene(const Scene* scene, glm::vec2 position);

    int ExecutionOrder() const override { return -1000; }
    static const FieldTable& Fields();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        bool pressed = false;
        bool lifted = false;  // a finger that lifted this frame; dropped at the next Process
        bool overUI = false;
        IPointerHandler::Ref press;
        IPointerHandler::Ref hover;
    };
    Pointer& Get(int pointerId);
    // Raycasts and moves the hover; returns the topmost hit object.
    GameObject* UpdateHover(int pointerId, Pointer& p, glm::vec2 position);
    void ReleaseAll();
    // What hit testing reads that no change mark covers, with Canvas::generation().
    void HitTestState(std::vector<uint8_t>& out) const;
    // Whether the mouse rests where its hover was last raycast and nothing it reads changed.
    bool MouseHoverIsCurrent(glm::vec2 position);

    // RaycastTopmost for the mouse, asking again only the canvases whose
    // change stamp or raycaster moved since their last answer at this point.
    GameObject* TopmostKeepingAnswers(glm::vec2 position);
    struct CanvasAnswer {
        const Canvas* canvas;  // compared, never followed: the stamp is new if another canvas took its place
        uint64_t stamp;
        uint8_t raycaster;
        GameObject* top;  // valid while the stamp stands (a removed object changes the canvas)
    };

    std::map<int, Pointer> m_pointers;
    std::vector<CanvasAnswer> m_answers;
    glm::vec2 m_answersPosition{0.0f};
    std::vector<uint8_t> m_answersGroups;
    std::vector<uint8_t> m_groupScratch;
    bool m_mouseHoverKnown = false;
    std::vector<uint8_t> m_mouseHoverState;  // HitTestState at the mouse's last raycast
    std::vector<uint8_t> m_scratch;
};

// The nearest active handler at or above an object.
IPointerHandler* FindPointerHandler(GameObject* object);

}  // namespace host::ui
