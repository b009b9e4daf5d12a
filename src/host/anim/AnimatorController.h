// AnimatorController: the parameters, states, transitions and clips that an
// Animator plays.
//
// A controller is shared, read-only data: many animators play the same one.
// Clips are procedural: each curve moves, turns or scales one child of the
// animated object (named by a path relative to it, "" for the object
// itself), or switches it on and off, with keyframes eased between. Position
// and rotation keys are offsets from the child's rest pose (its pose when the
// animator first bound it); scale keys multiply the rest scale; active keys
// switch the child on when above 0.5. Clips carry named events at times,
// with a text argument, that the animator delivers to the object.
//
// Content writes controllers as JSON (inline in an Animator component or in a
// file of the library below):
//   {"name": "Digger",
//    "parameters": [{"name": "Speed", "type": "float", "default": 0},
//                   {"name": "IsWork", "type": "bool"}, {"name": "Hit", "type": "trigger"}],
//    "clips": [{"name": "Dig", "length": 2, "loop": true,
//               "curves": [{"path": "Body/Arm", "property": "rotation",
//                           "keys": [[0, [0, 0, 0]], [1, [-60, 0, 0], "InOutSine"], [2, [0, 0, 0]]]}],
//               "events": [{"time": 1, "function": "OnAnimationEvent", "string": "work"}]}],
//    "states": [{"name": "Idle"}, {"name": "Dig", "clip": "Dig", "speed": 1,
//                "hooks": [{"type": "ShowObjAnimationState", "key": "dig"}]}],
//    "defaultState": "Idle",
//    "transitions": [{"from": "Idle", "to": "Dig", "conditions": [{"parameter": "IsWork", "mode": "If"}]},
//                    {"from": "Any", "to": "Idle", "conditions": [{"parameter": "Hit", "mode": "If"}],
//                     "hasExitTime": false}]}
// Properties: "position", "rotation" (Euler degrees), "scale" (a number or
// three), "active". A key is [time, value] or [time, value, "Ease"] (the ease
// of the span to the next key; Linear by default). Condition modes: "If",
// "IfNot" (bools and triggers), "Greater", "Less", "Equals", "NotEqual"
// (floats and ints, with "threshold"). "from": "Any" leaves any state.
//
// State hooks are code run when an animator enters or leaves a state; their
// types register by name (MERGEDIG_REGISTER_STATE_HOOK) and are made when a
// controller is parsed. A hook belongs to the controller, so it is shared by
// every animator that plays it and must keep no per-animator state.
//
// Errors: parsing collects every problem as "where: what" and yields no
// controller when there is any. Main thread only (the library too).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "host/anim/Ease.h"

namespace host {

class Animator;
struct AnimatorState;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ClipProperty { Position, Rotation, Scale, Active };

struct Keyframe {
    float time = 0;
    glm::vec3 value{0.0f};
    Ease ease = Ease::Linear;  // of the span from this key to the next
};

struct ClipCurve {
    std::string path;  // child path from the animated object; "" is the object itself
    ClipProperty property = ClipProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time, at least one
    int binding = -1;            // index into AnimatorController::bindings()
    glm::vec3 Evaluate(float time) const;
    // The same, starting from the span the last call found (hint, kept by the
    // caller): a playing clip moves forward a little each frame.
    glm::vec3 Evaluate(float time, uint32_t& hint) const;
};

struct AnimationEventSpec {
    float time = 0;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int32_t intParameter = 0;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEventSpec> events;  // sorted by time
    // For each controller binding, the curve that drives it here, or -1.
    std::vector<int> curveOfBinding;
};

// Code run as an animator enters and leaves a state.
class AnimatorStateHook {
public:
    virtual ~AnimatorStateHook() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorState& state) {}
    virtual void OnStateExit(Animator& animator, const AnimatorState& state) {}
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into clips, -1 for a state that animates nothing
    float speed = 1;
    std::vector<std::shared_ptr<AnimatorStateHook>> hooks;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // in played lengths of the source state's clip
    // For transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
};

// One animated (child, property) pair; the animator resolves the path.
struct AnimatorBinding {
    std::string path;
    ClipProperty property = ClipProperty::Position;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    int FindClip(std::string_view name) const;
    const std::vector<AnimatorBinding>& bindings() const { return m_bindings; }
    // The transitions an animator in `state` weighs, in the order it weighs
    // them (those from any state first, then the state's own, each in written
    // order); indices into transitions. Filled by Finish.
    const std::vector<uint16_t>& TransitionsFrom(int state) const {
        return m_transitionsFrom[static_cast<size_t>(state)];
    }
    bool HasTransitionTable() const { return m_transitionsFrom.size() == states.size(); }
    // Whether any transition weighed in `state` waits for an exit time (with a table only).
    bool WaitsForExitTime(int state) const { return m_exitTimeFrom[static_cast<size_t>(state)] != 0; }

    // Checks the controller and indexes its curves; call after building one in
    // code. Returns the problems found ("what" only); empty when it is sound.
    std::vector<std::string> Finish();

    // Parses a controller; `where` prefixes messages ("Animators/Digger.json").
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, const std::string& where,
                                                        std::vector<std::string>& errors);

private:
    std::vector<AnimatorBinding> m_bindings;
    std::vector<std::vector<uint16_t>> m_transitionsFrom;
    std::vector<uint8_t> m_exitTimeFrom;
};

// Controllers by name, for content that names a shared one ("controller": "Digger").
class AnimatorControllers {
public:
    static void Add(std::shared_ptr<const AnimatorController> controller);
    static std::shared_ptr<const AnimatorController> Find(std::string_view name);
    // Parses one file and adds its controller under its "name" (the file's stem
    // when it has none). Returns the problems found; empty on success.
    static std::vector<std::string> LoadFile(const std::filesystem::path& file);
    // Every *.json file of a folder, in file-name order.
    static std::vector<std::string> LoadDirectory(const std::filesystem::path& folder);
    static void Clear();
};

struct AnimatorStateHookType {
    std::string name;
    // Makes a hook from its JSON fields; records problems in errors ("where: what").
    std::function<std::shared_ptr<AnimatorStateHook>(const nlohmann::json& fields, const std::string& where,
                                                     std::vector<std::string>& errors)>
        create;
};

class AnimatorStateHooks {
public:
    static bool Register(AnimatorStateHookType type);
    static const AnimatorStateHookType* Find(std::string_view name);
};

// MERGEDIG_REGISTER_STATE_HOOK("ShowObjAnimationState", [](const nlohmann::json& j, const std::string& where,
//                              std::vector<std::string>& errors) { return std::make_shared<MyHook>(...); })
#define MERGEDIG_HOOK_CONCAT_INNER(a, b) a##b
#define MERGEDIG_HOOK_CONCAT(a, b) MERGEDIG_HOOK_CONCAT_INNER(a, b)
#define MERGEDIG_REGISTER_STATE_HOOK(Name, Factory)                     \
    static const bool MERGEDIG_HOOK_CONCAT(s_stateHook_, __COUNTER__) = \
        ::host::AnimatorStateHooks::Register({Name, Factory})

}  // namespace host
