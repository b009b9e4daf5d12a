// Flying rewards: the bonus timer, the offers' states and the side list, the
// draw's filters, the rewards paid and the reward lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "framework/core/DataTableAsset.h"
#include "game/data/RideDataTestSupport.h"

namespace ridetest {
namespace {

// Runs the flying-reward module inside a started game and reads its effects in the current world's
// offer list. The usual path is to start a run, make advertisements ready, bring the world's timer
// to 60 s, and then move the resulting offer from state to state through the module. The helpers
// fetch the module and the current world's info afresh on each call, so they follow a change of
// world. Play turns seconds into quarter-second frames, and these add up without rounding error.
// The shipped-table test at the end needs no game and checks the configuration rows instead.
class FlyGold : public RideDataTest {
protected:
    DataFlyGold& Fly() { return Module<DataFlyGold>(); }
    FlyGoldWorldInfo& Current() { return *Fly().CurrentFlyGoldWorldInfo(); }
    const std::vector<FlyGoldDatInfo*>& Offers() { return Current().FlyRewardList(); }
    // Seconds of game time at 0.25 s a frame.
    void Play(double seconds) { Step(static_cast<int>(std::lround(seconds / 0.25))); }
};

TEST_F(FlyGold, EachWorldGetsItsTimerAndABonusComesEveryMinuteWhileAnAdIsReady) {
    Start();
    ASSERT_EQ(Fly().flyGoldWorldInfoList.size(), 1u);
    EXPECT_EQ(Current().ToDataString(), "FlyGold_1");
    EXPECT_EQ(Current().flyNextTime, 60.0f);
    EXPECT_EQ(Lauch::FlyGold(), &Fly());
    Play(120);  // no rewarded advertisement: nothing is counted
    EXPECT_TRUE(Offers().empty());
    EXPECT_EQ(Current().currentShowTime, 0.0f);

    StartAdsAndFill();
    // Making advertisements ready may already have used some frames, so the time counted so far is
    // read back. With 0.5 s counted, 59.25 s are played to reach 59.75 s, one frame short of the
    // bonus.
    const float counted = Current().currentShowTime;
    Play(60 - counted - 0.25);
    EXPECT_TRUE(Offers().empty());
    Play(0.25);
    ASSERT_EQ(Offers().size(), 1u);
    EXPECT_EQ(Offers()[0]->State(), FlyState::Flying);
    EXPECT_EQ(Offers()[0]->LeftTime, 15.0f);
    // While it flies the timer stands still.
    Play(120);
    EXPECT_EQ(Offers().size(), 1u);
    EXPECT_EQ(Current().currentShowTime, 0.0f);
    // A new world gets a timer of its own; the finished world's info stands
    // still: its offer neither lapses nor makes room for another.
    FlyGoldWorldInfo& first = Current();
    FlyGoldDatInfo* oldOffer = Offers()[0];
    // A waiting offer would normally lapse after 15 s. Setting this state makes the 60 s below a
    // real test that the finished world no longer ticks.
    oldOffer->SetState(FlyState::CountDown);
    Module<Compound::DataWorld>().SetNextWorld();
    ASSERT_EQ(Fly().flyGoldWorldInfoList.size(), 2u);
    EXPECT_EQ(Current().ToDataString(), "FlyGold_2");
    // This fills the new world's whole interval and is also four times the old offer's remaining
    // 15 s, so both worlds are tested at once.
    Play(60);
    ASSERT_EQ(first.FlyRewardList().size(), 1u);
    EXPECT_EQ(first.FlyRewardList()[0], oldOffer);
    EXPECT_EQ(oldOffer->LeftTime, 15.0f);
    EXPECT_EQ(first.currentShowTime, 0.0f);
    // The current world's offer comes and is discarded through the module.
    ASSERT_EQ(Offers().size(), 1u);
    // Going to Init takes the offer off the list, so the list is read again afterwards and not
    // through an old pointer.
    Fly().ChangeFlyGoldInfoState(Offers()[0], FlyState::Init);
    EXPECT_TRUE(Offers().empty());
}

TEST_F(FlyGold, WaitingOffersLapseAfterFifteenSecondsUnlessTappedAgain) {
    Start();
    StartAdsAndFill();
    // Recording starts before the first offer appears, so that its change to Flying is among the
    // six counted below. The lapse of the first offer adds no event to that count.
    Recorder<ShowFlyGoldStateChangeEvent> changes;
    // One frame of 0.25 s brings this to exactly 60, which makes a bonus due without playing a
    // whole minute.
    Current().currentShowTime = 59.75f;
    Step(1);
    ASSERT_EQ(Offers().size(), 1u);
    FlyGoldDatInfo* first = Offers()[0];
    // The ID is copied now because the log line that names it is checked only after the offer has
    // been recycled.
    const int32_t firstReward = first->RewardID;
    Fly().ChangeFlyGoldInfoState(first, FlyState::Show);
    Play(60);  // the window is open: no counting
    EXPECT_EQ(Offers().size(), 1u);
    Fly().ChangeFlyGoldInfoState(first, FlyState::CountDown);  // closed into the side list
    // 59 frames leave 15 - 14.75 = 0.25 s, so the offer must still be listed here and go on the
    // very next frame.
    Play(14.75);
    ASSERT_EQ(Offers().size(), 1u);
    EXPECT_FLOAT_EQ(first->LeftTime, 0.25f);
    Play(0.25);
    EXPECT_TRUE(Offers().empty());
    EXPECT_TRUE(log->Contains(
        host::LogLevel::Debug,
        "<color=#888888>flygold rewardID:" + std::to_string(firstReward) + " is recycle</color>"));

    // With only waiting offers the timer runs; a tapped-again offer no longer lapses.
    Current().currentShowTime = 59.75f;
    Step(1);
    ASSERT_EQ(Offers().size(), 1u);
    FlyGoldDatInfo* second = Offers()[0];
    Fly().SetFlyGoldInfoState(second, FlyState::CountDown);
    // 10 of the 15 s remain after this, so the 30 s that follow go well past the lapse time. The
    // 35 s together are still short of the 60 s interval, so the one offer found afterwards is not
    // a newcomer.
    Play(5);
    Fly().SetFlyGoldInfoState(second, FlyState::CountDownAndShow);
    Play(30);
    ASSERT_EQ(Offers().size(), 1u);
    EXPECT_LT(second->LeftTime, 0.0f);
    // Flying, Show, CountDown for the first; Flying, CountDown, CountDownAndShow for the second.
    EXPECT_EQ(changes.events.size(), 6u);
    // Taken: paid, then discarded.
    Fly().GetReward(second);
    Fly().ChangeFlyGoldInfoState(second, FlyState::Init);
    EXPECT_TRUE(Offers().empty());
}

TEST_F(FlyGold, NoItemOfferWhileTheItemLimitIsReachedAndNoBonusAfterTheLastBuilding) {
    // With a single candidate the draw has no chance in it: the result is an item offer or none at
    // all.
    flyRewardIDs = {6};  // only the free item
    Start();
    StartAdsAndFill();
    while (World().GetCurrentItemCount() < World().GetItemMaxCount()) World().GeneraItem(1);
    Current().currentShowTime = 59.75f;
    Step(1);
    // The bonus was due, but its only candidate was filtered out, so no offer is made in its
    // place.
    EXPECT_TRUE(Offers().empty());
    EXPECT_EQ(Current().currentShowTime, 0.0f);  // the interval starts again
    World().Compound();                          // three level-1 items become one: room again
    // The failed draw set the timer back to 0, so a full interval is needed before the next
    // attempt.
    Play(60);
    ASSERT_EQ(Offers().size(), 1u);
    auto* item = dynamic_cast<CompoundItemFlyGoldInfo*>(Offers()[0]);
    ASSERT_NE(item, nullptr);
    // The free item has the level held in MaxCompoundID at the time of the draw.
    EXPECT_EQ(item->ItemID, World().MaxCompoundID->Value());
    // A flying offer holds the timer still. It has to go, or the wait after the last building
    // would not reach another draw.
    Fly().ChangeFlyGoldInfoState(item, FlyState::Init);

    // The cap of 10 rounds turns a world that never finishes into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 10 && !World().IsBuildAllEnd(); ++i) World().GM_CompleteBuild();
    ASSERT_TRUE(World().IsBuildAllEnd());
    // Three full intervals pass, and none of them may produce an offer.
    Play(180);
    EXPECT_TRUE(Offers().empty());
}

TEST_F(FlyGold, NoGoldOfferWhileTheWorldEarnsNothing) {
    flyRewardIDs = {5};
    // The saved item count is set to 0 before the run loads it, so the world opens with nothing
    // that earns gold.
    store->SetInt("<Root>.World1.Item_1", 0);
    Start();
    StartAdsAndFill();
    ASSERT_EQ(Module<Compound::DataWorld>().GetProduceSpeedSec(), 0.0);
    Play(60);
    EXPECT_TRUE(Offers().empty());
    // One level-1 item gives the world a production rate above 0, which lets the gold offer
    // through the filter at the next interval.
    World().GeneraItem(1);
    Play(60);
    ASSERT_EQ(Offers().size(), 1u);
    auto* coin = dynamic_cast<CoinFlyGoldInfo*>(Offers()[0]);
    ASSERT_NE(coin, nullptr);
    // The offer keeps the rate found at the draw. Its Count is a number of seconds of production,
    // not an amount of gold.
    EXPECT_EQ(coin->ProduceSpeedSec, Module<Compound::DataWorld>().GetProduceSpeedSec());
    EXPECT_EQ(coin->Count, 60.0);
}

TEST_F(FlyGold, RewardsArePaidByTheirKind) {
    Start();
    DataBuff& buffs = Module<DataBuff>();
    // End times are compared to the exact tick, so the clock has to stand still from here until
    // the last buff is paid.
    const int64_t now = host::Clock::LocalNowTicks();
    struct BuffCase {
        int32_t rewardID;
        const char* buff;
        double seconds;
    };
    for (const BuffCase& c : {BuffCase{1, "Boost", 60}, BuffCase{2, "Speed", 45}, BuffCase{3, "Capacity", 30},
                              BuffCase{4, "Auto", 20}}) {
        SCOPED_TRACE(c.buff);
        // These offers are created directly and never enter a world's list, so the test itself
        // returns each one to the pool.
        CustomTimeBuffFlyGoldInfo* offer = CustomTimeBuffFlyGoldInfo::Create(c.rewardID, 15);
        EXPECT_EQ(offer->AddTime, static_cast<float>(c.seconds));
        Fly().GetReward(offer);
        EXPECT_EQ(buffs.GetEndTime(c.buff), now + static_cast<int64_t>(c.seconds) * host::TicksPerSecond);
        GameFrame::ReferencePool::Release(offer);
    }
    struct GoldCase {
        double rate;
        double seconds;
        double paid;
    };
    // The payment is rate times seconds, rounded up: 2.5 * 60 = 150 stays as it is, 2.51 * 60 =
    // 150.6 pays 151, and 0.001 * 60 = 0.06 still pays 1.
    for (const GoldCase& c : {GoldCase{2.5, 60, 150}, GoldCase{2.51, 60, 151}, GoldCase{0.001, 60, 1}}) {
        SCOPED_TRACE(c.rate);
        CoinFlyGoldInfo* coin = CoinFlyGoldInfo::Create(5, 15);
        coin->ProduceSpeedSec = c.rate;  // as drawn earlier; today's rate does not count
        coin->Count = c.seconds;
        // Only the difference is checked, so the gold the world already holds does not matter.
        const double before = World().GoldData->Count();
        Fly().GetReward(coin);
        EXPECT_EQ(World().GoldData->Count() - before, c.paid);
        GameFrame::ReferencePool::Release(coin);
    }
    CompoundItemFlyGoldInfo* item = CompoundItemFlyGoldInfo::Create(6, 15);
    item->ItemID = 3;
    Fly().GetReward(item);
    EXPECT_EQ(World().GetItemCount(3), 1);
    GameFrame::ReferencePool::Release(item);

    CoinFlyGoldInfo* odd = CoinFlyGoldInfo::Create(7, 15);  // a row of plain gold: not a flying-bonus kind
    // A kind the payer does not handle leaves an error in the log instead of raising one.
    Fly().GetReward(odd);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "rewardType:Gold is not deal"));
    GameFrame::ReferencePool::Release(odd);
}

