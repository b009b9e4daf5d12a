// WorldData and BrickData: the show parameters of the world and brick entities.
//
// Both are pooled records (taken from the reference pool by Create, given
// back by the entity when it hides). A BrickData says where under the pit's
// HoleSpawn a brick or block stands, its scale, which layer it covers and,
// for a single diggable brick, the saved state of its pit position. Main
// thread only.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "framework/core/Enum.h"
#include "framework/core/ReferencePool.h"

namespace Compound {
class BrickInfo;
}

class WorldData final : public GameFrame::IReference {
public:
    int32_t WorldID = 0;
    static WorldData* Create(int32_t worldID);
    void Clear() override { WorldID = 0; }
};

class BrickData final : public GameFrame::IReference {
public:
    enum class BrickType : int32_t {
        CanDestroy = 0,  // one diggable brick of the current layer
        BigZIndex = 1,   // one block for the undug layers of a layer group
        FinalBrick = 2,  // the filler block below all groups
    };

    glm::vec3 SpawnPos{0.0f};  // local position under HoleSpawn
    glm::vec3 Size{1.0f};      // local scale
    // A block: the first layer it covers. A single brick: the layer counter when it was placed.
    int32_t HoleZIndex = 0;
    Compound::BrickInfo* BrickInfo = nullptr;  // none for blocks
    BrickType Type = BrickType::CanDestroy;

    static BrickData* Create(glm::vec3 spawnPos, glm::vec3 size, int32_t currentHoleZIndex, BrickType type,
                             Compound::BrickInfo* brickInfo);
    // Rewrites the record in place.
    void Set(glm::vec3 spawnPos, glm::vec3 size, int32_t currentHoleZIndex, BrickType type,
             Compound::BrickInfo* brickInfo);
    void Clear() override { BrickInfo = nullptr; }
};
GAMEFRAME_ENUM_NAMES(BrickData::BrickType, CanDestroy, BigZIndex, FinalBrick)
