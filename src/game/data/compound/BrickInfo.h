// BrickInfo: the saved state of one brick position of a world's pit.
//
// A record at the node "Brick{id}" under the world node. Saved: the hit
// points left (key: the node's full path, float) and the gold variant (key
// "BrickGold_" + the node's full path, int: 0..6 gold, -1 normal, -2 not
// rolled yet). Not saved: the full hit points of the layer, the hit points
// per material unit and the units the brick still holds, which are worked
// out again from the hit points left, so units released before a restart are
// never released twice. A position lives as long as its world and is reset
// in place for every new layer.
//
// Ownership: the world node owns the record; the record owns its two saved
// values. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "framework/components/BindableSave.h"
#include "framework/components/DataNodeVariable.h"

namespace Compound {

class BrickInfo final : public GameFrame::DataNodeVariable {
public:
    static constexpr int32_t NormalBrickType = -1;
    static constexpr int32_t UndefineGBrickType = -2;

    int32_t BrickID = 0;
    GameFrame::BindableFloatSave* LeftHp = nullptr;
    GameFrame::BindableIntSave* GoldBrickType = nullptr;
    float AllHp = 0.0f;
    int32_t EveryGetMaterialHp = 0;
    int32_t LeftMaterialCount = 0;
    int32_t HoleIndex = 0;

    static BrickInfo* Create(int32_t brickID, int32_t holeIndex, float allHp,
                             GameFrame::DataNode* parentNode);

    bool IsGoldBrick() const { return GoldBrickType->Value() >= 0; }
    float CurrentHp() const { return LeftHp->Value(); }

    // Lays a fresh brick of layer holeIndex with hp hit points and rolls its gold again.
    void ResetBrickInfo(int32_t holeIndex, float hp);
    // One hit; the material units it frees (always 0 for a gold brick, which
    // pays gold per hit instead).
    int32_t BeAttack(double attack);
    // Decides (and saves) whether this brick is a gold brick.
    void CheckGoldBrick();

    std::string ToDataString() const override;
    void Clear() override;

private:
    void InitBrickInfo();
    // Units the brick keeps at the current hit points, counting down from
    // count; the number freed is count minus the result.
    int32_t UnitsLeft(int32_t count) const;
};

}  // namespace Compound
