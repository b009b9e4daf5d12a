// Animator: plays an AnimatorController on an object and its children.
//
// Each frame, in the engine's Animators phase (after the tweens, before
// LateUpdate), every enabled animator on an active object:
//   1. advances its state's time by the frame time x `speed` x the state's
//      speed (scaled time, or unscaled with `unscaledTime`);
//   2. takes the first transition whose conditions hold (transitions from
//      any state first, then the current state's, in their written order),
//      consuming the triggers it tested; the new state starts at time 0;
//   3. poses the animated children for the current state and time;
//   4. delivers the clip events passed in step 1 to every
//      AnimationEventReceiver on its object, in time order, once per pass
//      over the event's time (so once per loop of a looping clip, and
//      twice as often at speed 2).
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
    bool ExitTimeReached(const AnimatorTransition& t, double previous) const;
    void ApplyPose();
    void CollectEvents(double from, double to, bool first, std::vector<const AnimationEventSpec*>& out) const;
    // The state time of the current clip's first event after `time` (or a
    // hair before it); infinity when none will come.
    double NextEventAfter(double time) const;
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
    double m_nextEventAt = 0;  // no event lies before this state time (set by each collection)
    bool m_isBound = false;
    bool m_hasActiveBinding = false;  // posing may switch objects on or off (and so run their callbacks)
    uint64_t m_checkedEpoch = 0;      // the hierarchy epoch at which the found bindings were last intact
    bool m_controllerWarned = false;
    mutable std::vector<std::string> m_warned;
    std::vector<const AnimationEventSpec*> m_events;  // scratch, reused each step
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    AnimationSystems* m_system = nullptr;
    friend class AnimationSystems;
};

}  // namespace host
