// Tweens: values that run from where they are to an end value over time.
//
// A tween moves, jumps, scales, rotates or fades one target, or walks it
// along a path, and can call back once when it completes. The Tweens service
// owns every tween; callers hold `Tween` handles, small values that stay safe
// to use (and to Kill) after their tween has finished or been killed.
//
// Timing: the engine's Tweens phase (after Update and the routines, before
// the animators) advances every tween by the frame time: scaled game time,
// or unscaled time after SetUpdate(true). A tween made before that phase
// takes its first step in the same frame; one made during the phase (in a
// completion callback) takes its first step in the next frame. The start
// value is read at the first step after the delay, so a caller may place the
// target after making the tween and before the phase runs.
//
// Ownership and lifetime: a tween whose target object is destroyed ends
// silently (no callback) - the service attaches a small TweenLink component
// to each object it animates to hear of that. Kill(false) ends a tween with
// no callback; Kill(true) puts it at its end value and calls its completion
// callback. Completion callbacks run once, after the end value is applied
// and after the tween has left the service (IsActive() is false inside).
// Callbacks may make and kill tweens. An exception from a callback is logged
// and the other tweens go on.
// Main thread only.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/anim/Ease.h"
#include "host/anim/Path.h"
#include "host/core/Component.h"

namespace host {

class Engine;
class GameObject;
class Transform;
class Tweens;

enum class LoopType { Restart, Yoyo };

// A value that a fade (or any float tween) reads and writes. `owner`, when
// set, ties the tween to that object: it ends when the object is destroyed
// and Kill(owner) ends it. `key` identifies the target for Kill(key). With
// `component` (a component of owner that get and set reach), the tween also
// ends silently once that component is destroyed.
struct FloatTarget {
    std::function<float()> get;
    std::function<void(float)> set;
    GameObject* owner = nullptr;
    const void* key = nullptr;
    const Component* component = nullptr;
};

// A component with a group alpha: ui::CanvasGroup (host/ui/CanvasGroup.h).
template <class G>
concept AlphaComponent = std::derived_from<G, Component> && requires(G& g, float a) {
    { g.alpha() } -> std::convertible_to<float>;
    g.SetAlpha(a);
};

// Handle to a tween. Default-constructed handles refer to nothing; every
// call on a handle whose tween has ended does nothing.
class Tween {
public:
    Tween() = default;

    // Running or waiting for its delay; false once completed or killed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // true: runs on unscaled time (so also while the time scale is 0).
    Tween& SetUpdate(bool unscaledTime);
    // loops: total number of plays; -1 repeats for ever (never completes).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    // Called after every step that changed the value.
    Tween& OnUpdate(std::function<void()> callback);
    Tween& Pause();
    Tween& Play();

    // Ends the tween; with complete, at its end value and with its callback.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    float Duration() const;
    // Seconds played in the current loop (after the delay).
    float Elapsed() const;

    bool operator==(const Tween& other) const {
        return m_index == other.m_index && m_generation == other.m_generation;
    }

private:
    friend class Tweens;
    struct Slot;
    Slot* Get() const;
    std::weak_ptr<Tweens*> m_owner;
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The running engine's tweens, installed on first use. Throws
    // std::logic_error when no engine runs.
    static Tweens& Get();
    // Adds the service and its Tweens-phase hook to an engine (once).
    static Tweens& Install(Engine& engine);

