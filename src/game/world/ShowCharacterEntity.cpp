// ShowCharacterEntity: the still preview.
#include "game/world/ShowCharacterEntity.h"

#include <glm/gtc/quaternion.hpp>

#include "framework/core/Type.h"
#include "game/ui/RandomPointComponent.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"

// Turns a character prefab into a motionless preview. OnShow takes the pooled data, resets the
// pose under the current parent and switches off the parts a preview does not need; OnHide hands
// the data back.
GAMEFRAME_REGISTER_TYPE(ShowCharacterEntity, "ShowCharacterEntity", GameFrame::EntityLogic);

ShowCharacterData* ShowCharacterData::Create(int32_t itemID) {
    auto* data = GameFrame::ReferencePool::Acquire<ShowCharacterData>();
    data->ItemID = itemID;
    return data;
}

void ShowCharacterEntity::OnShow(void* userData) {
    Data = static_cast<ShowCharacterData*>(userData);
    host::Transform* self = CachedTransform();
    self->SetLocalPosition(glm::vec3(0.0f));
    self->SetLocalScale(glm::vec3(1.0f));
    // glm::quat takes w first, so this is the identity rotation.
    self->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (host::Transform* parent = self->parent())
        gameObject()->SetLayerRecursively(parent->gameObject()->layer());
    // Pose and layer are set before this check, so a model without a binding still stands
    // correctly, with its parts left as they were.
    if (!BindView) return;
    if (BindView->Box) BindView->Box->SetActive(false);
    if (BindView->MaterialPoint)
        for (const auto& slot : BindView->MaterialPoint->gameObject()->children()) slot->SetActive(false);
    if (BindView->WalkObjs) BindView->WalkObjs->SetActive(false);
}

void ShowCharacterEntity::OnHide(bool isShutdown, void* userData) {
    EntiyLogicBindBehaviour<CharacterBind>::OnHide(isShutdown, userData);
    if (Data) GameFrame::ReferencePool::Release(Data);
    Data = nullptr;
}
