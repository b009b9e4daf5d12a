// FollowCameraComponent: the copy.
#include "framework/components/FollowCameraComponent.h"

#include "framework/core/Type.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/render/Camera.h"

GAMEFRAME_REGISTER_TYPE(FollowCameraComponent, "FollowCameraComponent");
MERGEDIG_REGISTER_COMPONENT(FollowCameraComponent, "FollowCameraComponent",
                            FollowCameraComponent::LoadFields);

void FollowCameraComponent::LoadFields(FollowCameraComponent& c, host::FieldReader& r) {
    r.ReadObjectRef("FollowCamera", c.loadedFollowCamera);
}

std::unique_ptr<host::Component> FollowCameraComponent::Clone() const {
    auto c = std::make_unique<FollowCameraComponent>();
    c->loadedFollowCamera = FollowCamera ? FollowCamera->gameObject() : loadedFollowCamera;
    return c;
}

void FollowCameraComponent::RemapReferences(const std::function<host::GameObject*(host::GameObject*)>& map) {
    if (loadedFollowCamera) loadedFollowCamera = map(loadedFollowCamera);
}

void FollowCameraComponent::Awake() {
    if (!selfCamera) selfCamera = gameObject()->GetComponent<host::Camera>();
    if (!FollowCamera && loadedFollowCamera) FollowCamera = loadedFollowCamera->GetComponent<host::Camera>();
}

void FollowCameraComponent::LateUpdate() {
    Follow();
}

void FollowCameraComponent::Follow() {
    if (!FollowCamera || !selfCamera || !FollowCamera->gameObject()) return;
    const host::Transform& from = FollowCamera->gameObject()->transform();
    host::Transform& to = selfCamera->gameObject()->transform();
    to.SetPosition(from.position());
    to.SetEulerAngles(from.eulerAngles());
    selfCamera->orthographic = FollowCamera->orthographic;
    if (FollowCamera->orthographic) selfCamera->orthographicSize = FollowCamera->orthographicSize;
}
