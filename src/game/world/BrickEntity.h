// BrickEntity: one diggable brick of the pit, or one block standing for undug layers.
//
// Shown by the world's pit layout under the pit's HoleSpawn, from a
// BrickData. A single brick mirrors its saved BrickInfo: it shows its wear
// (intact, then one crack stage after another as its hit points fall), the
// gold-ore look of a gold brick, plays the gold glint when a gold brick is
// hit, and when its hit points reach zero it tells the world
// (CheckAllBrickEventArg) and hides itself. Blocks and the filler only stand
// there (with a shadow) until the layout reshapes or hides them.
// Ownership: the entity manager owns the entity; the entity owns its data
// record until it hides; worksList points at characters that chose this
// brick (they add and remove themselves). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/components/entity/EntityBindBehaviour.h"
#include "game/world/BrickBind.h"
#include "game/world/WorldData.h"

namespace host {
class Material;
}
class CharacterEntity;

class BrickEntity final : public GameFrame::EntiyLogicBindBehaviour<BrickBind> {
public:
    // Ticked by the entity manager only.
    BrickEntity() {
        SetWantsUpdate(false);
        SetWantsLateUpdate(false);
    }
    BrickData* Data = nullptr;
    float LeftHp = 0.0f;
    int32_t HoleZIndex = 0;
    std::vector<CharacterEntity*> worksList;
    std::shared_ptr<host::Material> OriginalMaterial;
    float currentHp = 0.0f;

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, void* userData) override;

    // Rewrites the data in place and applies it again (position, no rotation,
    // scale, layer, wear); used when the layout reshapes a block.
    void ResetData(glm::vec3 pos, glm::vec3 size, int32_t currentHoleZIndex, BrickData::BrickType type,
                   Compound::BrickInfo* brickInfo);
    // The wear display for the brick's hit points.
    void ShowProgress();
    // The brick's saved hit points changed.
    void OnValueChange(float value);

    // The index of the crack stage shown (-1 while intact); for tests and tools.
    int32_t ShownCrackStage() const;

private:
    void ApplyLooks();
};
