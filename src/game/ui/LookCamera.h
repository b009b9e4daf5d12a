// LookCamera: a billboard that turns its object to face along a camera's view.
//
// When it starts, and every frame while needUpdateRefresh is set, the
// object's forward axis is pointed along the camera's forward vector
// (isLookBack) or against it (otherwise). lookCamera is the main camera
// when not set (taken when the component awakes). Owned by its GameObject.
// Main thread only.
#pragma once

#include "host/core/Component.h"

namespace host {
class Camera;
class FieldTable;
class GameObject;
}  // namespace host

class LookCamera final : public host::Behaviour {
public:
    host::Camera* lookCamera = nullptr;
    bool isLookBack = false;
    bool needUpdateRefresh = false;

    void Refresh();
    static const host::FieldTable& Fields();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    host::GameObject* m_cameraObject = nullptr;  // content's "lookCamera"
};
