// CharacterEntity: one item (a character of level 1..10) of the current world.
//
// Shown by the world entity with a CharacterData. For now it is placed where
// a new character starts (its waiting slot at the current building when the
// world follower is at the building, else the world's spawn point), keeps
// its state, holds the materials handed to it, gives them up on a merge
// (SetBeCompound) and jumps onto the merged character before it hides
// (ShowBeCompoundEffect). Walking, digging and building come with the
// characters' behaviour.
//
// CharacterData is the pooled show parameter; the entity releases it, and
// any material it still holds, when it hides. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/components/entity/EntityLogic.h"
#include "framework/core/ReferencePool.h"
#include "game/world/CharacterState.h"

namespace host {
class Transform;
}
class MaterialData;
class WorldEntity;

class CharacterData final : public GameFrame::IReference {
public:
    host::Transform* SpawnPoint = nullptr;
    int32_t ItemID = -1;
    float MoveTime = 0.0f;
    CharacterState InitState = CharacterState::Idle;
    CharacterState FollowState = CharacterState::Idle;
    // Materials handed over by merged characters; the character takes them over.
    std::vector<MaterialData*> TaskMaterialList;

    static CharacterData* Create(int32_t itemID, host::Transform* spawnPoint, CharacterState state,
                                 float moveTime, CharacterState followState,
                                 std::vector<MaterialData*> taskMaterialList);
    void Clear() override;
};

class CharacterEntity : public GameFrame::EntityLogic {
public:
    CharacterData* Data = nullptr;
    CharacterState State = CharacterState::Idle;
    int32_t pathIndex = 0;
    WorldEntity* worldEntity = nullptr;

    void OnShow(void* userData) override;
    void OnHide(bool isShutdown, void* userData) override;

    int32_t ItemID() const { return Data ? Data->ItemID : -1; }
    // Taken into a merge: the character stops what it does and hands over its
    // materials (the caller owns them now).
    std::vector<MaterialData*> SetBeCompound();
    // Jumps onto the merged character and hides on landing.
    void ShowBeCompoundEffect(const glm::vec3& endPos);
    // The materials it carries (owned).
    const std::vector<MaterialData*>& Materials() const { return m_Materials; }

private:
    void ReleaseMaterials();
    std::vector<MaterialData*> m_Materials;
};
