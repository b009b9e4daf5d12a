// The ad manager: interstitial pacing, throttled funnel events, the pending
// rewarded show and the lifetime milestones.
#include <gtest/gtest.h>

#include <algorithm>

#include "sdk/BundleFixture.h"

namespace bundle_test {
namespace {

// One launch and the frame at which the first interstitial may show. The three times are in
// seconds: firstOpen is the quiet period of the first launch, open that of later launches, and
// regular the interval between interstitials.
struct PacingCase {
    const char* name;
    bool enableOpen;
    float firstOpen, open, regular;
    bool firstLaunch;
    int readyAtFrame;  // frames of 0.25 s after Init
};

class AdPacingTest : public BundleTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(AdPacingTest, FirstInterstitialWaitsForTheQuietPeriodThenTheInterval) {
    const PacingCase c = GetParam();
    SDKBundleSettings s = TestSettings();
    s.enableOpenIntervalTime = c.enableOpen;
    s.firstOpenInterstitialIntervalTime = c.firstOpen;
    s.OpenInterstitialIntervalTime = c.open;
    s.interstitialIntervalTime = c.regular;
    SDKBundle::UseSettings(s);
    // A stored -1 marks an earlier launch, so the manager takes the open time instead of
    // firstOpen. It has to be in the store before StartAds, as do the settings.
    if (!c.firstLaunch) store->SetInt("AD_IS_FIRST_OPEN", -1);
    AdManager* m = StartAds();
    if (c.enableOpen) {
        // With the quiet period enabled, the start itself leaves the mark behind, so the next
        // launch counts as a later one.
        EXPECT_EQ(store->GetInt("AD_IS_FIRST_OPEN", 0), -1);
    }
    int frame = 0;
    // The bound turns a manager that never gets ready into a failed frame count instead of an
    // endless loop.
    while (!m->isReadyInterTime && frame < 10000) {
        Step();
        ++frame;
    }
    EXPECT_EQ(frame, c.readyAtFrame);
    EXPECT_EQ(m->cutdownOpenTime, 0.0f);
    EXPECT_EQ(m->interIntervalTime, c.regular);
}

// At 0.25 s a frame, 180 s make 720 frames and 60 s make 240. Without a quiet period the first
// frame is enough. In the last case 39 frames are 9.75 s, so the 10 s interval decides and not the
// 5 s quiet period.
INSTANTIATE_TEST_SUITE_P(
    Launches, AdPacingTest,
    ::testing::Values(PacingCase{"FirstLaunch180s", true, 180, 60, 10, true, 720},
                      PacingCase{"LaterLaunch60s", true, 180, 60, 10, false, 240},
                      PacingCase{"NoQuietPeriod", false, 180, 60, 10, true, 1},
                      // A quiet period shorter than the interval: the rest of the interval follows it.
                      PacingCase{"ShortQuietPeriod", true, 5, 60, 10, true, 39}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts each test with the quiet period off and the network initialised. Settings come before
// StartAds, and loads go out only after CompleteInitialize. The four frames then cover the one
// second by which the interstitial request holds back the rewarded one, so both loads are waiting
// for an answer.
class AdManagerTest : public BundleTest {
protected:
    AdManager* m = nullptr;
    void SetUp() override {
        BundleTest::SetUp();
        SDKBundleSettings s = TestSettings();
        s.enableOpenIntervalTime = false;
        SDKBundle::UseSettings(s);
        m = StartAds();
        ads->CompleteInitialize();
        Step(4);
    }
    // Each Fill answers one waiting load, the interstitial first and the rewarded ad second, so
    // two calls make both formats ready.
    void FillBoth() {
        ads->Fill();
        ads->Fill();
    }
    std::vector<std::string> Milestones() const {
        std::vector<std::string> out;
        for (const auto& n : AttributionEvents())
            if (n.find("_Count_") != std::string::npos) out.push_back(n);
        return out;
    }
};

TEST_F(AdManagerTest, WithoutQuietPeriodAnInterstitialMayShowOneFrameAfterInit) {
    AdManager* fresh = m;
    // Starting the interval over blocks even a loaded interstitial until 40 frames of 0.25 s have
    // passed.
    fresh->ResetInterTime();
    FillBoth();
    EXPECT_FALSE(fresh->IsInterstitialCanShow());
    Step(40);  // the regular 10 s interval
    EXPECT_TRUE(fresh->IsInterstitialCanShow());
}

TEST_F(AdManagerTest, TwoRequestsInARowShowOneInterstitialAndTheCloseRestartsTheInterval) {
    FillBoth();
    ASSERT_TRUE(m->IsInterstitialCanShow());
    m->ShowInterstitialAD();
    m->ShowInterstitialAD();
    EXPECT_EQ(CountLoads("show interstitial"), 1u);
    EXPECT_TRUE(log->Contains(" PXSDKBundle/[AdManager]: Skip Inter, Interval Time"));
    // The count goes up and is saved when the show is requested, before the ad is closed.
    EXPECT_EQ(m->InterstitialAdCount(), 1);
    EXPECT_EQ(store->GetInt("PLAYER_INTERSTITIAL_AD_COUNT", 0), 1);
    EXPECT_TRUE(m->IsPlayingAD());
    // Five seconds pass with the ad on screen, yet the interval timer stands at 0 after the close,
    // so the time spent watching does not count towards the next interstitial.
    Step(20);
    ads->Close();
    EXPECT_FALSE(m->IsPlayingAD());
    EXPECT_FALSE(m->isReadyInterTime);
    EXPECT_EQ(m->curInterTime, 0.0f);
    EXPECT_EQ(Milestones(), (std::vector<std::string>{"ad_Interstitial_Count_1"}));
}

TEST_F(AdManagerTest, MissingAdsReportNotLoadedOnceInFiveSecondsAndCallNothing) {
    int done = 0, failed = 0;
    for (int press = 0; press < 3; ++press) {
        m->ShowRewardAD(
            "Spin", [&] { ++done; }, [&] { ++failed; });
        m->ShowInterstitialAD();
        Step(4);  // one second between presses
    }
    // The presses come at 0, 1 and 2 s, so only the first reports. The loop ends at 3 s, and the
    // eight frames below add the 2 s that complete the five.
    EXPECT_EQ(CountFunnel("ad_Spin_Reward_BtnClick"), 1u);
    EXPECT_EQ(CountFunnel("ad_Total_Reward_Not_Load"), 1u);
    EXPECT_EQ(CountFunnel("ad_Spin_Reward_Not_Load"), 1u);
    EXPECT_EQ(CountFunnel("ad_Total_Interstitial_Not_Load"), 1u);
    Step(8);  // five seconds since the first press
    m->ShowRewardAD("Spin", [&] { ++done; });
    m->ShowInterstitialAD();
    EXPECT_EQ(CountFunnel("ad_Spin_Reward_BtnClick"), 2u);
    EXPECT_EQ(CountFunnel("ad_Total_Reward_Not_Load"), 2u);
    EXPECT_EQ(CountFunnel("ad_Total_Interstitial_Not_Load"), 2u);
    // With nothing loaded a press is neither a success nor a failed show: both callbacks stay
    // silent and no placement is left pending.
    EXPECT_EQ(done + failed, 0);
    EXPECT_FALSE(m->AdName.has_value());
}

TEST_F(AdManagerTest, RewardIsPaidATenthOfASecondAfterItIsEarnedAndRestartsTheInterval) {
    FillBoth();
    ASSERT_TRUE(m->isReadyInterTime);
    int done = 0;
    m->ShowRewardAD("Spin", [&] { ++done; });
    EXPECT_EQ(m->AdName, "Spin");
    EXPECT_TRUE(m->IsPlayingAD());
    ads->Open();
    ads->Reward();
    // Earning the reward clears the pending placement and raises the count at once; only the
    // callback and the interval restart wait for the delay.
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(m->AdName.has_value());
    EXPECT_EQ(m->RewardAdCount(), 1);
    // One step of 0.0625 s stays below the tenth of a second and the second reaches 0.125 s, so
    // the payment falls between the two checks.
    Step(1, 0.0625);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(m->isReadyInterTime);
    Step(1, 0.0625);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(m->isReadyInterTime);
    EXPECT_EQ(m->curInterTime, 0.0f);
    ads->Close();
    EXPECT_FALSE(m->IsPlayingAD());
    Step(4);
    EXPECT_EQ(done, 1);
    // Although the ad was opened, ad_Total_Reward_Showed is absent, because that part needs
    // IsCheckKey; the parts naming the placement do not. The closing request is the load of the
    // next rewarded ad.
    EXPECT_EQ(Funnel(),
              (std::vector<std::string>{"ad_Total_Interstitial_Request", "ad_Total_Reward_Request",
                                        "ad_Total_Interstitial_Loaded", "ad_Total_Reward_Loaded",
                                        "ad_Spin_Reward_BtnClick", "ad_Spin_Reward_Showed",
                                        "ad_aa_Reward_Showed:ad_Spin_Reward_Showed", "ad_Spin_Reward_Done",
                                        "ad_Total_Reward_Done", "ad_Total_Reward_Request"}));
}

TEST_F(AdManagerTest, AnEmptyPlacementGivesDoubleUnderscores) {
    FillBoth();
    // The placement sits between two underscores in the event name, so an empty one leaves them
    // side by side.
    m->ShowRewardAD("", [] {});
    ads->Reward();
    for (const char* part : {"ad__Reward_BtnClick", "ad__Reward_Showed",
                             "ad_aa_Reward_Showed:ad__Reward_Showed", "ad__Reward_Done"}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(CountFunnel(part), 1u);
    }
}

TEST_F(AdManagerTest, AFailedShowCallsTheFailedCallbackAndAnEarlyCloseCallsNeither) {
    FillBoth();
    int done = 0, failed = 0;
    m->ShowRewardAD(
        "Box", [&] { ++done; }, [&] { ++failed; });
    ads->FailShow();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(CountFunnel("ad_Box_Reward_FailedShow"), 1u);
    Step(8);
    ads->Fill();  // the reload after the failed show
    m->ShowRewardAD(
        "Box", [&] { ++done; }, [&] { ++failed; });
    ads->Open();
    ads->Close();  // closed before the countdown ended: no reward
    // Two seconds are far more than the reward delay, so a late payment would show up in done. The
    // single failure is still the one from the first show.
    Step(8);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(m->IsPlayingAD());
}

TEST_F(AdManagerTest, MilestonesGoOutOnTheFirstFifthTenthFifteenthAndTwentiethOnly) {
    // The counters are raised one by one because a milestone goes out when its exact value is set.
    // Running to 21 also shows that nothing follows the twentieth.
    for (int32_t n = m->RewardAdCount() + 1; n <= 21; ++n) m->SetRewardAdCount(n);
    for (int32_t n = m->InterstitialAdCount() + 1; n <= 21; ++n) m->SetInterstitialAdCount(n);
    EXPECT_EQ(Milestones(),
              (std::vector<std::string>{"ad_Reward_Count_1", "ad_Reward_Count_5", "ad_Reward_Count_10",
                                        "ad_Reward_Count_15", "ad_Reward_Count_20", "ad_Interstitial_Count_1",
                                        "ad_Interstitial_Count_5", "ad_Interstitial_Count_10",
                                        "ad_Interstitial_Count_15", "ad_Interstitial_Count_20"}));
    EXPECT_EQ(store->GetInt("PLAYER_AD_COUNT", 0), 21);
}

TEST_F(AdManagerTest, SavedCountersCarryOverToTheNextStart) {
    m->SetRewardAdCount(4);
    // A new engine and a new manager play the next start, and the count of 4 can reach them only
    // through the store.
    MakeEngine();
    AdManager* next = StartAds();
    EXPECT_EQ(next->RewardAdCount(), 4);
    next->SetRewardAdCount(5);
    EXPECT_EQ(Milestones(), (std::vector<std::string>{"ad_Reward_Count_5"}));
}

// Uses a bare engine without the fixture, so the component runs with no Init at all. The raw
// pointer stays valid after the move, since only ownership of the object passes to the scene.
// Requests must neither crash nor call back, and the banner height falls back to 50.
TEST(AdManagerBeforeInitTest, RequestsBeforeInitFindNothingLoaded) {
    host::Engine engine;
    auto object = std::make_unique<host::GameObject>("AdManager");
    AdManager* m = object->AddComponent<AdManager>();
    engine.scene().Add(std::move(object));
    EXPECT_FALSE(m->IsRewardADReady());
    EXPECT_FALSE(m->IsInterstitialADReady());
    int done = 0;
    m->ShowRewardAD("x", [&] { ++done; });
    m->ShowInterstitialAD();
    EXPECT_EQ(m->GetBannerHeigh(), 50.0f);
    engine.Step(0.25);
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace bundle_test
