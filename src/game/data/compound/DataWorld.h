// DataWorld: the data module that knows which merge world the player is in.
//
// It saves the current world id (plain key "CompoundWorld", from 1, no upper
// bound) and holds that world's WorldInfo, built at Load from the saved
// values. Moving to the next world removes the old world's records from the
// data-node tree (their saved values stay in the store, never read again)
// and builds the next world from its defaults.
//
// Ownership: the module owns its saved world id; the world's records belong
// to the data-node tree. Main thread only.
#pragma once

#include <cstdint>

#include "framework/components/BindableSave.h"
#include "framework/core/DataManager.h"
#include "game/data/compound/WorldInfo.h"

namespace Compound {

class DataWorld final : public GameFrame::Data {
public:
    static constexpr std::string_view CurrentWorldKey = "CompoundWorld";

    GameFrame::BindableIntSave* CurrentWorldID = nullptr;
    Compound::WorldInfo* WorldInfo = nullptr;

    ~DataWorld() override;
    void Init() override;
    void Load() override;
    void Shutdown() override;

    // The current world's earning rate (gold of one hit by every owned item).
    double GetProduceSpeedSec() const;
    void SetNextWorld();
    void UnlockNextWorld() { SetNextWorld(); }
};

}  // namespace Compound
