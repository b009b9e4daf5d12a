// The ads handler: request timers, back-off and stagger, one load per format,
// the network's callbacks as events and funnel parts.
#include <gtest/gtest.h>

#include <algorithm>

#include "sdk/BundleFixture.h"

namespace bundle_test {
namespace {

class AdsHandlerTest : public BundleTest {
protected:
    AdsHandler* handler = nullptr;
    void SetUp() override {
        BundleTest::SetUp();
        StartAds();
        handler = AdsHandler::Peek();
        ASSERT_NE(handler, nullptr);
    }
    float Wait(RequestType t) { return handler->Timer(t)->waitTime; }
};

TEST_F(AdsHandlerTest, InitCountsAsDoneBeforeTheNetworkAnswersAndLoadsNothingUntilItDoes) {
    EXPECT_TRUE(handler->IsInitSuccess());
    EXPECT_TRUE(log->Contains(" PXSDKBundle/[AdsHandler]: Ads Initialized"));
    EXPECT_EQ(handler->interId, "unit-i");
    EXPECT_EQ(ads->PendingLoads(), 0u);
    EXPECT_FALSE(handler->IsInterstitialADReady());
    EXPECT_FALSE(handler->IsRewardADReady());
    EXPECT_EQ(handler->GetBannerHeigh(), 50.0f);

    ads->CompleteInitialize();
    EXPECT_TRUE(log->Contains(" PXSDKBundle/[AdsHandler]: MobileAds Initialized"));
    // The interstitial goes out at once; its stagger holds the rewarded request back one second.
    EXPECT_EQ(CountLoads("load interstitial unit-i"), 1u);
    EXPECT_EQ(CountLoads("load rewarded unit-r"), 0u);
    EXPECT_FLOAT_EQ(Wait(RequestType::Reward), 1.0f);
    EXPECT_FLOAT_EQ(Wait(RequestType::Banner), 1.0f);
    Step(3);
    EXPECT_EQ(CountLoads("load rewarded unit-r"), 0u);
    Step(1);
    EXPECT_EQ(CountLoads("load rewarded unit-r"), 1u);
    // A rewarded request staggers the other formats, never itself.
    EXPECT_FLOAT_EQ(Wait(RequestType::Inter), 1.0f);
    EXPECT_FLOAT_EQ(Wait(RequestType::Banner), 1.0f);
    EXPECT_FLOAT_EQ(Wait(RequestType::Reward), 0.0f);
    EXPECT_EQ(Funnel(),
              (std::vector<std::string>{"ad_Total_Interstitial_Request", "ad_Total_Reward_Request"}));
}

TEST_F(AdsHandlerTest, OneLoadOutstandingPerFormatUntilItsAnswerArrives) {
    ads->CompleteInitialize();
    handler->LoadInterAD();
    handler->LoadInterAD();
    handler->ShowInterstitialAD();  // nothing loaded: asks for a load, which is already out
    Step(8);
    EXPECT_EQ(CountLoads("load interstitial unit-i"), 1u);
    EXPECT_EQ(CountLoads("load rewarded unit-r"), 1u);
    EXPECT_TRUE(handler->CoLoadInter.has_value());
    ads->Fill();  // the interstitial
    EXPECT_FALSE(handler->CoLoadInter.has_value());
    EXPECT_TRUE(handler->IsInterstitialADReady());
    handler->LoadInterAD();
    EXPECT_EQ(CountLoads("load interstitial unit-i"), 2u);  // a new load replaces the loaded ad
    EXPECT_FALSE(handler->IsInterstitialADReady());
}

TEST_F(AdsHandlerTest, FailedLoadsBackOffZeroOneTwoSecondsAndASuccessResetsTheTimer) {
    ads->CompleteInitialize();
    Step(8);  // both requests out, and the stagger of the rewarded one has run off
    ads->log.clear();
    ASSERT_EQ(ads->PendingLoads(), 2u);
    ASSERT_EQ(Wait(RequestType::Inter), 0.0f);
    ads->Fail();  // interstitial #1: retried at once, no back-off yet
    EXPECT_EQ(CountLoads("load interstitial unit-i"), 1u);
    EXPECT_EQ(handler->Timer(RequestType::Inter)->RequestCount, 1);
    const float afterFirst = Wait(RequestType::Inter);
    ads->Fill();  // the rewarded ad, so that only interstitials are in the queue
    ads->Fail();  // interstitial #2: retried at once, then 1 s of back-off
    EXPECT_EQ(Wait(RequestType::Inter) - afterFirst, 1.0f);
    const size_t loadsAfterSecond = CountLoads("load interstitial unit-i");
    const float beforeThird = Wait(RequestType::Inter);
    ads->Fail();  // interstitial #3: the retry waits for the timer, which gets 2 s more
    EXPECT_FLOAT_EQ(Wait(RequestType::Inter) - beforeThird, 2.0f);
    EXPECT_EQ(handler->Timer(RequestType::Inter)->RequestCount, 3);
    EXPECT_EQ(CountLoads("load interstitial unit-i"), loadsAfterSecond);
    EXPECT_EQ(CountFunnel("ad_Total_Interstitial_LoadFailed:No fill."), 3u);
    EXPECT_TRUE(log->Contains(" PXSDKBundle/[AdsHandler]: OnInterstitiaLoadlFailedEvent:No fill."));

    Step(static_cast<int>(Wait(RequestType::Inter) / 0.25f) + 1);
    EXPECT_EQ(CountLoads("load interstitial unit-i"), loadsAfterSecond + 1);
    ads->Fill();
    EXPECT_EQ(handler->Timer(RequestType::Inter)->RequestCount, 0);
    EXPECT_EQ(Wait(RequestType::Inter), 0.0f);
    EXPECT_EQ(CountFunnel("ad_Total_Interstitial_Loaded"), 1u);
}

TEST(WaitRequestTest, BackOffDoublesWithoutCap) {
    WaitRequest w(RequestType::Reward);
    std::vector<float> added;
    for (int i = 0; i < 6; ++i) {
        const float before = w.waitTime;
        w.AddFailTime();
        added.push_back(w.waitTime - before);
    }
    EXPECT_EQ(added, (std::vector<float>{0, 1, 2, 4, 8, 16}));
    w.Update(30.5f);
    EXPECT_FALSE(w.IsReadyRequest());
    w.Update(0.5f);
    EXPECT_TRUE(w.IsReadyRequest());
    w.RemoveFailTime();
    EXPECT_EQ(w.RequestCount, 0);
    EXPECT_EQ(w.waitTime, 0.0f);
}

// Opening a loaded ad: the shown event, funnel, ad and attribution events
// happen only for a game installed from the store.
class AdsHandlerShownTest : public AdsHandlerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AdsHandlerShownTest, OpenedAdsReportOnlyWhenInstalledFromTheStore) {
    PXSDKBundleBehaviour::IsCheckKey = GetParam();
    int interShown = 0, rvShown = 0, rewards = 0;
    handler->OnInterShownEvent.Add([&] { ++interShown; });
    handler->OnRVShownEvent.Add([&] { ++rvShown; });
    handler->OnRVRewardUserEvent.Add([&] { ++rewards; });
    ads->CompleteInitialize();
    Step(4);
    ads->Fill();
    ads->Fill();
    handler->ShowInterstitialAD();
    ads->Open();
    ads->Close();
    handler->ShowRewardAD();
    ads->Open();
    ads->Reward();
    ads->Close();
    EXPECT_EQ(rewards, 1);  // the reward is not the install source's business
    EXPECT_EQ(CountFunnel("ad_Total_Reward_Done"), 1u);
    const bool store = GetParam();
    EXPECT_EQ(interShown, store ? 1 : 0);
    EXPECT_EQ(rvShown, store ? 1 : 0);
    EXPECT_EQ(CountFunnel("ad_Total_Interstitial_Showed"), store ? 1u : 0u);
    EXPECT_EQ(CountFunnel("minutes_Ad_Interstitial:-1"), store ? 1u : 0u);  // no tracker: the saved count
    EXPECT_EQ(CountFunnel("ad_Total_Reward_Showed"), store ? 1u : 0u);
    size_t adEvents = 0;
    for (const auto& e : ga->Events()) adEvents += e["kind"] == "ad";
    EXPECT_EQ(adEvents, store ? 2u : 0u);
    const auto names = AttributionEvents();
    EXPECT_EQ(std::count(names.begin(), names.end(), "ad_Total_Reward_Showed"), store ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(InstallSource, AdsHandlerShownTest, ::testing::Bool());

TEST_F(AdsHandlerTest, FailedShowsOfARewardedAdReloadButOfAnInterstitialDoNot) {
    int rvFailed = 0;
    handler->OnRVFailedToShowEvent.Add([&] { ++rvFailed; });
    ads->CompleteInitialize();
    Step(4);
    ads->Fill();
    ads->Fill();
    ads->log.clear();
    handler->ShowInterstitialAD();
    ads->FailShow();
    EXPECT_EQ(CountFunnel("ad_Total_Interstitial_FailedShow:Failed to show."), 1u);
    handler->ShowRewardAD();
    ads->FailShow();
    EXPECT_EQ(rvFailed, 1);
    EXPECT_EQ(CountFunnel("ad_Total_Reward_FailedShow:Failed to show."), 1u);
    Step(8);
    EXPECT_EQ(CountLoads("load interstitial unit-i"), 0u);
    EXPECT_EQ(CountLoads("load rewarded unit-r"), 1u);
}

TEST_F(AdsHandlerTest, BannerLoadsShowsAndReloadsAfterDestroy) {
    ads->CompleteInitialize();
    Step(4);
    int shown = 0, loaded = 0;
    handler->OnBannerShownEvent.Add([&] { ++shown; });
    handler->OnBannerLoadEvent.Add([&] { ++loaded; });
    handler->ShowBanner();  // nothing loaded: loads one
    Step(4);
    ASSERT_EQ(ads->bannerLoads.size(), 1u);
    EXPECT_FALSE(handler->CoLoadBanner.has_value());
    ads->FillBanner(*ads->bannerLoads[0]);
    EXPECT_TRUE(handler->IsBannerLoad());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(CountFunnel("ad_Total_Banner_Loaded"), 1u);
    EXPECT_EQ(handler->GetBannerHeigh(), 50.0f);
    handler->HideBanner();
    EXPECT_FALSE(handler->isBannerShow);
    handler->DestroyBanner();
    EXPECT_EQ(handler->GetBannerHeigh(), 50.0f);
    handler->ShowBanner();  // the destroyed view is not reused
    Step(8);
    EXPECT_EQ(ads->bannerLoads.size(), 2u);
    EXPECT_NE(ads->bannerLoads[1], ads->bannerLoads[0]);
}

TEST_F(AdsHandlerTest, AnswersThatArriveAfterTheHandlerIsGoneAreIgnored) {
    ads->CompleteInitialize();
    Step(4);
    engine->scene().Clear();
    EXPECT_EQ(AdsHandler::Peek(), nullptr);
    ads->Fill();
    ads->Fail();
    EXPECT_EQ(CountFunnel("ad_Total_Interstitial_Loaded"), 0u);
}

}  // namespace
}  // namespace bundle_test
