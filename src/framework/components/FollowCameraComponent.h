// FollowCameraComponent: a camera that mirrors another one.
//
// After every other per-frame update (late, after the follow camera moved
// the main camera) its own camera copies the followed camera's position,
// Euler angles and orthographic flag, and its orthographic size when
// orthographic. The entry object puts one on the world-UI camera, following
// the main camera. The followed camera must outlive it or be cleared.
// Content: {"type": "FollowCameraComponent", "FollowCamera": "../Main Camera"}.
// Owned by its GameObject. Main thread only.
#pragma once

#include "host/core/Component.h"

namespace host {
class Camera;
class FieldTable;
}  // namespace host

class FollowCameraComponent : public host::Behaviour {
public:
    host::Camera* FollowCamera = nullptr;
    host::Camera* selfCamera = nullptr;

    // One copy step (LateUpdate calls it).
    void Follow();

    static const host::FieldTable& Fields();
    // The object of FollowCamera as content names it, taken over when the component awakes.
    host::GameObject* loadedFollowCamera = nullptr;

protected:
    int ExecutionOrder() const override { return 1100; }
    void Awake() override;
    void LateUpdate() override;
};
