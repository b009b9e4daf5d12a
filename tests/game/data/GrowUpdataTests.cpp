// Growth and unlock values: saved levels and flags under their node paths,
// the clamped level-up, and paying with a good.
#include "game/data/GrowUpdata.h"

#include <gtest/gtest.h>

#include "game/data/EconomyTestSupport.h"

namespace {

using economytest::EconomyTest;
using economytest::EventRecorder;
using GameFrame::DataNode;

// Tests levels and unlock flags that are saved under a shared parent node, both in their plain
// form and in the form paid from a wallet. A value starts from its default unless the store
// already holds one, and each change is written back, so a restart followed by the same Create
// call brings it back. The paid forms ask a callback for the price, compare it with the wallet's
// balance, and change the value only when it is covered. The parent node is looked up again for
// each object and not kept across restarts.
class GrowUp : public EconomyTest {
protected:
    DataNode* Parent() { return DataLinks::Nodes().GetOrAddNode("Shop"); }
};

TEST_F(GrowUp, LevelsPersistUnderTheNodePathAndNeverPassTheMaximum) {
    Start();
    GrowUpdata* level = GrowUpdata::Create("Speed", 2, 9, Parent(), nullptr);
    EXPECT_EQ(level->Level(), 2);
    EXPECT_EQ(level->GetGrowUpValue(), 0.0f) << "no value callback";
    level->UpLevel();
    level->UpLevel(1);
    // From the default of 2, two steps of one give 4. A step without an argument counts as one.
    EXPECT_EQ(store().GetInt("<Root>.Shop.Speed"), 4);

    Restart();
    // The default of 2 is passed again, but the stored 4 is used.
    level = GrowUpdata::Create("Speed", 2, 9, Parent(), [](int32_t l, std::string_view use) {
        return static_cast<float>(l) * (use == "double" ? 2.0f : 1.0f);
    });
    EXPECT_EQ(level->Level(), 4);
    // Without arguments the callback gets the current level and a use other than "double", giving
    // 4. With level 7 and "double" it gives 7 * 2 = 14.
    EXPECT_EQ(level->GetGrowUpValue(), 4.0f);
    EXPECT_EQ(level->GetGrowUpValue(7, "double"), 14.0f);

    struct Step {
        int32_t add;
        int32_t expected;
    };
    level->GetValue().SetValue(8);
    // 8 + 5 = 13 is cut to 9, and further steps stay there. The last step would overflow a 32-bit
    // sum, so the clamp has to take effect before any wrap.
    for (Step s : {Step{5, 9}, Step{1, 9}, Step{2147483647, 9}}) {
        SCOPED_TRACE(s.add);
        level->UpLevel(s.add);
        EXPECT_EQ(level->Level(), s.expected);
        EXPECT_TRUE(level->IsMaxLevel());
    }
    // Reset goes back to the default given at creation, which is 2 and not 0.
    level->Reset();
    EXPECT_EQ(level->Level(), 2);
    EXPECT_EQ(level->ToDataString(), "2");

    // This form takes no maximum, so the limit is the largest 32-bit value.
    GrowUpdata* unbounded = GrowUpdata::Create("Free", 0, Parent(), nullptr);
    EXPECT_EQ(unbounded->MaxLevel(), 2147483647);
    unbounded->GetValue().SetValue(2147483646);
    unbounded->UpLevel(10);
    EXPECT_EQ(unbounded->Level(), 2147483647) << "a large step stops at the maximum instead of wrapping";
}

TEST_F(GrowUp, PricedLevelUpPaysOnlyWhenTheBalanceCoversThePrice) {
    Start();
    GoodInfo* gold = GoodInfo::Create("Gold_1", GoodType::Gold, 0);
    GrowUpdataWithGood* up = GrowUpdataWithGood::Create(
        "Income", 0, 2, Parent(), nullptr,
        [](int32_t l, GoodType t) { return GoodStruct(t, 100.0 * (l + 1)); }, gold);
    EXPECT_EQ(up->GoodType(), GoodType::Gold);
    // A level of -1 stands for the current one, which is 0 here.
    EXPECT_EQ(up->GetLevelUpCost(-1), up->GetLevelUpCost(0));
    EXPECT_EQ(up->GetLevelUpCost(1), GoodStruct(GoodType::Gold, 200));

    gold->SetCount(99);
    EXPECT_FALSE(up->EnoughCount());
    EXPECT_FALSE(up->CheckCanLevelUp());
    up->UpLevel();
    EXPECT_EQ(up->Level(), 0);
    EXPECT_EQ(gold->Count(), 99);

    gold->SetCount(100);
    EXPECT_TRUE(up->CheckCanLevelUp());
    // This delivers the events of the two SetCount calls before recording starts, so that only the
    // payment is counted.
    Step();
    EventRecorder<ShowGoodsChangeEventArgs> changes;
    up->UpLevel();
    Step();
    EXPECT_EQ(up->Level(), 1);
    EXPECT_EQ(gold->Count(), 0);
    ASSERT_EQ(changes.events.size(), 1u);
    EXPECT_EQ(changes.events[0].AddCount, -100);
    EXPECT_EQ(changes.events[0].ChangeType, "");

    gold->SetCount(1000);
    // The step from 1 to 2 costs 200 and leaves 800. The next call finds the maximum reached and
    // takes nothing.
    up->UpLevel();
    up->UpLevel();  // at the maximum: no payment
    EXPECT_EQ(up->Level(), 2);
    EXPECT_EQ(gold->Count(), 800);
    EXPECT_FALSE(up->CheckCanLevelUp());

    up->UpLevel(-1);  // the unpaid form takes nothing
    EXPECT_EQ(gold->Count(), 800);
    EXPECT_EQ(up->Level(), 1);
}

TEST_F(GrowUp, ThePayingGoodComesFromTheCurrentWalletWhenNamedByType) {
    Start();
    // Key "0" is the current key of a new store, so naming only the type below must resolve to
    // this wallet. Its 30 gold covers the price exactly.
    GoodInfo* gold = GoodInfo::Create("0", GoodType::Gold, 30);
    auto* up = GrowUpdataWithGood::Create(
        "Spawn", 0, Parent(), nullptr, [](int32_t, GoodType t) { return GoodStruct(t, 30); }, GoodType::Gold);
    EXPECT_EQ(up->m_GoodInfo, gold);
    up->UpLevel();
    EXPECT_EQ(gold->Count(), 0);
    EXPECT_EQ(up->Level(), 1);
}

TEST_F(GrowUp, UnlockFlagsPersistAndThePricedUnlockPays) {
    Start();
    UnlockData* flag = UnlockData::Create("Door", false, Parent());
    EXPECT_FALSE(flag->GetValue());
    flag->Unlock();
    // The flag is stored as 1 or 0, and the default of -1 would reveal a key that was never
    // written.
    EXPECT_EQ(store().GetInt("<Root>.Shop.Door", -1), 1);
    EXPECT_EQ(flag->ToDataString(), "True");

    Restart();
    flag = UnlockData::Create("Door", false, Parent());
    EXPECT_TRUE(flag->GetValue());
    flag->Reset();
    EXPECT_EQ(store().GetInt("<Root>.Shop.Door", -1), 0);

    GoodInfo* gold = GoodInfo::Create("Gold_1", GoodType::Gold, 40);
    auto* priced = UnlockDataWithGood::Create(
        "Gate", false, Parent(), [](GoodType t) { return GoodStruct(t, 50); }, gold);
    EXPECT_EQ(priced->GetUnlockCost(), GoodStruct(GoodType::Gold, 50));
    EXPECT_FALSE(priced->CheckCanUnlock());
    // With 40 gold against a price of 50, the call changes neither the flag nor the balance.
    priced->Unlock();
    EXPECT_FALSE(priced->GetValue());
    EXPECT_EQ(gold->Count(), 40);
    gold->SetCount(50);
    EXPECT_TRUE(priced->CheckCanUnlock());
    priced->Unlock();
    EXPECT_TRUE(priced->GetValue());
    EXPECT_EQ(gold->Count(), 0);
    EXPECT_FALSE(priced->CheckCanUnlock()) << "already unlocked";

    auto* free = UnlockDataWithGood::Create(
        "Key", false, Parent(), [](GoodType t) { return GoodStruct(t, 50); }, gold);
    // The wallet is empty at this point, so the flag can only be set because this call skips the
    // price.
    free->UnlockPassGold();
    EXPECT_TRUE(free->GetValue());
    EXPECT_EQ(gold->Count(), 0);
}

}  // namespace
