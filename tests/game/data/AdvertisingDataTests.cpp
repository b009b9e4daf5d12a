// Ad counters and interstitial pacing: press counting, rewarded requests,
// the toast, the watched event and the daily counters.
#include <gtest/gtest.h>

#include "framework/components/ui/UIButtonHooks.h"
#include "game/data/RideDataTestSupport.h"

namespace ridetest {
namespace {

// Ads() looks the module up on every call, so it stays usable after a restart. Press() goes
// through the shared button hook instead of the counter itself, which also tests the link between
// the two.
class AdvertisingData : public RideDataTest {
protected:
    DataAdvertising& Ads() { return Module<DataAdvertising>(); }
    // A bound button press, as the framework's button dispatch reports it.
    void Press(int n) {
        for (int i = 0; i < n; ++i) GameFrame::UIButtonHooks::CountPress();
    }
};

TEST_F(AdvertisingData, LoadSetsThePacingValuesAtTheirNodes) {
    Start();
    AdvertisingInterstitial* inter = Ads().InterstitialAD();
    EXPECT_TRUE(inter->PressSwitch());
    EXPECT_EQ(inter->ShowPressButtonCount(), 30);
    EXPECT_FALSE(inter->NoTouchSwitch());
    EXPECT_FALSE(inter->NoShowADTimeSwitch());
    // The threshold is also published as a plain node, so the value read from the object and the
    // one read from the data tree must agree.
    auto* node = DataLinks::Nodes().GetData<PlainNodeValue<int32_t>>("Adverstising_ShowPressButtonCount");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Value, 30);
    ASSERT_NE(DataLinks::Nodes().GetData<PlainNodeValue<bool>>("Adverstising_PressSwitchStr"), nullptr);
    EXPECT_EQ(Lauch::Advertising(), &Ads());
    for (auto key : {DataAdvertising::GeneratorCountADKey, DataAdvertising::AddPointCountADKey,
                     DataAdvertising::CompoundCountADKey, DataAdvertising::SizeUpADKey,
                     DataAdvertising::FireCountADKey}) {
        SCOPED_TRACE(std::string(key));
        DayResetData* counter = DataAdvertising::GetDayResetData(key);
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->MaxCount, 10);
        // The text is uses made, then the daily limit.
        EXPECT_EQ(counter->ToString(), "0/10");
    }
}

TEST_F(AdvertisingData, TheThirtiethPressAsksForAnInterstitialAndCountingStartsAgain) {
    Start();
    StartAdsAndFill();
    // One press short of the threshold of 30. The next press both asks for the advertisement and
    // sets the count back to 0.
    Press(29);
    EXPECT_EQ(Ads().InterstitialAD()->PressButtonCount(), 29);
    EXPECT_EQ(Shows("show interstitial"), 0u);
    Press(1);
    EXPECT_EQ(Shows("show interstitial"), 1u);
    EXPECT_EQ(Ads().InterstitialAD()->PressButtonCount(), 0);
}

TEST_F(AdvertisingData, ARewardedRequestStartsThePressCountAgain) {
    Start();
    AdManager* m = StartAdsAndFill();
    Press(20);
    int paid = 0;
    Ads().ShowRewardAD([&] { ++paid; }, "anyType");
    // The count drops at the request, before the advertisement opens or pays. Had the 20 presses
    // survived, ten more would have been enough; now 29 show nothing and the thirtieth does.
    EXPECT_EQ(Ads().InterstitialAD()->PressButtonCount(), 0);
    ads->Open();
    ads->Reward();
    ads->Close();
    Step(1);
    EXPECT_EQ(paid, 1);
    // The reward restarted the interstitial interval as well; let it run out.
    Step(44);
    // A precondition for what follows: with the interval still running, the thirtieth press would
    // show nothing for a reason unrelated to counting.
    ASSERT_TRUE(m->isReadyInterTime);
    Press(29);
    EXPECT_EQ(Shows("show interstitial"), 0u);
    Press(1);
    EXPECT_EQ(Shows("show interstitial"), 1u);
}

TEST_F(AdvertisingData, NothingLoadedShowsTheToastAndPaysNothing) {
    Start();
    int paid = 0;
    EXPECT_FALSE(Ads().RewardADReady());
    // This literal is the tag behind SizeUpADKey, so the counter read at the end is the one a
    // completed view would have raised.
    Ads().ShowRewardAD([&] { ++paid; }, "Q517_SizeUp_adCount");
    Step(4);
    EXPECT_EQ(toasts, (std::vector<std::string>{"Please Wait,AD not ready"}));
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(DataAdvertising::GetDayResetData(DataAdvertising::SizeUpADKey)->GetValue(), 0);
}

