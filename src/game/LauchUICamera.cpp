// Lauch: the world-UI camera and the camera-assist slot.
#include <glm/gtc/quaternion.hpp>

#include "framework/components/CameraUtility.h"
#include "framework/components/FollowCameraComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/touch/CameraAssistComponent.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/render/Camera.h"

// Builds a second camera for the UI layer, parented to the main camera and matching its
// projection, and gives Lauch its camera-assist component. The main camera gives up the UI layer
// and the new one draws nothing else; a follow component then receives both. Without a main camera
// or an engine nothing is changed and the result is null.
host::Camera* Lauch::CreateUIWorldCamera() {
    host::Camera* main = GameFrame::MainCamera();
    host::Engine* engine = host::Engine::Current();
    if (!main || !engine) {
        // Boot scenes without a world have no main camera yet: nothing to mirror.
        GameFrame::Log::Info("There is no main camera; the world UI camera is not made.");
        return nullptr;
    }
    const uint32_t ui = 1u << host::Layers::UI;
    // Clears just the UI bit, so the main camera keeps its other layers and UI objects are not
    // drawn twice.
    main->cullingMask &= ~ui;

    host::GameObject* object = engine->scene().CreateGameObject("uiWorldCamera");
    object->SetLayer(host::Layers::UI);
    auto* camera = object->AddComponent<host::Camera>();
    camera->clearFlags = host::CameraClearFlags::Depth;
    camera->cullingMask = ui;
    camera->depth = 0.0f;
    object->SetParent(main->gameObject(), false);
    object->transform().SetLocalPosition(glm::vec3(0.0f));
    object->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // The projection kind decides which values are copied: a size for orthographic, the far plane
    // and field of view for perspective.
    camera->orthographic = main->orthographic;
    if (main->orthographic) {
        camera->orthographicSize = main->orthographicSize;
    } else {
        camera->farClipPlane = main->farClipPlane;
        camera->fieldOfView = main->fieldOfView;
    }
    auto* follow = object->AddComponent<FollowCameraComponent>();
    follow->FollowCamera = main;
    follow->selfCamera = camera;
    return camera;
}

void Lauch::InitCameraAssistSlot() {
    SetCameraAssist(GameFrame::GameEntry::GetComponent<GameFrame::CameraAssistComponent>());
}