    // Positions (world space) and local positions.
    Tween DoMove(Transform& target, const glm::vec3& end, float duration);
    Tween DoLocalMove(Transform& target, const glm::vec3& end, float duration);
    // Jumps: the base point moves straight from start to end while the height
    // above it follows `jumps` arcs of height `power`. The world form jumps
    // along world up, the local form along the parent's up.
    Tween DoJump(Transform& target, const glm::vec3& end, float power, int jumps, float duration);
    Tween DoLocalJump(Transform& target, const glm::vec3& end, float power, int jumps, float duration);
    Tween DoScale(Transform& target, const glm::vec3& end, float duration);
    Tween DoScale(Transform& target, float end, float duration) {
        return DoScale(target, glm::vec3(end), duration);
    }
    // Rotations to Euler angles in degrees (the Transform's convention), by the shortest way.
    Tween DoRotate(Transform& target, const glm::vec3& endEulerDegrees, float duration);
    Tween DoLocalRotate(Transform& target, const glm::vec3& endEulerDegrees, float duration);
    Tween DoRotateQuaternion(Transform& target, const glm::quat& end, float duration);
    Tween DoLocalRotateQuaternion(Transform& target, const glm::quat& end, float duration);
    // Paths start at the target's position when the tween starts and pass
    // through every point in order, at an even speed; `resolution` is the
    // number of samples per segment used to measure the length.
    Tween DoPath(Transform& target, std::vector<glm::vec3> points, float duration,
                 PathType type = PathType::CatmullRom, int resolution = 10);
    Tween DoLocalPath(Transform& target, std::vector<glm::vec3> points, float duration,
                      PathType type = PathType::CatmullRom, int resolution = 10);
    // A fade: the target's alpha to `end`.
    Tween DoFade(FloatTarget target, float end, float duration);
    // A fade of a group's alpha (a CanvasGroup); Kill(group) ends it.
    template <AlphaComponent G>
    Tween DoFade(G& group, float end, float duration) {
        return DoFade(
            FloatTarget{[&group] { return static_cast<float>(group.alpha()); },
                        [&group](float a) { group.SetAlpha(a); }, group.gameObject(), &group, &group},
            end, duration);
    }
    // Any float from its current value to `end`.
    Tween DoFloat(FloatTarget target, float end, float duration);
    // Calls back after `delay` seconds.
    Tween DelayedCall(float delay, std::function<void()> callback, bool unscaledTime = false);

    // Ends every tween whose target is this transform. Returns how many ended.
    int Kill(const Transform& target, bool complete = false);
    // Ends every tween on this object: its transform, its components, and
    // float tweens owned by it.
    int Kill(const GameObject& target, bool complete = false);
    // Ends every tween on this component (a fade of a CanvasGroup).
    int Kill(const Component& target, bool complete = false) { return KillKey(&target, complete); }
    // Ends every tween whose FloatTarget key is `key`.
    int KillKey(const void* key, bool complete = false);
    int KillAll(bool complete = false);
    // Tweens that are running or waiting for their delay.
    int ActiveCount() const;
    bool IsTweening(const Transform& target) const;

    // Advances every tween; the engine hook calls this with Time's deltas.
    void Tick(float scaledDeltaTime, float unscaledDeltaTime);

    // The ease of new tweens.
    Ease defaultEase = Ease::Linear;

private:
    friend class Tween;
    friend class TweenLink;
    enum class Kind : uint8_t {
        Move,
        LocalMove,
        Jump,
        LocalJump,
        Scale,
        Rotate,
        LocalRotate,
        Path,
        LocalPath,
        Float,
        Call
    };
    Tween::Slot& NewSlot(Kind kind, Transform* transform, GameObject* owner, float duration, Tween& handle);
    Tween MakeTransformTween(Kind kind, Transform& target, float duration);
    void Start(Tween::Slot& s);
    void Apply(Tween::Slot& s, float raw);
    // Advances one tween; returns true when it completed this step.
    bool Step(Tween::Slot& s, float dt);
    void Finish(uint32_t index, bool applyEnd, bool callBack);
    static float FinalRaw(const Tween::Slot& s);
    void Release(uint32_t index);
    void OwnerDestroyed(GameObject* owner);
    bool ComponentGone(const Tween::Slot& s) const;
    template <class Pred>
    int KillWhere(Pred pred, bool complete);

    std::shared_ptr<Tweens*> m_token;
    std::vector<std::unique_ptr<Tween::Slot>> m_slots;
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_pendingFree;
    int m_active = 0;
    int m_ticking = 0;
    uint64_t m_serial = 1;
};

// The component the tween service puts on an object it animates, so that
// the object's destruction ends its tweens. It holds no tweens itself and a
// copy of it is inert.
class TweenLink final : public Component {
public:
    TweenLink() = default;
    ~TweenLink() override;
    std::string_view TypeName() const override { return "TweenLink"; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TweenLink>(); }

private:
    friend class Tweens;
    std::weak_ptr<Tweens*> m_tweens;
    int m_count = 0;  // live tweens owned by this object
};

}  // namespace host
