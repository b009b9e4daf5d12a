// Animator: plays an AnimatorController on an object and its children.
//
// Each frame, in the engine's Animators phase (after the tweens, before
// LateUpdate), every enabled animator on an active object spends the frame
// time x `speed` x the state's speed (scaled time, or unscaled with
// `unscaledTime`) as a short step would, however long the frame:
//   1. a transition whose conditions hold now (transitions from any state
//      first, then the current state's, in their written order) is taken
//      before any time passes, consuming the triggers it tested; the new
//      state starts at time 0 and gets the frame's time;
//   2. the state plays on up to the first point in the frame where one of
//      its clip's events lies or an exit time is reached; the events there
//      are delivered to every AnimationEventReceiver on its object (posed at
//      that time), and a transition that holds then is taken, the new state
//      playing the rest of the frame. So every event passed fires, in time
//      order, once per pass over its time (once per loop of a looping clip,
//      twice as often at speed 2), also across loops and transitions, and a
//      parameter a receiver sets takes effect at its event's time;
//   3. the animated children are posed for the state and time reached.
// At most 8 transitions are taken in one frame (a ring of transitions that
// all hold cannot stall it).
// The first frame enters the controller's default state. Children are found
// by path when the animator first plays and found again if they move or go;
// a path that leads nowhere is logged once and skipped.
//
// Parameters are read and written by name (or by index from
// ParameterIndex); a name the controller lacks is logged once per animator
// and ignored. Ownership: the animator shares its controller; it owns
// nothing else. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/anim/AnimatorController.h"
#include "host/core/Component.h"

namespace host {

class FieldTable;

class AnimationSystems;
class GameObject;

// One event of a clip, as a receiver sees it. The views point into the
// controller and stay valid during the call.
struct AnimationEventInfo {
    Animator* animator = nullptr;
    std::string_view functionName;
    std::string_view stringParameter;
    float floatParameter = 0;
    int32_t intParameter = 0;
    std::string_view clipName;
    std::string_view stateName;
    float time = 0;  // the event's time in the clip
};

// Implemented by components that hear their object's animation events.
// Behaviours hear them only while enabled.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEventInfo& event) = 0;
};

class Animator final : public Behaviour {
public:
    Animator() = default;
    ~Animator() override;
    std::string_view TypeName() const override { return "Animator"; }
    static const FieldTable& Fields();

    // The controller to play; replacing it starts over in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return m_controller.get(); }
    // A controller of the library (AnimatorControllers) to play when none is
    // set; looked up when the animator first plays.
    std::string controllerName;

    float speed = 1.0f;
    bool unscaledTime = false;

    int ParameterIndex(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int index, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int32_t value);
    int32_t GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int index, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const { return ParameterIndex(name) >= 0; }

    // Switches to a state now (its exit and enter hooks run) at a normalised time.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // "" before the first frame or without a controller.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // Seconds played in the current state (after speed), and in clip lengths.
    float stateTime() const { return static_cast<float>(m_stateTime); }
    float normalizedTime() const;

    // While an event is delivered: the frame time (before speed) the step
    // still plays after the event's time; 0 at other times. A receiver that
    // starts something off the animation's beat gives it this head start.
    float eventStepLeft() const { return m_eventStepLeft; }

    // Runs one animator step of dt seconds (before speed). The engine calls
    // this through AnimationSystems; tests and tools may call it directly.
    void Advance(float dt);
    // Finds the animated children again and takes their current poses as rest.
    void Rebind();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Bound {
        // What posing reads every frame first, then what finding the object needs.
        GameObject* object = nullptr;
        glm::quat restRot{1, 0, 0, 0};
        glm::vec3 restVec{0.0f};
        uint32_t keyHint = 0;  // the span of its curve found last
        bool restActive = true;
        bool missing = false;
        bool warned = false;
        std::vector<GameObject*> chain;  // objects from the animator's object down the path
    };
    bool EnsureController();
    void Bind();
    GameObject* Resolve(size_t binding);
    void EnterState(int state, double time);
    bool Conditions(const AnimatorTransition& t) const;
    // The state time after `after` at which the transition's exit time is
    // reached (for one at or below a looping clip's length: the next time
    // it recurs); `after` itself when it lies behind.
    double ExitAt(const AnimatorTransition& t, double after) const;
    // The transition to take now, having played the current state from
    // `previous` to its present time (equal: nothing played), or nullptr.
    const AnimatorTransition* Choose(double previous) const;
    // Takes it: consumes its triggers, enters its state. False when a hook
    // replaced the controller or destroyed the animator.
    bool Take(const AnimatorTransition& t);
    // The earliest exit time in (from, to) among the transitions whose
    // conditions hold now; `to` when none.
    double FirstExitBefore(double from, double to) const;
    void ApplyPose();
    void CollectEvents(double from, double to, bool first, std::vector<const AnimationEventSpec*>& out) const;
    // The state time of the current clip's first event after `time` (at or
    // after it when `inclusive`); infinity when none will come.
    double NextEventTime(double time, bool inclusive) const;
    void Deliver(int state, const std::vector<const AnimationEventSpec*>& events);
    void Warn(std::string_view name) const;
    float ClipLength(int state) const;
    const AnimationClip* Clip(int state) const;

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<float> m_values;
    std::vector<Bound> m_bound;
    int m_state = -1;
    double m_stateTime = 0;    // double: a loop may play for days
    bool m_firstStep = true;   // the state's first advance includes time 0
    double m_nextEventAt = 0;  // no event lies before this state time (unless m_firstStep)
    bool m_isBound = false;
    bool m_hasActiveBinding = false;  // posing may switch objects on or off (and so run their callbacks)
    uint64_t m_checkedEpoch = 0;      // the hierarchy epoch at which the found bindings were last intact
    bool m_controllerWarned = false;
    float m_eventStepLeft = 0.0f;
    mutable std::vector<std::string> m_warned;
    std::vector<const AnimationEventSpec*> m_events;  // scratch, reused each step
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    AnimationSystems* m_system = nullptr;
    friend class AnimationSystems;
};

}  // namespace host
