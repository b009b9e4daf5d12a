// LookCamera: the facing rule.
#include "game/ui/LookCamera.h"

#include "framework/components/utility/SceneExtensions.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"

const host::FieldTable& LookCamera::Fields() {
    static const host::FieldTable table{
        host::Ref("lookCamera", &LookCamera::m_cameraObject),
        host::Field("isLookBack", &LookCamera::isLookBack),
        host::Field("needUpdateRefresh", &LookCamera::needUpdateRefresh),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(LookCamera, "LookCamera");

void LookCamera::Awake() {
    if (!lookCamera && m_cameraObject) lookCamera = m_cameraObject->GetComponent<host::Camera>();
    if (!lookCamera) lookCamera = host::Camera::main();
}

void LookCamera::Start() {
    Refresh();
}

void LookCamera::Update() {
    if (needUpdateRefresh) Refresh();
}

void LookCamera::Refresh() {
    if (!lookCamera) lookCamera = host::Camera::main();  // a prefab may wake before the scene's camera
    if (!lookCamera) return;
    const glm::vec3 forward = lookCamera->transform()->forward();
    // The object looks at its own position plus (or minus) the camera's forward vector.
    transform()->SetRotation(SceneExtensions::LookRotation(isLookBack ? forward : -forward));
}
