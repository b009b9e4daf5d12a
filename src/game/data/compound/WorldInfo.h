// WorldInfo: everything that belongs to one merge world, and every economy formula.
//
// A record at the node "World{id}" directly under the root of the data-node
// tree. It holds the world's gold (the wallet "Gold_{id}"), its four
// upgrades (spawn count "AddLevel", merge count "CompoundLevel", income
// "IncomeLevel", capacity "BuildLevel"), the items owned per level
// ("Item_{n}") and the free items taken ("WatchItem_{n}"), the highest level
// reached ("MaxCompoundItemID"), the pit of bricks ("Brick{n}"), the row of
// buildings ("BuildIndex_{n}"), the saved layer index (plain key
// "HoleZIndex_{id}") and the unsaved pool of dug material. Every change is
// saved at once; only the material pool is lost on restart.
//
// Operations that change the world take no payment: the caller checks the
// price (an upgrade's GetLevelUpCost) against GoldData and pays first.
//
// Ownership: the world node owns this record and every child record; the
// pointers here do not own them (the saved layer index excepted). The world
// lives until the player moves to the next world, when its node is removed.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/components/BindableSave.h"
#include "framework/components/DataNodeVariable.h"
#include "framework/core/BindableProperty.h"
#include "game/data/Goods.h"
#include "game/data/GrowUpdata.h"
#include "game/data/compound/BrickInfo.h"
#include "game/data/compound/BuildInfo.h"

namespace Compound {

class WorldInfo final : public GameFrame::DataNodeVariable {
public:
    // Material units to complete building i.
    static constexpr std::array<int32_t, 10> ExpandNeedList{500,  700,  1000, 1400, 1900,
                                                            2500, 3200, 4000, 4900, 6000};
    // Hit points of a brick while building i is under construction, before the world factor.
    static constexpr std::array<int32_t, 10> BrickHpList{12,   42,    144,   504,    1764,
                                                         6174, 21600, 75600, 264000, 924000};
    // Material pool capacity at capacity level i, before buffs.
    static constexpr std::array<int32_t, 10> CapacityMaxList{50, 70, 100, 140, 190, 250, 320, 400, 490, 600};
    // Capacity upgrade price at level i, before the world factor.
    static constexpr std::array<double, 10> CapacityUpCostList{1000,    8000,    36000,    144000,   432000,
                                                               1000000, 4000000, 15000000, 55000000, 0};
    // Gold per hit of an item of level i, before factors.
    static constexpr std::array<double, 11> AttackValueList{0,    4,    14,    48,    168,   588,
                                                            2058, 7200, 25200, 88200, 308000};

    int32_t WorldID = 0;
    GoodInfo* GoldData = nullptr;
    GrowUpdataWithGood* AddLevelData = nullptr;
    GrowUpdataWithGood* CompoundLevelData = nullptr;
    GrowUpdataWithGood* IncomeLevelData = nullptr;
    GrowUpdataWithGood* CapacityData = nullptr;
    GameFrame::BindableIntSave* MaxCompoundID = nullptr;
    int32_t ItemMaxCount = 10;
    int32_t CompoundCount = 3;
    int32_t maxCapacityCount = 9;
    GameFrame::BindableIntSave* HoleZIndex = nullptr;
    GameFrame::BindableProperty<int32_t> CurrentLoadMateriaCount;

    std::function<float(int32_t level, std::string_view useData)> getCapacityValueAction;
    std::function<GoodStruct(int32_t level, ::GoodType type)> getCapacityUpCostAction;
    std::function<int32_t()> getMaxItemCount;
    std::function<double()> getProduceSpeeds;

    // The world's record at the node "World{worldID}" under parentNode (the
    // root when null), built from the saved values (defaults for a new world).
    static WorldInfo* Create(int32_t worldID, GameFrame::DataNode* parentNode = nullptr);

    // Items.
    int32_t GetCurrentItemCount() const;
    int32_t GetItemMaxCount() const { return getMaxItemCount ? getMaxItemCount() : 0; }
    int32_t GetCurrentMaxItemCount() const;
    // Items owned of level itemID (1..ItemMaxCount); 0 for any other level.
    int32_t GetItemCount(int32_t itemID) const;
    // The lowest level that has enough items to merge; -1 when none.
    int32_t GetCompoundItemID() const;
    // Adds one item of level itemID (spawn, reward, free item); unpaid, unchecked against the limit.
    void GeneraItem(int32_t itemID);
    // One merge of the lowest level that can merge.
    void Compound();
    void CapacityUp();
    void IncomeUp();
    void SetItemWatchAD(int32_t itemID);
    // True when the free item of that level was already taken.
    bool CheckItemCanADAdd(int32_t itemID) const;

    // Formulas (level L, world W = WorldID).
    float GetIncomeValue(int32_t level, std::string_view useData = {}) const;
    GoodStruct GetAddUpCost(int32_t level, ::GoodType type) const;
    GoodStruct GetCompoundUpCost(int32_t level, ::GoodType type) const;
    GoodStruct GetIncomeUpCost(int32_t level, ::GoodType type) const;
    GoodStruct GetBuildUpCost(int32_t level, ::GoodType type) const;
    float GetCapacityMax(int32_t level, std::string_view useData = {}) const;
    double GetAttackValueByItemID(int32_t itemID) const;
    // Gold of one hit by every owned item: the world's earning rate.
    double GetCurrentProduceSpeedSec() const;
    float GetDigCharacterSpeed() const;
    float GetBuildCharacterSpeed() const;

    // Puts dug material into the pool, up to the capacity; the units accepted.
    int32_t AddMaterial(int32_t count);

    // The pit and the row of buildings.
    BrickInfo* GetBrickInfo(int32_t brickID) const;
    BuildInfo* GetBuildInfo(int32_t buildID) const;
    int32_t BrickCount() const { return static_cast<int32_t>(m_Bricks.size()); }
    int32_t BuildCount() const { return static_cast<int32_t>(m_Builds.size()); }
    // Hit points of a brick laid while building buildID is under construction.
    float GetBrickAllHp(int32_t buildID) const;
    // The first building under construction; the last building when none is.
    int32_t CurrentBuildingID() const;
    bool IsBuildAllEnd() const;
    // Lays the next layer when no brick of the current one has hit points left.
    void CheckAllBrick();

    // The world id as at least four digits, for analytics ("0001").
    std::string GetStatisticsValue() const;
    std::string ToDataString() const override;
    void Clear() override;

    // Debug tools.
    void GM_AddBall(int32_t itemID);
    void GM_CompleteBuild();

private:
    void InitWorldInfo();
    void InitConfig();
    GameFrame::BindableIntSave* ItemSave(int32_t itemID) const;
    // 1 + the buff's ratio while the buff runs, else 1.
    static float BuffFactor(std::string_view buffName);

    std::vector<GameFrame::BindableIntSave*> m_ItemCounts;   // index level - 1
    std::vector<GameFrame::BindableBoolSave*> m_WatchItems;  // index level - 1
    std::vector<BuildInfo*> m_Builds;
    std::vector<BrickInfo*> m_Bricks;
};

}  // namespace Compound
