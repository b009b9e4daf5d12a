// The merge world: prices and formulas, items and merges, the material pool,
// buffs applied to the world, asset names, and moving to the next world.
#include "game/data/compound/WorldInfo.h"

#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include "game/data/EconomyTestSupport.h"
#include "game/data/compound/ConstClassValue.h"
#include "game/data/compound/WorldEvents.h"

namespace {

using Compound::ConstClassValue;
using Compound::WorldInfo;
using economytest::EconomyTest;
using economytest::EventRecorder;
using economytest::Module;
using economytest::World;
using economytest::Worlds;

// Most tests start a game on an in-memory store, act on the current world directly and then read
// its counts, levels, prices and saved keys. Events are checked after a Step, once a frame has
// run. A restart or a move to the next world replaces the world object, so World() is asked again
// instead of reusing an older reference. Formulas for other worlds are checked on separate
// WorldInfo objects under their own nodes, beside the running one.
class World_ : public EconomyTest {
protected:
    void SetItems(std::initializer_list<std::pair<int32_t, int32_t>> counts) {
        // Every level is zeroed first, which also removes the single level-1 item a fresh world
        // begins with. SetItems({}) therefore means a world with no items at all.
        for (int32_t level = 1; level <= 10; ++level)
            store().SetInt("<Root>.World1.Item_" + std::to_string(level), 0);
        for (auto [level, count] : counts)
            store().SetInt("<Root>.World1.Item_" + std::to_string(level), count);
        // The counts are written to the store only, so a restart is needed for the world to load
        // them.
        Restart();
    }
};

TEST_F(World_, AFreshWorldStartsWithOneItemNoGoldAndTheFirstPrices) {
    Start();
    WorldInfo& w = World();
    EXPECT_EQ(Worlds().CurrentWorldID->Value(), 1);
    EXPECT_EQ(w.WorldID, 1);
    EXPECT_EQ(w.GetItemCount(1), 1);
    EXPECT_EQ(w.GetCurrentItemCount(), 1);
    EXPECT_EQ(w.GoldData->Count(), 0);
    // An argument of -1 asks for the price at the current level: 20 at level 0 here, 60 after two
    // spawns in a later test.
    EXPECT_EQ(w.AddLevelData->GetLevelUpCost(-1).Count, 20);
    EXPECT_EQ(w.CompoundLevelData->GetLevelUpCost(-1).Count, 50);
    EXPECT_EQ(w.IncomeLevelData->GetLevelUpCost(-1).Count, 20);
    EXPECT_EQ(w.CapacityData->GetLevelUpCost(-1), GoodStruct(GoodType::Gold, 1000));
    EXPECT_EQ(w.GetItemMaxCount(), 7);
    EXPECT_EQ(w.CapacityData->GetGrowUpValue(), 50);
    EXPECT_EQ(w.HoleZIndex->Value(), 0);
    EXPECT_EQ(w.MaxCompoundID->Value(), 1);
    // -1 means that no level holds enough items to merge.
    EXPECT_EQ(w.GetCompoundItemID(), -1);
    // The world id padded to four digits, the same text that is reported when the world is left.
    EXPECT_EQ(w.GetStatisticsValue(), "0001");
    EXPECT_EQ(w.ToDataString(), "World_World1");
    EXPECT_TRUE(m_log->Contains(host::LogLevel::Info, "Init Compound DataWorld"));
    EXPECT_TRUE(m_log->Contains(host::LogLevel::Info, "Load Compound DataWorld"));
}

TEST_F(World_, PriceFormulasByLevelAndWorld) {
    Start();
    struct Case {
        int32_t world, level;
        double spawn, merge, income, capacity;
    };
    // The spawn, merge and income prices grow with the world number: level 9 spawns cost 3 x 4 +
    // 180 + 20 = 212, and 636 in world 3. Capacity follows its own scale, with 1000 in world 1 but
    // 3000 in world 2, and is 0 from level 9 on, where no further level exists.
    const Case cases[] = {
        {1, 0, 20, 50, 20, 1000},
        {1, 4, 103, 16 + 300 + 50, 17.5 * 16 + 80 + 20, 432000},
        {2, 0, 40, 100, 40, 3000},
        {1, 8, (3 * 4 + 160 + 20), 64 + 600 + 50, 17.5 * 64 + 160 + 20, 55000000},
        {3, 9, (3 * 4 + 180 + 20) * 3, (81 + 675 + 50) * 3.0, (17.5 * 81 + 180 + 20) * 3, 0},
        {1, 10, 3 * 4 + 200 + 20, 100 + 750 + 50, 17.5 * 100 + 220, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world << " level " << c.level);
        // The levels are passed in, so these worlds need no progress of their own and the running
        // world is not touched.
        WorldInfo* w = WorldInfo::Create(c.world, DataLinks::Nodes().GetOrAddNode("Prices"));
        EXPECT_EQ(w->GetAddUpCost(c.level, GoodType::Gold).Count, c.spawn);
        EXPECT_EQ(w->GetCompoundUpCost(c.level, GoodType::Gold).Count, c.merge);
        EXPECT_EQ(w->GetIncomeUpCost(c.level, GoodType::Gold).Count, c.income);
        EXPECT_EQ(w->GetBuildUpCost(c.level, GoodType::Gold).Count, c.capacity);
        // The currency asked for is handed back with the price; it is not fixed to gold.
        EXPECT_EQ(w->GetBuildUpCost(c.level, GoodType::Diamond).Type, GoodType::Diamond);
    }
}

TEST_F(World_, GoldPerHitFollowsTheLevelTheWorldAndTheIncomeLevel) {
    Start();
    WorldInfo& w = World();
    EXPECT_EQ(w.GetAttackValueByItemID(1), 2);
    EXPECT_EQ(w.GetAttackValueByItemID(10), 308000 * 0.5);
    EXPECT_FLOAT_EQ(w.GetIncomeValue(3), 1.3f);
    // Each income level adds 0.1 to the multiplier, so five of them give 1.5 and the level-1 hit
    // rises from 2 to 3.
    for (int i = 0; i < 5; ++i) w.IncomeUp();
    EXPECT_EQ(w.IncomeLevelData->GetGrowUpValue(), 1.5f);
    EXPECT_EQ(w.GetAttackValueByItemID(1), 3);
    EXPECT_EQ(w.GetAttackValueByItemID(0), 0);

    // The ids just outside the item levels earn nothing and also leave a warning that names the
    // id.
    for (int32_t bad : {-1, 11}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(w.GetAttackValueByItemID(bad), 0);
        EXPECT_TRUE(m_log->Contains(host::LogLevel::Warning,
                                    GameFrame::Text::Format("this itemID:{0} is not deal get gold", bad)));
    }

    // World 3: a level-2 item earns 14 x 2 x 0.5 = 14 per hit.
    WorldInfo* w3 = WorldInfo::Create(3, DataLinks::Nodes().GetOrAddNode("Other"));
    EXPECT_EQ(w3->GetAttackValueByItemID(2), 14);
    // The income multiplier is a 32-bit float: 1.1f, not the double 1.1.
    w3->IncomeUp();
    EXPECT_EQ(w3->GetAttackValueByItemID(2), 14 * static_cast<double>(1.1f));
    EXPECT_NE(w3->GetAttackValueByItemID(2), 14 * 1.1);
}

TEST_F(World_, EarningRateIsOneHitOfEveryOwnedItem) {
    SetItems({{1, 2}, {3, 1}, {10, 1}});
    // Two level-1 items earn 2 each, the level-3 item 24 and the level-10 item 154000, which makes
    // 154028.
    EXPECT_EQ(World().GetCurrentProduceSpeedSec(), 2 * 2 + 24 + 154000);
    EXPECT_EQ(Worlds().GetProduceSpeedSec(), World().GetCurrentProduceSpeedSec());
    SetItems({});
    EXPECT_EQ(Worlds().GetProduceSpeedSec(), 0);
}

TEST_F(World_, SpawningAddsAnItemRaisesTheSpawnPriceAndFiresTheEvent) {
    Start();
    EventRecorder<Compound::ShowCreateBallEventArg> created;
    WorldInfo& w = World();
    w.GeneraItem(1);
    w.GeneraItem(4);
    Step();
    EXPECT_EQ(w.GetItemCount(1), 2);
    EXPECT_EQ(w.GetItemCount(4), 1);
    // Each spawn raises the price level by one whatever the item's level, so the price is now 20 x
    // 2 + 20 = 60.
    EXPECT_EQ(w.AddLevelData->Level(), 2);
    EXPECT_EQ(w.AddLevelData->GetLevelUpCost(-1).Count, 60);
    // Paying is left to the caller: spawning neither checks nor lowers the gold.
    EXPECT_EQ(w.GoldData->Count(), 0) << "the world takes no payment";
    ASSERT_EQ(created.events.size(), 2u);
    EXPECT_EQ(created.events[1].ItemID, 4);
    EXPECT_EQ(created.events[1].WorldID, 1);
    EXPECT_EQ(created.senders[1], &w);

    // Level 11 is above the top level; the call is refused with an error and the count stays at 3.
    w.GeneraItem(11);
    EXPECT_EQ(w.GetCurrentItemCount(), 3);
    EXPECT_TRUE(
        m_log->Contains(host::LogLevel::Error, "itemID:11 is not an item level of world 1, no item added"));
}

TEST_F(World_, AMergeTakesThreeOfTheLowestLevelThatHasThem) {
    SetItems({{2, 5}, {5, 3}});
    EventRecorder<Compound::ShowCompoundBallEventArg> merged;
    WorldInfo& w = World();
    // Levels 2 and 5 both hold three or more, and the lower one goes first. Its five items become
    // two plus one of level 3, too few for another merge, so level 5 follows.
    EXPECT_EQ(w.GetCompoundItemID(), 2);
    w.Compound();
    Step();
    EXPECT_EQ(w.GetItemCount(2), 2);
    EXPECT_EQ(w.GetItemCount(3), 1);
    // 3 and not 5, although level 5 items are owned: SetItems writes only the counts, and this
    // value rises when the world itself makes an item.
    EXPECT_EQ(w.MaxCompoundID->Value(), 3);
    EXPECT_EQ(w.CompoundLevelData->Level(), 1);
    EXPECT_EQ(w.CompoundLevelData->GetLevelUpCost(-1).Count, 1 + 75 + 50);
    ASSERT_EQ(merged.events.size(), 1u);
    EXPECT_EQ(merged.events[0].BeCompoundID, 2);
    EXPECT_EQ(merged.events[0].CompoundID, 3);
    EXPECT_EQ(merged.events[0].WorldID, 1);

    w.Compound();  // level 5 is next
    EXPECT_EQ(w.GetItemCount(5), 0);
    EXPECT_EQ(w.GetItemCount(6), 1);
    EXPECT_EQ(w.MaxCompoundID->Value(), 6);

    SetItems({{10, 3}, {9, 2}});
    // SetItems leaves the saved merge level alone, so the two merges above are still counted. The
    // level is read here to compare with, instead of expecting 0.
    const int32_t merges = World().CompoundLevelData->Level();
    EXPECT_EQ(World().GetCompoundItemID(), -1) << "the top level never merges";
    World().Compound();
    EXPECT_EQ(World().GetItemCount(10), 3);
    EXPECT_EQ(World().CompoundLevelData->Level(), merges);
}

TEST_F(World_, CapacityRaisesThePoolAndTheItemLimitUpToLevelNine) {
    Start();
    WorldInfo& w = World();
    const int32_t pool[] = {50, 70, 100, 140, 190, 250, 320, 400, 490, 600};
    for (int32_t level = 0; level <= 9; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(w.CapacityData->Level(), level);
        EXPECT_EQ(w.CapacityData->GetGrowUpValue(), pool[level]);
        EXPECT_EQ(w.GetItemMaxCount(), level + 7);
        // The last pass calls this at level 9, where it must change nothing; the checks after the
        // loop depend on that.
        w.CapacityUp();
    }
    EXPECT_EQ(w.CapacityData->Level(), 9);
    EXPECT_TRUE(w.CapacityData->IsMaxLevel());
    // The price of 0 goes with the top level, so IsMaxLevel is what tells that there is nothing
    // left to buy.
    EXPECT_EQ(w.CapacityData->GetLevelUpCost(-1).Count, 0);
}

TEST_F(World_, TheMaterialPoolAcceptsUpToItsCapacity) {
    Start();
    WorldInfo& w = World();
    struct Case {
        int32_t load, add, accepted;
    };
    // With a capacity of 50, a load of 49 has room for one of three units. A load of 60 is already
    // over: nothing is accepted, and the surplus is kept instead of being cut back to 50.
    for (Case c : {Case{0, 3, 3}, Case{49, 3, 1}, Case{50, 3, 0}, Case{10, 0, 0}, Case{60, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.load << " + " << c.add);
        w.CurrentLoadMateriaCount.SetValue(c.load);
        EXPECT_EQ(w.AddMaterial(c.add), c.accepted);
        EXPECT_EQ(w.CurrentLoadMateriaCount.Value(), c.load + c.accepted);
    }
    w.CurrentLoadMateriaCount.SetValue(20);
    Restart();
    EXPECT_EQ(World().CurrentLoadMateriaCount.Value(), 0) << "the pool is not saved";
}

TEST_F(World_, RunningBuffsRaiseCapacityAndSpeeds) {
    Start();
    WorldInfo& w = World();
    EXPECT_EQ(w.GetDigCharacterSpeed(), 3);
    EXPECT_EQ(w.GetBuildCharacterSpeed(), 10);
    DataBuff& buffs = Module<DataBuff>();
    buffs.AddBuffTime("Capacity", 60);
    buffs.AddBuffTime("Speed", 60);
    EXPECT_EQ(w.CapacityData->GetGrowUpValue(), 100);
    w.CapacityUp();
    // The upgrade raises the base from 50 to 70, and the running buff doubles the new base to 140.
    EXPECT_EQ(w.CapacityData->GetGrowUpValue(), 140);
    EXPECT_EQ(w.GetDigCharacterSpeed(), 6);
    EXPECT_EQ(w.GetBuildCharacterSpeed(), 20);
    // Exactly the buff's length: at its finishing moment it no longer counts.
    m_clock->AdvanceSeconds(60);
    EXPECT_EQ(w.CapacityData->GetGrowUpValue(), 70);
    EXPECT_EQ(w.GetDigCharacterSpeed(), 3);

    // A ratio that leaves a fraction is cut off: 70 x 1.25 = 87.5 holds 87 units.
    buffs.m_BuffRatioDict["Capacity"] = [] { return 0.25f; };
    buffs.AddBuffTime("Capacity", 60);
    EXPECT_EQ(w.CapacityData->GetGrowUpValue(), 87);
    w.CurrentLoadMateriaCount.SetValue(80);
    // The cut-off capacity of 87 leaves room for 7 of the 10 units on top of 80.
    EXPECT_EQ(w.AddMaterial(10), 7);
}

TEST_F(World_, FreeItemsAreMarkedTakenPerLevel) {
    Start();
    WorldInfo& w = World();
    // Despite its name, the result is true once the level's free item has been taken, and false
    // while it has not.
    EXPECT_FALSE(w.CheckItemCanADAdd(3));
    w.SetItemWatchAD(3);
    EXPECT_TRUE(w.CheckItemCanADAdd(3));
    EXPECT_FALSE(w.CheckItemCanADAdd(2));
    EXPECT_FALSE(w.CheckItemCanADAdd(0));
    Restart();
    EXPECT_TRUE(World().CheckItemCanADAdd(3));
    // The default of -1 tells a missing key from a saved value.
    EXPECT_EQ(store().GetInt("<Root>.World1.WatchItem_3", -1), 1);
}

TEST(ConstClassValue, WorldsAfterTheThirdReuseTheArtOfTheFirstThree) {
    struct Case {
        int32_t world, art;
    };
    for (Case c : {Case{1, 1}, Case{3, 3}, Case{4, 1}, Case{5, 2}, Case{7, 1}}) {
        SCOPED_TRACE(c.world);
        // The art repeats every three worlds: world 5 gives (5 - 1) % 3 + 1 = 2.
        EXPECT_EQ(ConstClassValue::GetWorldIDPrefab(c.world), c.art);
        EXPECT_EQ(ConstClassValue::GetWorldStr(c.world), "World" + std::to_string(c.art));
        EXPECT_EQ(ConstClassValue::GetBuildEntityName(c.world, 9), "Build_" + std::to_string(c.art) + "_9");
        EXPECT_EQ(ConstClassValue::GetBrickStr(c.world, 2), "Brick_" + std::to_string(c.art) + "_2");
    }
    EXPECT_EQ(ConstClassValue::GetItemStr(7, 4), "Character_7");
    EXPECT_EQ(ConstClassValue::GetMaterialEntityName(4, 3), "Material");
    for (int i = 0; i < 50; ++i) {
        const std::string human = ConstClassValue::GetHunManEntityStr();
        // The length check is needed because text such as "Human10" also sorts between "Human1"
        // and "Human4".
        ASSERT_TRUE(human >= "Human1" && human <= "Human4" && human.size() == 6) << human;
    }
}

TEST_F(World_, WorldFourUsesTheFirstArtWithFourfoldPrices) {
    // Written before Start because the world id is read while loading.
    store().SetInt("CompoundWorld", 4);
    Start();
    WorldInfo& w = World();
    EXPECT_EQ(w.WorldID, 4);
    EXPECT_EQ(ConstClassValue::GetWorldStr(w.WorldID), "World1");
    for (int32_t b = 0; b < 10; ++b)
        EXPECT_EQ(ConstClassValue::GetBuildEntityName(w.WorldID, b), "Build_1_" + std::to_string(b));
    EXPECT_EQ(w.AddLevelData->GetLevelUpCost(-1).Count, 80);
    EXPECT_EQ(w.CompoundLevelData->GetLevelUpCost(-1).Count, 200);
    // Capacity is the exception to the fourfold prices: 7000 against 1000 in world 1.
    EXPECT_EQ(w.CapacityData->GetLevelUpCost(-1).Count, 7000);
    // A base of 4 times the world factor 2.5, then halved, gives 5 gold per hit.
    EXPECT_EQ(w.GetAttackValueByItemID(1), 4 * 2.5 * 0.5);
    EXPECT_EQ(w.GetBrickAllHp(0), 48);
    // The wallet is named after the real world id, not the art id, so world 4 does not share gold
    // with world 1.
    EXPECT_EQ(w.GoldData->GoodKey, "Gold_4");
}

TEST_F(World_, MovingOnSavesTheIdDropsTheOldWorldAndStartsTheNextFresh) {
    std::vector<int32_t> newWorlds;
    std::vector<std::string> tracked;
    int levelTotals = 0;
    // The hooks are set before Start because the first start already reports world 1. They hold
    // references to locals of this test, so they must not be called after it returns.
    Compound::WorldHooks::SetNewWorldKey = [&](int32_t id) { newWorlds.push_back(id); };
    Compound::WorldHooks::TrackCustomEvent = [&](std::string_view name, std::string_view value) {
        tracked.push_back(std::string(name) + "=" + std::string(value));
    };
    Compound::WorldHooks::LevelTotalEvent = [&] { ++levelTotals; };
    Start();
    EXPECT_EQ(newWorlds, std::vector<int32_t>{1});
    World().GoldData->AddCount(500);
    World().GeneraItem(1);
    World().CapacityUp();

    Worlds().SetNextWorld();
    EXPECT_EQ(Worlds().CurrentWorldID->Value(), 2);
    // The new id is in the store at once, with no frame in between, so a restart right here would
    // already open world 2.
    EXPECT_EQ(store().GetInt("CompoundWorld"), 2);
    EXPECT_EQ(DataLinks::Nodes().GetNode("World1"), nullptr);
    EXPECT_EQ(DataLinks::Nodes().GetNode("Good_Gold_1_Gold"), nullptr);
    // Fetched anew, because the earlier world and its nodes were dropped by the move.
    WorldInfo& w2 = World();
    EXPECT_EQ(w2.WorldID, 2);
    EXPECT_EQ(w2.GoldData->Count(), 0) << "each world has its own wallet";
    EXPECT_EQ(w2.GetCurrentItemCount(), 1);
    EXPECT_EQ(w2.CapacityData->Level(), 0);
    EXPECT_EQ(w2.AddLevelData->GetLevelUpCost(-1).Count, 40);
    EXPECT_EQ(Module<DataGood>().GetCount(GoodType::Gold, "Gold_2"), 0);
    EXPECT_EQ(newWorlds, (std::vector<int32_t>{1, 2}));
    // The event carries the world that was finished, 0001, not the one just opened.
    EXPECT_EQ(tracked, std::vector<std::string>{"FactoryUnlock=0001"});
    EXPECT_EQ(levelTotals, 1);
    // The finished world's values stay in the store.
    EXPECT_EQ(store().GetString("Good_Gold_1_Gold"), "500");
    EXPECT_EQ(store().GetInt("<Root>.World1.BuildLevel"), 1);

    Restart();
    EXPECT_EQ(World().WorldID, 2);
    Worlds().UnlockNextWorld();
    EXPECT_EQ(World().WorldID, 3);
    EXPECT_EQ(tracked.back(), "FactoryUnlock=0002");
}

TEST_F(World_, ASavedWorldIdBelowOneStartsAgainFromWorldOne) {
    store().SetInt("CompoundWorld", 0);
    Start();
    EXPECT_EQ(World().WorldID, 1);
    // The corrected id is written back during the start, so the error does not come up again on
    // the next one.
    EXPECT_EQ(store().GetInt("CompoundWorld"), 1);
    EXPECT_TRUE(m_log->Contains(
        host::LogLevel::Error,
        "Saved value 'CompoundWorld' is 0, which is not a world id; starting again from world 1."));
}

TEST_F(World_, TheEntryObjectsTuningAndSlotsAreWhatTheWorldUses) {
    // The expected error comes from GeneraItem(5) at the end: with only four item levels, 5 is out
    // of range.
    testsupport::ExpectErrorLog("is not an item level of world");
    Start([](Lauch& l) {
        l.CompoundCount = 2;
        l.ItemMaxLevel = 4;
        l.DigCharacterSpeed = 5;
        l.HoleLine = 4;
    });
    EXPECT_EQ(Lauch::World(), &Worlds());
    EXPECT_EQ(Lauch::Buff(), &Module<DataBuff>());
    EXPECT_EQ(Lauch::OffLine(), &Module<DataOffLine>());
    WorldInfo& w = World();
    // ItemMaxCount is the number of item levels, taken from ItemMaxLevel. How many items may be
    // held is GetItemMaxCount.
    EXPECT_EQ(w.ItemMaxCount, 4);
    EXPECT_EQ(w.CompoundCount, 2);
    // Four lines hold 32 bricks, eight to a line.
    EXPECT_EQ(w.BrickCount(), 32);
    EXPECT_EQ(w.GetDigCharacterSpeed(), 5);
    // With the item the world starts with, this makes the two that CompoundCount now asks for.
    w.GeneraItem(1);
    w.Compound();
    EXPECT_EQ(w.GetItemCount(2), 1) << "two items make one";
    EXPECT_FALSE(store().HasKey("<Root>.World1.Item_5"));
    w.GeneraItem(5);
    EXPECT_EQ(w.GetCurrentItemCount(), 1);
}

TEST_F(World_, DebugToolsAddAnItemUnderTheLimitAndFinishTheCurrentBuilding) {
    Start();
    WorldInfo& w = World();
    w.GM_AddBall(6);
    EXPECT_EQ(w.GetItemCount(6), 1);
    EXPECT_EQ(w.MaxCompoundID->Value(), 6);
    w.GM_AddBall(2);
    // Adding a lower level leaves the highest level reached at 6.
    EXPECT_EQ(w.MaxCompoundID->Value(), 6);
    // Three items are held before the loop, so four of the ten calls add one and the other six do
    // nothing.
    for (int i = 0; i < 10; ++i) w.GM_AddBall(1);
    EXPECT_EQ(w.GetCurrentItemCount(), 7) << "stops at the item limit";

    w.GM_CompleteBuild();
    // All 500 units of building 0 are filled in, and the current building moves on to the next.
    EXPECT_EQ(w.GetBuildInfo(0)->CurrentBuildCount(), 500);
    EXPECT_EQ(w.CurrentBuildingID(), 1);
}

}  // namespace
