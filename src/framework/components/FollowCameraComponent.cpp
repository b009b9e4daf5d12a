// FollowCameraComponent: the copy.
#include "framework/components/FollowCameraComponent.h"

#include "framework/components/RegisterComponent.h"
#include "framework/core/Type.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/render/Camera.h"

// Mirrors one camera onto another once per frame. Awake settles both camera pointers, from this
// object and from the object named in content, and each LateUpdate then runs Follow, which copies
// the pose and projection.
const host::FieldTable& FollowCameraComponent::Fields() {
    static const host::FieldTable table{
        // A copy follows the camera the original has taken up.
        host::Ref("FollowCamera", &FollowCameraComponent::loadedFollowCamera)
            .Get([](const FollowCameraComponent& c) {
                return c.FollowCamera ? c.FollowCamera->gameObject() : c.loadedFollowCamera;
            }),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(FollowCameraComponent, "FollowCameraComponent");

void FollowCameraComponent::Awake() {
    if (!selfCamera) selfCamera = gameObject()->GetComponent<host::Camera>();
    // A camera already assigned in code wins over the one named in content.
    if (!FollowCamera && loadedFollowCamera) FollowCamera = loadedFollowCamera->GetComponent<host::Camera>();
}

void FollowCameraComponent::LateUpdate() {
    Follow();
}

void FollowCameraComponent::Follow() {
    // Until both cameras are known this step does nothing, so the component may run without a
    // target.
    if (!FollowCamera || !selfCamera || !FollowCamera->gameObject()) return;
    const host::Transform& from = FollowCamera->gameObject()->transform();
    host::Transform& to = selfCamera->gameObject()->transform();
    to.SetPosition(from.position());
    to.SetEulerAngles(from.eulerAngles());
    selfCamera->orthographic = FollowCamera->orthographic;
    // While the followed camera is in perspective, this one keeps its previous size.
    if (FollowCamera->orthographic) selfCamera->orthographicSize = FollowCamera->orthographicSize;
}
