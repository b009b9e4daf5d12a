// WorldData and BrickData.
#include "game/world/WorldData.h"

// Takes show parameters from the reference pool and fills them before handing them out.
WorldData* WorldData::Create(int32_t worldID) {
    auto* data = GameFrame::ReferencePool::Acquire<WorldData>();
    data->WorldID = worldID;
    return data;
}

BrickData* BrickData::Create(glm::vec3 spawnPos, glm::vec3 size, int32_t currentHoleZIndex, BrickType type,
                             Compound::BrickInfo* brickInfo) {
    auto* data = GameFrame::ReferencePool::Acquire<BrickData>();
    // Set writes all five fields, which matters because Clear resets BrickInfo alone: a reused
    // record still carries its old position, size, layer and type.
    data->Set(spawnPos, size, currentHoleZIndex, type, brickInfo);
    return data;
}

void BrickData::Set(glm::vec3 spawnPos, glm::vec3 size, int32_t currentHoleZIndex, BrickType type,
                    Compound::BrickInfo* brickInfo) {
    SpawnPos = spawnPos;
    Size = size;
    HoleZIndex = currentHoleZIndex;
    Type = type;
    BrickInfo = brickInfo;
}