TEST_F(FlyGold, RewardLookupsAndTheMappingToGoods) {
    rewards.push_back({20, RewardType::Diamond, 5});
    Start();
    EXPECT_EQ(DataFlyGold::GetFirstRewardType(5), RewardType::TimeGold);
    EXPECT_EQ(DataFlyGold::GetFirstRewardCount(5), 60.0);
    EXPECT_EQ(DataFlyGold::GetFirstGoodStruct(20), GoodStruct(GoodType::Diamond, 5));
    EXPECT_EQ(DataFlyGold::GetGoodStructsInRewardConfig(20),
              (std::vector<GoodStruct>{{GoodType::Diamond, 5}}));
    // Clearing first means the four messages counted below come from these four lookups, one from
    // each.
    log->Clear();
    // An unknown reward gives a neutral result of the matching type: None, 0, the zero good or an
    // empty list.
    EXPECT_EQ(DataFlyGold::GetFirstRewardType(99), RewardType::None);
    EXPECT_EQ(DataFlyGold::GetFirstRewardCount(99), 0.0);
    EXPECT_EQ(DataFlyGold::GetFirstGoodStruct(99), GoodStruct::Zero);
    EXPECT_TRUE(DataFlyGold::GetGoodStructsInRewardConfig(99).empty());
    EXPECT_EQ(log->Count("rewardID:99 is not find"), 4u);

    // Each pair is checked in both directions, so two rewards cannot share one good without a
    // mismatch showing.
    const std::vector<std::pair<RewardType, GoodType>> mapped{
        {RewardType::Gold, GoodType::Gold},
        {RewardType::Diamond, GoodType::Diamond},
        {RewardType::SortBox, GoodType::SortBox},
        {RewardType::ChooseSuitableBox, GoodType::ChooseSuitableBox},
        {RewardType::SortItem, GoodType::SortItem},
        {RewardType::ChooseThreeBox, GoodType::ChooseThreeBox},
        {RewardType::RemoveBox, GoodType::RemoveBox},
        {RewardType::MoveBox, GoodType::MoveBox},
        {RewardType::SmallDressBox, GoodType::SmallDressBox},
        {RewardType::BigDressBox, GoodType::BigDressBox}};
    for (const auto& [reward, good] : mapped) {
        SCOPED_TRACE(GameFrame::EnumName(reward));
        EXPECT_EQ(DataFlyGold::GetRewardTypeToGoodType(reward), good);
        EXPECT_EQ(DataFlyGold::GetGoodTypeToRewardType(good), reward);
    }
    for (RewardType other : {RewardType::None, RewardType::BoostBuff, RewardType::TimeGold,
                             RewardType::Stamina, RewardType::CompoundAdd, RewardType::AutoBuff})
        EXPECT_EQ(DataFlyGold::GetRewardTypeToGoodType(other), GoodType::None);
    // Stamina exists as a reward and as a good, yet neither direction maps it. From the good's
    // side a warning is logged as well.
    EXPECT_EQ(DataFlyGold::GetGoodTypeToRewardType(GoodType::Stamina), RewardType::None);
    EXPECT_TRUE(log->Contains(host::LogLevel::Warning, "GoodType:Stamina cant change to RewardType"));
}

