// EntryTuning: the entry object's tuning constants as the data modules read them.
//
// The values are those of a new entry object (the game's tuning). The data
// modules read them only through Tuning(), so they hold whether or not an
// entry object exists (tests build worlds without a scene). Read-only after
// static initialisation; any thread.
#pragma once

#include <cstdint>

struct EntryTuning {
    int32_t MaxWorldCount = 3;
    int32_t FlyGoldIntervalTime = 60;
    int32_t FlyGoldWaitTime = 15;
    float MaxOfflineTime = 300.0f;
    int32_t ItemMaxLevel = 10;
    int32_t CompoundCount = 3;
    int32_t BuildMaxCount = 10;
    float DigCharacterSpeed = 3.0f;
    float GoBuildSpeed = 10.0f;
    int32_t BrickGetMaterialCount = 3;
    int32_t HoleLine = 8;
    int32_t HoleLie = 8;
    int32_t ApplyGoldBrickZIndex = 3;
    float ApplyGoldValue = 0.01f;
};

const EntryTuning& Tuning();
