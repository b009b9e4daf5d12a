// CharacterEntity: placement, hand-over of materials and the merge jump.
#include "game/world/CharacterEntity.h"

#include "framework/components/entity/EntityComponent.h"
#include "game/Lauch.h"
#include "game/data/Tuning.h"
#include "game/world/BuildEntityChildView.h"
#include "game/world/MaterialData.h"
#include "game/world/WorldEntity.h"
#include "host/anim/Tweens.h"
#include "host/core/Transform.h"

GAMEFRAME_REGISTER_TYPE(CharacterEntity, "CharacterEntity", GameFrame::EntityLogic);

CharacterData* CharacterData::Create(int32_t itemID, host::Transform* spawnPoint, CharacterState state,
                                     float moveTime, CharacterState followState,
                                     std::vector<MaterialData*> taskMaterialList) {
    auto* data = GameFrame::ReferencePool::Acquire<CharacterData>();
    data->ItemID = itemID;
    data->SpawnPoint = spawnPoint;
    data->InitState = state;
    data->MoveTime = moveTime;
    data->FollowState = followState;
    data->TaskMaterialList = std::move(taskMaterialList);
    return data;
}

void CharacterData::Clear() {
    ItemID = -1;
    SpawnPoint = nullptr;
    TaskMaterialList.clear();
}

void CharacterEntity::OnShow(void* userData) {
    Data = static_cast<CharacterData*>(userData);
    worldEntity = WorldEntity::Current();
    if (!Data) return;
    m_Materials = std::move(Data->TaskMaterialList);
    Data->TaskMaterialList.clear();
    State = Data->InitState;
    host::Transform* self = CachedTransform();
    if (Data->SpawnPoint) self->SetRotation(Data->SpawnPoint->rotation());
    BuildEntityChildView* build = worldEntity ? worldEntity->GetCurrentBuildEntityChildView() : nullptr;
    if (CharacterPaths::IsBuildSpawnState(Data->FollowState) && build) {
        self->SetPosition(build->GetBuildPos(this));
        glm::vec3 look = build->GetLookPos();
        look.y = self->position().y;
        if (glm::length(look - self->position()) > 1e-4f) self->LookAt(look);
    } else if (Data->SpawnPoint) {
        self->SetPosition(Data->SpawnPoint->position());
    }
}

std::vector<MaterialData*> CharacterEntity::SetBeCompound() {
    SetVisible(true);
    if (worldEntity)
        if (BuildEntityChildView* build = worldEntity->GetCurrentBuildEntityChildView())
            build->RemoveCharacter(this);
    State = CharacterState::BeCompound;
    std::vector<MaterialData*> handed;
    handed.swap(m_Materials);
    return handed;
}

void CharacterEntity::ShowBeCompoundEffect(const glm::vec3& endPos) {
    host::Tweens::Get().DoJump(*CachedTransform(), endPos, 3.0f, 1, Tuning().CompoundTime).OnComplete([this] {
        if (!Available()) return;
        if (GameFrame::EntityComponent* entities = Lauch::Entity()) entities->HideEntity(this);
    });
}

void CharacterEntity::ReleaseMaterials() {
    for (MaterialData* m : m_Materials) GameFrame::ReferencePool::Release(m);
    m_Materials.clear();
}

void CharacterEntity::OnHide(bool isShutdown, void* userData) {
    host::Tweens::Get().Kill(*CachedTransform());
    if (worldEntity)
        if (BuildEntityChildView* build = worldEntity->GetCurrentBuildEntityChildView())
            build->RemoveCharacter(this);
    ReleaseMaterials();
    if (Data) GameFrame::ReferencePool::Release(Data);
    Data = nullptr;
    worldEntity = nullptr;
}
