// Goods: the (type, amount) operators, a wallet's saved count and its change
// events, and the DataGood lookups.
#include "game/data/Goods.h"

#include <gtest/gtest.h>

#include "framework/components/utility/ArgumentException.h"

#include "game/data/DataGood.h"
#include "game/data/EconomyTestSupport.h"

namespace {

using economytest::EconomyTest;
using economytest::EventRecorder;
using economytest::Module;

// Covers goods from the plain value up to the module. The operators on a type and amount are
// tested without a game, while wallets and their lookups need a started run on a store. A wallet
// saves its count and queues a change event, which reaches listeners on the next frame, so the
// tests step once before they read events. The module finds a wallet by type and key together and
// falls back to the current key when none is given.
TEST(GoodStruct, SameTypesAddSubtractAndScaleMixedTypesRaise) {
    EXPECT_EQ(GoodStruct(GoodType::Gold, 10) * 3, GoodStruct(GoodType::Gold, 30));
    EXPECT_EQ(GoodStruct(GoodType::Diamond, 2.5) + GoodStruct(GoodType::Diamond, 1),
              GoodStruct(GoodType::Diamond, 3.5));
    // A lone number is taken as gold, and a result below zero is kept: 7 - 10 = -3.
    EXPECT_EQ(GoodStruct(7) - GoodStruct(GoodType::Gold, 10), GoodStruct(GoodType::Gold, -3));
    EXPECT_EQ(GoodStruct(7).Type, GoodType::Gold);
    EXPECT_EQ(static_cast<double>(GoodStruct(GoodType::Stamina, 4)), 4.0);
    EXPECT_EQ(GoodStruct::Zero, GoodStruct(GoodType::None, 0));

    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so both operators fit in
        // one table of cases.
        GoodStruct (*op)(const GoodStruct&, const GoodStruct&);
        const char* message;
    };
    const Case cases[] = {
        {"add", [](const GoodStruct& a, const GoodStruct& b) { return a + b; },
         "GoodType:Gold!=GoodType:Diamond cant add"},
        {"subtract", [](const GoodStruct& a, const GoodStruct& b) { return a - b; },
         "GoodType:Gold!=GoodType:Diamond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.op(GoodStruct(GoodType::Gold, 1), GoodStruct(GoodType::Diamond, 1));
            // This line is reached only if the operator did not throw, and it keeps a missing
            // error from passing unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ArgumentException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

class Goods : public EconomyTest {};

TEST_F(Goods, EveryChangeIsSavedAndFiresOneEventOnTheNextTick) {
    Start();
    GoodInfo* gold = GoodInfo::Create("Wallet", GoodType::Diamond, 5);
    EXPECT_EQ(gold->Count(), 5);
    // The recorder sees only events dispatched while it lives, so it has to exist before the step
    // that delivers them.
    EventRecorder<ShowGoodsChangeEventArgs> changes;

    gold->AddCount(10.5);
    gold->CostPrize(100, "shop");  // unchecked: the balance goes below 0
    // The balance runs 5 + 10.5 = 15.5, then -84.5, then 50. The event for this call carries the
    // new count of 50, not the difference of 134.5.
    gold->SetCount(50);
    EXPECT_TRUE(changes.events.empty()) << "events wait for the next tick";
    Step();

    // The loop below indexes the first three events and senders, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(changes.events.size(), 3u);
    struct Expected {
        double addCount;
        const char* changeType;
    };
    const Expected expected[] = {{10.5, ""}, {-100, "shop"}, {50, "Set"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes.events[i].AddCount, expected[i].addCount);
        EXPECT_EQ(changes.events[i].ChangeType, expected[i].changeType);
        EXPECT_EQ(changes.events[i].GoodKey, "Wallet");
        EXPECT_EQ(changes.events[i].Type, GoodType::Diamond);
        EXPECT_EQ(changes.senders[i], gold);
    }
    EXPECT_EQ(gold->Count(), 50);
    // The store key is made up of the wallet's key and its type.
    EXPECT_EQ(store().GetString("Good_Wallet_Diamond"), "50");
    // A price equal to the balance is covered; 50.01 is already too much.
    EXPECT_TRUE(gold->CheckEnoughCount(50));
    EXPECT_FALSE(gold->CheckEnoughCount(50.01));
    EXPECT_EQ(gold->ToDataString(), "Diamond_50");

    // Back in the pool (which keeps it) a record has its texts cleared.
    auto* record = ShowGoodsChangeEventArgs::Create("Wallet", 3, GoodType::Diamond, "Set");
    GameFrame::ReferencePool::Release(record);
    EXPECT_TRUE(record->GoodKey.empty());
    EXPECT_TRUE(record->ChangeType.empty());

    Restart();
    EXPECT_EQ(GoodInfo::Create("Wallet", GoodType::Diamond, 5)->Count(), 50)
        << "the stored count wins over the default";
}

TEST_F(Goods, DataGoodFindsWalletsByTypeAndKeyAndRefusesMissingOnes) {
    Start();
    EXPECT_TRUE(m_log->Contains(host::LogLevel::Info, "Init DataGood"));
    EXPECT_TRUE(m_log->Contains(host::LogLevel::Info, "Load DataGood"));
    DataGood& goods = Module<DataGood>();
    EXPECT_EQ(goods.CurrentKey.Value(), "0");

    // The key matches CurrentKey, which makes this the wallet used when a call names no key.
    GoodInfo* current = GoodInfo::Create("0", GoodType::Gold, 0);
    GoodInfo* other = GoodInfo::Create("Gold_3", GoodType::Gold, 7);
    EXPECT_EQ(goods.GetGoodInfo(GoodType::Gold), current) << "an empty key is the current wallet";
    EXPECT_EQ(goods.GetGoodInfo(GoodType::Gold, "Gold_3"), other);
    // Key and type must both match: Gold_3 exists, but only as gold.
    EXPECT_EQ(goods.GetGoodInfo(GoodType::Diamond, "Gold_3"), nullptr);

    goods.AddGold(12);
    goods.AddGoodCount(GoodStruct(GoodType::Gold, 3), "Gold_3");
    goods.CostPrize(GoodStruct(2));
    goods.AddGoodCount(GoodType::Diamond, 99, "Gold_3");  // no such good: nothing happens
    // The current wallet holds 0 + 12 - 2 = 10 and the other 7 + 3 = 10, so each call reached its
    // own wallet.
    EXPECT_EQ(goods.GetCount(GoodType::Gold), 10);
    EXPECT_EQ(goods.GetCount(GoodType::Gold, "Gold_3"), 10);
    // A missing wallet reads as a count of 0 instead of failing.
    EXPECT_EQ(goods.GetCount(GoodType::Diamond, "Gold_3"), 0);
    EXPECT_TRUE(goods.CheckEnoughCount(GoodStruct(10)));
    EXPECT_FALSE(goods.CheckEnoughCount(GoodType::Gold, 10.5, "Gold_3"));

    // Even a price of 0 is refused when the wallet does not exist, and the lookup logs an error.
    EXPECT_FALSE(goods.CheckEnoughCount(GoodType::Diamond, 0, "Gold_3"));
    EXPECT_TRUE(m_log->Contains(host::LogLevel::Error, "key:Gold_3 type:Diamond is not find"));
}

}  // namespace
