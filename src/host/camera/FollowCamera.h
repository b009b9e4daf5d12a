// FollowCamera: keeps a camera object trailing a target transform.
//
// After every Update (in LateUpdate, late in the order so that whatever
// moves the target has moved it), the object glides toward the target's
// world position plus `offset` with critically damped smoothing: `smoothTime`
// is roughly the seconds it takes to catch up, 0 follows exactly. The
// camera keeps its own rotation. Follow(target, snap) changes the target;
// with snap the camera jumps there at once. A target set from content snaps
// on the first frame.
//
// The orthographic size, once set (SetOrthographicSize or content), is
// handed to the Camera on the same object at once and again every
// LateUpdate, so a Camera added later takes it too; the follow camera's size
// wins over one written to the Camera directly. Until it is set, the
// follow camera reports the Camera's own size and leaves it alone.
//
// Lifetime: the camera does not own its target; when the target object is
// destroyed the camera stops following (a small FollowTargetLink component
// on the target tells it). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "host/core/Component.h"

namespace host {

class FieldTable;

class GameObject;
class Transform;

class FollowCamera final : public Behaviour {
public:
    FollowCamera();
    ~FollowCamera() override;
    std::string_view TypeName() const override { return "FollowCamera"; }
    static const FieldTable& Fields();

    // Starts following target (nullptr: stops). With snap the camera moves there now.
    void Follow(Transform* target, bool snap = false);
    Transform* target() const;
    // Moves the camera to the target at once and stops its glide.
    void SnapToTarget();

    // World-space offset from the target to the camera.
    glm::vec3 offset{0.0f, 10.0f, -10.0f};
    float smoothTime = 0.3f;
    bool unscaledTime = false;

    // Half the view height in world units, for an orthographic camera.
    void SetOrthographicSize(float size);
    float orthographicSize() const;

    // One follow step of dt seconds (LateUpdate calls it with the frame time).
    void Step(float dt);

    // The content slot for "target"; taken over when the camera awakes.
    GameObject* loadedTarget = nullptr;

protected:
    int ExecutionOrder() const override { return 1000; }
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    friend class FollowTargetLink;
    void SetTargetObject(GameObject* object);
    void ApplyOrthographicSize();

    GameObject* m_target = nullptr;
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_nudgeApplied{0.0f};  // the haptic nudge in the last position written
    float m_orthographicSize = 5.0f;
    bool m_orthographicSizeSet = false;
    bool m_snapOnStart = false;
    std::shared_ptr<FollowCamera*> m_token;
};

// Put on a followed object so that its destruction reaches the camera. A
// copy of it is inert.
class FollowTargetLink final : public Component {
public:
    ~FollowTargetLink() override;
    std::string_view TypeName() const override { return "FollowTargetLink"; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<FollowTargetLink>(); }

private:
    friend class FollowCamera;
    std::vector<std::weak_ptr<FollowCamera*>> m_cameras;
};

}  // namespace host