TEST_F(FlyGold, TheDebugToolAddsAnOfferOfTheChosenKind) {
    Start();
    // The offer appears at once, with no advertisement ready and no time played. Reward row 2 is
    // the one that pays SpeedBuff.
    Fly().GM_AddFlyGold(RewardType::SpeedBuff);
    ASSERT_EQ(Offers().size(), 1u);
    EXPECT_EQ(Offers()[0]->RewardID, 2);
    // An unavailable kind is logged as an error and leaves the list as it was.
    Fly().GM_AddFlyGold(RewardType::Diamond);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "no flying bonus pays Diamond"));
    EXPECT_EQ(Offers().size(), 1u);
}

TEST(ShippedRewardTables, TheFlyingBonusPaysEveryKindItCanAndEveryRowResolves) {
    host::ScopedLogCapture log;
    auto assets =
        GameFrame::TableAssets::LoadDirectory(std::filesystem::path(MERGEDIG_ASSETS_DIR) / "Config");
    // All rows are gathered before any reference is checked, so the order in which the tables load
    // does not matter. The pointers are borrowed from assets, which has to outlive them.
    std::map<int32_t, const RewardConfigInfo*> rewards;
    std::vector<const FlyGoldConfigInfo*> fly;
    std::vector<const SignInConfigInfo*> signIn;
    size_t spins = 0;
    for (const auto& a : assets)
        for (const auto& row : a->tableList) {
            if (auto* r = dynamic_cast<const RewardConfigInfo*>(row.get())) rewards[r->ID] = r;
            if (auto* f = dynamic_cast<const FlyGoldConfigInfo*>(row.get())) fly.push_back(f);
            if (auto* s = dynamic_cast<const SignInConfigInfo*>(row.get())) signIn.push_back(s);
            if (dynamic_cast<const SpinConfigInfo*>(row.get())) ++spins;
        }
    std::set<RewardType> kinds;
    for (const FlyGoldConfigInfo* f : fly) {
        // The assertion comes before the indexing below, because operator[] on a map would insert
        // a null entry for a missing ID.
        ASSERT_TRUE(rewards.count(f->RewardID)) << f->RewardID;
        const RewardConfigInfo* r = rewards[f->RewardID];
        ASSERT_FALSE(r->RewardTypeList.empty());
        ASSERT_EQ(r->RewardTypeList.size(), r->CountList.size());
        EXPECT_GT(r->CountList.front(), 0.0);
        // Only the first type of a row counts here, in line with the first-reward lookups tested
        // above.
        kinds.insert(r->RewardTypeList.front());
    }
    // Comparing whole sets catches both a kind that no row pays and a kind that should not be
    // there.
    EXPECT_EQ(kinds,
              (std::set<RewardType>{RewardType::BoostBuff, RewardType::SpeedBuff, RewardType::CapacityBuff,
                                    RewardType::AutoBuff, RewardType::TimeGold, RewardType::CompoundAdd}));
    EXPECT_EQ(signIn.size(), 7u);
    for (const SignInConfigInfo* s : signIn) EXPECT_TRUE(rewards.count(s->RewardID)) << s->RewardID;
    EXPECT_GT(spins, 0u);
    EXPECT_GE(assets.size(), 4u);
    // Loading the tables must log nothing at Warning level or above. A failure prints the message
    // concerned.
    for (auto& r : log->Records()) EXPECT_LT(r.level, host::LogLevel::Warning) << r.message;
}

}  // namespace
}  // namespace ridetest
