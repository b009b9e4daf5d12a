// WorldInfo: creation of a world from its saved values, items, formulas, pit and buildings.
#include "game/data/compound/WorldInfo.h"

#include <algorithm>
#include <cmath>

#include "framework/core/GameFrameLog.h"
#include "framework/core/StringFormat.h"
#include "game/data/DataBuff.h"
#include "game/data/DataLinks.h"
#include "game/data/NodeValues.h"
#include "game/data/Tuning.h"
#include "game/data/WorldHooks.h"
#include "game/data/compound/ConstClassValue.h"
#include "game/data/compound/WorldEvents.h"

namespace Compound {

using GameFrame::BindableBoolSave;
using GameFrame::BindableIntSave;
using GameFrame::Log;
using GameFrame::ReferencePool;
using GameFrame::Text::Format;

// Sets WorldID before InitWorldInfo runs, because the save keys, the prices and the brick hp built
// there are all derived from it.
WorldInfo* WorldInfo::Create(int32_t worldID, GameFrame::DataNode* parentNode) {
    WorldInfo* world = DataNodeVariable::Create<WorldInfo>(Format("World{0}", worldID), parentNode);
    world->WorldID = worldID;
    world->InitWorldInfo();
    return world;
}

// Builds the world in dependency order: configuration first, then gold, the growth records paid
// from it, the item counts, the buildings and last the pit, whose brick hp depends on the building
// in progress.
void WorldInfo::InitWorldInfo() {
    getMaxItemCount = [] { return 10; };
    getProduceSpeeds = [] { return 0.0; };
    getCapacityUpCostAction = [this](int32_t level, ::GoodType type) { return GetBuildUpCost(level, type); };
    ItemMaxCount = 10;
    CompoundCount = 3;
    // Must come before the records below: it supplies the item level count that sizes the arrays,
    // the capacity level limit and the function that CapacityData takes its value from.
    InitConfig();

    GoldData = GoodInfo::Create(Format(ConstClassValue::CompoundGoldStr, WorldID), ::GoodType::Gold, 0.0);

    GameFrame::DataNode* node = SelfDataNode();
    AddLevelData = GrowUpdataWithGood::Create(
        ConstClassValue::AddKey, 0, GrowUpdata::NoMaxLevel, node, nullptr,
        [this](int32_t level, ::GoodType type) { return GetAddUpCost(level, type); }, GoldData);
    CompoundLevelData = GrowUpdataWithGood::Create(
        ConstClassValue::CompoundKey, 0, GrowUpdata::NoMaxLevel, node, nullptr,
        [this](int32_t level, ::GoodType type) { return GetCompoundUpCost(level, type); }, GoldData);
    IncomeLevelData = GrowUpdataWithGood::Create(
        ConstClassValue::IncomeKey, 0, GrowUpdata::NoMaxLevel, node,
        [this](int32_t level, std::string_view useData) { return GetIncomeValue(level, useData); },
        [this](int32_t level, ::GoodType type) { return GetIncomeUpCost(level, type); }, GoldData);
    // Both lambdas go through the member functions at call time instead of binding a method
    // directly, so assigning another function to the member takes effect without rebuilding this
    // record.
    CapacityData = GrowUpdataWithGood::Create(
        ConstClassValue::CapacityKey, 0, maxCapacityCount, node,
        [this](int32_t level, std::string_view useData) { return getCapacityValueAction(level, useData); },
        [this](int32_t level, ::GoodType type) { return getCapacityUpCostAction(level, type); }, GoldData);

    // Item IDs start at 1 and the arrays at 0, so ID n lives at index n - 1. A negative configured
    // level count is treated as no items.
    m_ItemCounts.assign(static_cast<size_t>(std::max(ItemMaxCount, 0)), nullptr);
    m_WatchItems.assign(m_ItemCounts.size(), nullptr);
    for (int32_t i = 1; i <= ItemMaxCount; ++i) {
        GameFrame::DataNode* watch = node->GetOrAddChild(Format(ConstClassValue::AddWatchItemCountStr, i));
        m_WatchItems[i - 1] = BindableBoolSave::Create(watch->FullName(), false);
        SavedNodeValue<BindableBoolSave>::Keep(m_WatchItems[i - 1], watch);
        GameFrame::DataNode* item = node->GetOrAddChild(Format(ConstClassValue::ItemCountStr, i));
        // Level 1 gets a starting count of 1 and the other levels 0, so a new world begins with
        // one item.
        m_ItemCounts[i - 1] = BindableIntSave::Create(item->FullName(), i == 1 ? 1 : 0);
        SavedNodeValue<BindableIntSave>::Keep(m_ItemCounts[i - 1], item);
    }
    GameFrame::DataNode* maxNode = node->GetOrAddChild(ConstClassValue::MaxCompoundStr);
    MaxCompoundID = BindableIntSave::Create(maxNode->FullName(), 1);
    SavedNodeValue<BindableIntSave>::Keep(MaxCompoundID, maxNode);

    const Lauch& t = Tuning();
    int32_t buildCount = t.BuildMaxCount;
    // An out-of-range count falls back to the full list. Without this the loop below would read
    // past the end of ExpandNeedList.
    if (buildCount > static_cast<int32_t>(ExpandNeedList.size()) || buildCount < 1) {
        Log::Error("BuildMaxCount:{0} is outside 1..{1}, the world uses {1} buildings", buildCount,
                   ExpandNeedList.size());
        buildCount = static_cast<int32_t>(ExpandNeedList.size());
    }
    m_Builds.clear();
    for (int32_t i = 0; i < buildCount; ++i)
        m_Builds.push_back(BuildInfo::Create(i, ExpandNeedList[i], node));

    HoleZIndex = BindableIntSave::Create(Format(ConstClassValue::HoleZIndexStr, WorldID), 0);
    CurrentLoadMateriaCount.SetValueWithoutEvent(0);

    const int32_t brickCount = t.HoleLine * t.HoleLie;
    // Needs m_Builds to be filled already, since the hp is chosen by the building in progress.
    const float hp = GetBrickAllHp(CurrentBuildingID());
    m_Bricks.clear();
    for (int32_t i = 0; i < brickCount; ++i)
        m_Bricks.push_back(BrickInfo::Create(i, HoleZIndex->Value(), hp, node));
    // Covers a pit whose bricks all come back with no hp: the next layer is laid at once instead
    // of leaving the world with nothing to dig.
    CheckAllBrick();
}

void WorldInfo::InitConfig() {
    const Lauch& t = Tuning();
    maxCapacityCount = 9;
    ItemMaxCount = t.ItemMaxLevel;
    CompoundCount = t.CompoundCount;
    // The hook is optional. When it runs during creation the growth records and item counts do not
    // exist yet, so it may rely on little more than the world ID.
    if (WorldHooks::SetNewWorldKey) WorldHooks::SetNewWorldKey(WorldID);
    getCapacityValueAction = [this](int32_t level, std::string_view useData) {
        return GetCapacityMax(level, useData);
    };
    getProduceSpeeds = [this] { return GetCurrentProduceSpeedSec(); };
    getMaxItemCount = [this] { return GetCurrentMaxItemCount(); };
}

// Maps an item ID to its saved count, or null outside 1..size. The other item methods use this as
// their range check.
BindableIntSave* WorldInfo::ItemSave(int32_t itemID) const {
    if (itemID < 1 || itemID > static_cast<int32_t>(m_ItemCounts.size())) return nullptr;
    return m_ItemCounts[static_cast<size_t>(itemID - 1)];
}

int32_t WorldInfo::GetCurrentItemCount() const {
    int32_t sum = 0;
    for (const BindableIntSave* count : m_ItemCounts) sum += count->Value();
    return sum;
}

// Limits how many items may be held, which is separate from the material load in GetCapacityMax
// though both follow the capacity level. Level 0 allows 7 items, level 2 allows 9.
int32_t WorldInfo::GetCurrentMaxItemCount() const {
    return CapacityData->Level() + 7;
}

int32_t WorldInfo::GetItemCount(int32_t itemID) const {
    const BindableIntSave* save = ItemSave(itemID);
    return save ? save->Value() : 0;
}

// Finds the lowest level with enough items to merge, or -1. The top level is left out because it
// has no level above to merge into. With CompoundCount 3 and counts of 2, 4 and 3 for levels 1 to
// 3, the result is 2.
int32_t WorldInfo::GetCompoundItemID() const {
    if (ItemMaxCount <= 1) return -1;
    for (int32_t i = 1; i < ItemMaxCount; ++i)
        if (GetItemCount(i) >= CompoundCount) return i;
    return -1;
}

// Checks only that the level exists. Whether there is room for another item is up to the caller,
// as GM_AddBall does, and MaxCompoundID is not raised here.
void WorldInfo::GeneraItem(int32_t itemID) {
    BindableIntSave* save = ItemSave(itemID);
    if (!save) {
        Log::Error("itemID:{0} is not an item level of world {1}, no item added", itemID, WorldID);
        return;
    }
    AddLevelData->UpLevel(1);
    save->SetValue(save->Value() + 1);
    // Fired after the count has changed, so listeners that query the world see the new item.
    DataLinks::Fire(this, ShowCreateBallEventArg::Create(itemID, WorldID));
}

// Merges one group per call, and does nothing when no level has enough. With CompoundCount 3 and
// four items of level 2, one stays at level 2 and level 3 gains one, so the total drops by two.
void WorldInfo::Compound() {
    const int32_t i = GetCompoundItemID();
    if (i <= 0) return;
    BindableIntSave* from = ItemSave(i);
    // Exists whenever the search succeeded, because GetCompoundItemID stops one level below
    // ItemMaxCount.
    BindableIntSave* to = ItemSave(i + 1);
    if (from->Value() < CompoundCount) return;
    from->SetValue(from->Value() - CompoundCount);
    to->SetValue(to->Value() + 1);
    CompoundLevelData->UpLevel(1);
    // The highest level reached only moves up, so merging low levels later leaves it alone.
    if (MaxCompoundID->Value() < i + 1) MaxCompoundID->SetValue(i + 1);
    DataLinks::Fire(this, ShowCompoundBallEventArg::Create(i, i + 1, WorldID));
}

void WorldInfo::CapacityUp() {
    if (!CapacityData->IsMaxLevel()) CapacityData->UpLevel(1);
}

void WorldInfo::IncomeUp() {
    IncomeLevelData->UpLevel(1);
}

void WorldInfo::SetItemWatchAD(int32_t itemID) {
    if (itemID < 1 || itemID > static_cast<int32_t>(m_WatchItems.size())) {
        Log::Error("itemID:{0} is not an item level of world {1}", itemID, WorldID);
        return;
    }
    m_WatchItems[static_cast<size_t>(itemID - 1)]->SetValue(true);
}

// Reports the flag that SetItemWatchAD stores for this level; an ID out of range counts as not
// set.
bool WorldInfo::CheckItemCanADAdd(int32_t itemID) const {
    if (itemID < 1 || itemID > static_cast<int32_t>(m_WatchItems.size())) return false;
    return m_WatchItems[static_cast<size_t>(itemID - 1)]->Value();
}

// Adds a tenth per level to a base of 1: level 0 gives 1.0, level 5 gives 1.5.
float WorldInfo::GetIncomeValue(int32_t level, std::string_view) const {
    return 1.0f + 0.1f * static_cast<float>(level);
}

// The squared part moves only every fourth level, so levels 0 to 3 rise by a plain 20 each. At
// level 8 in world 1, q is 2 and the price is 12 + 160 + 20 = 192; world 2 asks double.
GoodStruct WorldInfo::GetAddUpCost(int32_t level, ::GoodType type) const {
    const double L = level;
    const double q = std::floor(L / 4.0);
    return {type, (3.0 * q * q + 20.0 * L + 20.0) * WorldID};
}

// The constant part comes to 50, the price at level 0 in world 1. Level 10 there costs 100 + 750 +
// 50 = 900.
GoodStruct WorldInfo::GetCompoundUpCost(int32_t level, ::GoodType type) const {
    const double L = level;
    return {type, (L * L + 75.0 * L + 75.0 - 25.0) * WorldID};
}

// Grows fastest through its squared term: level 2 in world 1 costs 70 + 40 + 20 = 130.
GoodStruct WorldInfo::GetIncomeUpCost(int32_t level, ::GoodType type) const {
    const double L = level;
    return {type, (17.5 * L * L + 20.0 * L + 20.0) * WorldID};
}

// Prices the capacity levels, despite the name: InitWorldInfo binds it to getCapacityUpCostAction.
// The world factor runs 1, 3, 5 for worlds 1, 2, 3. A level outside the list yields a price of 0.
GoodStruct WorldInfo::GetBuildUpCost(int32_t level, ::GoodType type) const {
    if (level < 0 || level >= static_cast<int32_t>(CapacityUpCostList.size())) return {type, 0.0};
    return {type, CapacityUpCostList[static_cast<size_t>(level)] * (2.0 * WorldID - 1.0)};
}

// Applies the Capacity buff to the list value and drops the fraction, so the load limit stays a
// whole number: a list value of 15 with a buff ratio of 0.5 gives 22, not 22.5.
float WorldInfo::GetCapacityMax(int32_t level, std::string_view) const {
    if (level < 0 || level >= static_cast<int32_t>(CapacityMaxList.size())) {
        Log::Warning("this capacity level:{0} is not deal", level);
        return 0.0f;
    }
    const float capacity =
        static_cast<float>(CapacityMaxList[static_cast<size_t>(level)]) * BuffFactor("Capacity");
    return std::trunc(capacity);
}

// Here the item ID indexes the list directly, without the shift by one used for the item counts.
// The world factor is 0.5 in world 1 and 1.0 in world 3; income level 10 then doubles the result.
double WorldInfo::GetAttackValueByItemID(int32_t itemID) const {
    if (itemID < 0 || itemID >= static_cast<int32_t>(AttackValueList.size())) {
        Log::Warning("this itemID:{0} is not deal get gold", itemID);
        return 0.0;
    }
    return AttackValueList[static_cast<size_t>(itemID)] * (0.5 * WorldID + 0.5) * 0.5 *
           GetIncomeValue(IncomeLevelData->Level());
}

// Recomputed from the live counts on each call, so it follows merges and income upgrades without
// being told. Buffs are not part of it.
double WorldInfo::GetCurrentProduceSpeedSec() const {
    const int32_t levels = Tuning().ItemMaxLevel;
    double sum = 0.0;
    for (int32_t level = 1; level <= levels; ++level)
        sum += GetAttackValueByItemID(level) * GetItemCount(level);
    return sum;
}

// The ratio is a bonus on top of 1, so 0.5 means one and a half times. A missing DataBuff or an
// inactive buff gives 1, which lets callers multiply without checking.
float WorldInfo::BuffFactor(std::string_view buffName) {
    DataBuff* buffs = DataLinks::Find<DataBuff>();
    return buffs && buffs->CheckActive(buffName) ? 1.0f + buffs->GetBuffRatio(buffName) : 1.0f;
}

float WorldInfo::GetDigCharacterSpeed() const {
    return Tuning().DigCharacterSpeed * BuffFactor("Speed");
}

float WorldInfo::GetBuildCharacterSpeed() const {
    return Tuning().GoBuildSpeed * BuffFactor("Speed");
}

// Takes what fits and returns that amount, so the caller must keep the rest: with a limit of 20
// and a load of 18, offering 5 returns 2. If the limit has fallen below the load, nothing is
// accepted and the load is not cut.
int32_t WorldInfo::AddMaterial(int32_t count) {
    const int32_t cap = static_cast<int32_t>(CapacityData->GetGrowUpValue());
    const int32_t load = CurrentLoadMateriaCount.Value();
    if (load >= cap || count <= 0) return 0;
    const int32_t accepted = std::min(cap - load, count);
    CurrentLoadMateriaCount.SetValue(load + accepted);
    return accepted;
}

BrickInfo* WorldInfo::GetBrickInfo(int32_t brickID) const {
    return brickID >= 0 && brickID < BrickCount() ? m_Bricks[static_cast<size_t>(brickID)] : nullptr;
}

BuildInfo* WorldInfo::GetBuildInfo(int32_t buildID) const {
    return buildID >= 0 && buildID < BuildCount() ? m_Builds[static_cast<size_t>(buildID)] : nullptr;
}

// The hp comes from the building's list entry times the world ID. A building outside the list
// gives 0 and a warning.
float WorldInfo::GetBrickAllHp(int32_t buildID) const {
    if (buildID < 0 || buildID >= static_cast<int32_t>(BrickHpList.size())) {
        Log::Warning("this buildID:{0} is not deal brick hp", buildID);
        return 0.0f;
    }
    return static_cast<float>(static_cast<double>(BrickHpList[static_cast<size_t>(buildID)]) * WorldID);
}

// Falls back to the last building when none is in progress, so a finished world keeps digging with
// that building's brick hp.
int32_t WorldInfo::CurrentBuildingID() const {
    for (const BuildInfo* build : m_Builds)
        if (build->CurrentBuildType() == BuildType::Building) return build->BuildID;
    return m_Builds.empty() ? 0 : m_Builds.back()->BuildID;
}

// Looks at the last building alone, which is enough only while buildings are completed in list
// order. A world without buildings is not finished.
bool WorldInfo::IsBuildAllEnd() const {
    return !m_Builds.empty() && m_Builds.back()->CurrentBuildType() == BuildType::Builded;
}

// Lays a new layer once no brick has hp left; a single standing brick ends the check.
void WorldInfo::CheckAllBrick() {
    for (const BrickInfo* brick : m_Bricks)
        if (brick->CurrentHp() > 0.0f) return;
    // The index goes up before the bricks are reset because each reset takes the new value.
    HoleZIndex->SetValue(HoleZIndex->Value() + 1);
    const float hp = GetBrickAllHp(CurrentBuildingID());
    for (BrickInfo* brick : m_Bricks) brick->ResetBrickInfo(HoleZIndex->Value(), hp);
    // Comes after the resets so that listeners find the new layer in place. When called from
    // InitWorldInfo, it can fire before Create has returned the world.
    DataLinks::Fire(this, ShowDestroyBrickEventArg::Create());
}

std::string WorldInfo::GetStatisticsValue() const {
    return Format("{0:D4}", WorldID);
}

std::string WorldInfo::ToDataString() const {
    return "World_" + saveKey;
}

// Unlike a plain GeneraItem, this respects the item limit and also raises the highest level
// reached. The ItemSave test keeps an invalid ID from becoming that level.
void WorldInfo::GM_AddBall(int32_t itemID) {
    if (GetCurrentItemCount() >= GetItemMaxCount()) return;
    GeneraItem(itemID);
    if (ItemSave(itemID) && MaxCompoundID->Value() < itemID) MaxCompoundID->SetValue(itemID);
}

// Completes only the first building in progress, so finishing several takes repeated calls.
void WorldInfo::GM_CompleteBuild() {
    for (BuildInfo* build : m_Builds)
        if (build->CurrentBuildType() == BuildType::Building) {
            build->CompleteBuild();
            return;
        }
}

void WorldInfo::Clear() {
    DataNodeVariable::Clear();
    // The child records belong to the world node and go with it; only the
    // plain-key layer index is this record's own.
    if (HoleZIndex) ReferencePool::Release(HoleZIndex);
    HoleZIndex = nullptr;
    GoldData = nullptr;
    AddLevelData = CompoundLevelData = IncomeLevelData = CapacityData = nullptr;
    MaxCompoundID = nullptr;
    m_ItemCounts.clear();
    m_WatchItems.clear();
    m_Builds.clear();
    m_Bricks.clear();
    CurrentLoadMateriaCount.Clear();
    // Resets the load without notifying, as the rest of the world's state is already gone at this
    // point.
    CurrentLoadMateriaCount.SetValueWithoutEvent(0);
    // These functions capture this world, so they are dropped together with the records they read.
    getCapacityValueAction = nullptr;
    getCapacityUpCostAction = nullptr;
    getMaxItemCount = nullptr;
    getProduceSpeeds = nullptr;
    WorldID = 0;
    ItemMaxCount = 10;
    CompoundCount = 3;
    maxCapacityCount = 9;
}

}  // namespace Compound
