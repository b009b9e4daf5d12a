// ConstClassValue: names of the merge world's saved nodes and entity assets.
//
// Worlds after the last art world reuse the art of worlds 1 to MaxWorldCount
// in turn, so asset names use the art world number while saved names use the
// world id itself. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Compound {

class ConstClassValue {
public:
    static constexpr std::string_view CompoundGoldStr = "Gold_{0}";
    static constexpr std::string_view ItemCountStr = "Item_{0}";
    static constexpr std::string_view AddWatchItemCountStr = "WatchItem_{0}";
    static constexpr std::string_view MaxCompoundStr = "MaxCompoundItemID";
    static constexpr std::string_view AddKey = "AddLevel";
    static constexpr std::string_view CompoundKey = "CompoundLevel";
    static constexpr std::string_view IncomeKey = "IncomeLevel";
    static constexpr std::string_view CapacityKey = "BuildLevel";
    static constexpr std::string_view BuildStr = "BuildIndex_{0}";
    static constexpr std::string_view BrickStr = "Brick{0}";
    static constexpr std::string_view BrickGoldStr = "BrickGold_{0}";
    static constexpr std::string_view HoleZIndexStr = "HoleZIndex_{0}";

    // The art world (1..MaxWorldCount) that a world id uses.
    static int32_t GetWorldIDPrefab(int32_t worldID);
    static std::string GetWorldStr(int32_t worldID);
    static std::string GetBrickStr(int32_t worldID, int32_t holeZIndex);
    static std::string GetItemStr(int32_t itemID, int32_t worldID);
    static std::string GetBuildEntityName(int32_t worldID, int32_t buildID);
    static std::string GetMaterialEntityName(int32_t worldID, int32_t buildID);
    // One of the four visitor assets, drawn from the game's random generator.
    static std::string GetHunManEntityStr();
};

}  // namespace Compound