TEST_F(AdvertisingData, ACompletedViewFiresTheWatchedEventCountsTheTagAndPays) {
    Start();
    StartAdsAndFill();
    // The recorders exist before the request, so that no event can go out unheard.
    Recorder<ShowWatchADSuccessEventArg> watched;
    Recorder<ShowAdvertisingLoadSuccessArg> loaded;
    std::vector<std::string> order;
    Ads().ShowRewardAD([&] { order.push_back("paid"); }, "anyType");
    ads->Open();
    ads->Reward();
    Step(1);  // paid 0.1 s after the reward; the event goes out with the next tick of the bus
    ASSERT_EQ(order, (std::vector<std::string>{"paid"}));
    Step(1);
    ASSERT_EQ(watched.events.size(), 1u);
    EXPECT_EQ(watched.events[0].AdType, "anyType");
    EXPECT_EQ(watched.events[0].AdvertisingType, AdvertisingType::Reward);
    EXPECT_EQ(watched.senders[0], Ads().RewardAD());
    DayResetData* counter = DataLinks::Nodes().GetData<DayResetData>("Adverstising_anyType");
    ASSERT_NE(counter, nullptr);
    // A tag outside the five fixed ones also has a counter, with the largest int32 as its limit:
    // views are counted but practically never used up.
    EXPECT_EQ(counter->MaxCount, 2147483647);
    EXPECT_EQ(counter->GetValue(), 1);
    // The saved key is the node's full name followed by Count. The default of -1 tells a missing
    // key from a stored 0.
    EXPECT_EQ(store->GetInt("<Root>.Adverstising_anyTypeCount", -1), 1);
    // The close reloads the rewarded advertisement; its load is reported to the screens.
    ads->Close();
    Step(1);
    ads->Fill();
    Step(1);
    ASSERT_EQ(loaded.events.size(), 1u);
    EXPECT_EQ(loaded.events[0].AdvertisingType, AdvertisingType::Reward);
}

TEST_F(AdvertisingData, AnEarlyCloseNeitherPaysNorCounts) {
    Start();
    StartAdsAndFill();
    int paid = 0;
    Ads().ShowRewardAD([&] { ++paid; }, std::string(DataAdvertising::FireCountADKey));
    ads->Open();
    // Closing without Reward() first is what makes the view incomplete. The steps after it leave
    // time for a delayed payment to show up if there were one.
    ads->Close();
    Step(4);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(DataAdvertising::GetDayResetData(DataAdvertising::FireCountADKey)->GetValue(), 0);
}

TEST_F(AdvertisingData, TenUsesOfATagInOneDayUseItUpUntilTheNextDaysStart) {
    Start();
    DayResetData* sizeUp = DataAdvertising::GetDayResetData(DataAdvertising::SizeUpADKey);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(sizeUp->CanUse());
        sizeUp->AddUseCount();
    }
    EXPECT_FALSE(sizeUp->CanUse());
    EXPECT_EQ(sizeUp->LeftCount(), 0);
    EXPECT_EQ(store->GetInt("<Root>.Adverstising_Q517_SizeUp_adCountCount", -1), 10);
    // The trailing space is part of the saved key, so trimming it would miss the entry.
    EXPECT_TRUE(store->HasKey("<Root>.Adverstising_Q517_SizeUp_adCountLastRecrdTime "));
    Restart(3600);  // later the same day
    EXPECT_FALSE(DataAdvertising::GetDayResetData(DataAdvertising::SizeUpADKey)->CanUse());
    Restart(86400);  // the next day
    // Fetched again after the restart, since the earlier pointer belongs to the previous run.
    sizeUp = DataAdvertising::GetDayResetData(DataAdvertising::SizeUpADKey);
    EXPECT_TRUE(sizeUp->CanUse());
    EXPECT_EQ(sizeUp->GetValue(), 0);
}

TEST_F(AdvertisingData, PressesCountOnlyWhilePressCountingIsOn) {
    Start();
    AdvertisingInterstitial* inter = Ads().InterstitialAD();
    inter->SetPressSwitch(false);
    // More than the threshold of 30, yet nothing accumulates: presses made while counting is off
    // are dropped. After it is switched on again, the count therefore starts from 0 and reads 2.
    Press(40);
    EXPECT_EQ(inter->PressButtonCount(), 0);
    inter->InitAutoShowADInfo(true, 3, false, 0, false, 0);
    Press(2);
    EXPECT_EQ(inter->PressButtonCount(), 2);
}

}  // namespace
}  // namespace ridetest
