// The desktop ad network: delays, fill, the countdown overlay, banners, seeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/Screen.h"
#include "host/input/Input.h"
#include "host/services/DesktopAdNetwork.h"

namespace host {
namespace {

// Runs the desktop ad network in simulated time, where each engine step advances its delays and
// countdowns by a sixtieth of a second and delivers its callbacks. A test adjusts the settings,
// calls Start to build the engine and register the network, and then steps frames until the
// answers it expects are due. Clicks travel through the Input queue, so they need the input hook
// that Start installs. Event order is checked by logging callbacks as strings and comparing the
// whole list.
constexpr double kFrame = 1.0 / 60.0;

class AdNetworkTest : public ::testing::Test {
protected:
    // Input and Screen are global, so each test starts from a known state. The screen size matters
    // because the tests check where the close button and the banner lie on it.
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(450, 800);
        settings.seed = 7;
        settings.adLoadDelay = 1.0;
        settings.adInitDelay = 0.5;
        settings.interstitialSeconds = 2.0;
        settings.rewardedSeconds = 3.0;
    }
    void TearDown() override { Input::Reset(); }

    // Must come after a test's changes to settings, since the network is constructed from them
    // here. The engine takes ownership of the network, and the cast is valid because ads was just
    // created as a DesktopAdNetwork.
    DesktopAdNetwork& Start() {
        engine = std::make_unique<Engine>();
        // Begins a new input frame in every step, so that queued presses and releases become
        // visible to the network.
        engine->AddPhaseHook(FramePhase::Input, [] { Input::BeginFrame(); });
        ads = engine->AddService<AdNetwork>(std::make_unique<DesktopAdNetwork>(*engine, settings));
        return static_cast<DesktopAdNetwork&>(*ads);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 1.1 s is 66 frames, even if the
    // division comes out slightly below 66.
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    // Takes two frames, one for the press and one for the release, so a countdown moves on a
    // little with every click.
    void ClickAt(glm::vec2 p) {
        Input::QueueMouseButton(0, true, p);
        engine->Step(kFrame);
        Input::QueueMouseButton(0, false, p);
        engine->Step(kFrame);
    }

    // Loads a rewarded ad and returns it once loaded.
    std::shared_ptr<RewardedAd> LoadedRewarded() {
        // Stays null when the load fails, which is why callers assert on it. The callback writes
        // to this local, so the wait below has to outlast the load delay.
        std::shared_ptr<RewardedAd> ad;
        ads->LoadRewarded("unit-r",
                          [&](std::shared_ptr<RewardedAd> a, const std::optional<AdError>&) { ad = a; });
        Seconds(settings.adLoadDelay + 0.1);
        return ad;
    }

    ServiceSettings settings;
    // Declared after settings and therefore destroyed before them.
    std::unique_ptr<Engine> engine;
    // Borrowed from the engine: null until Start and valid only as long as that engine lives.
    AdNetwork* ads = nullptr;
};

TEST_F(AdNetworkTest, AnswersComeLaterInTheFrameLoopAfterTheDelay) {
    Start();
    bool inited = false, loaded = false;
    ads->Initialize([&](const AdInitStatus&) { inited = true; });
    ads->LoadInterstitial(
        "unit-i", [&](std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& err) {
            loaded = ad && !err;
            EXPECT_TRUE(ad->CanShowAd());
            EXPECT_EQ(ad->GetResponseInfo().mediationAdapterClassName, DesktopAdNetwork::kAdapterName);
        });
    EXPECT_FALSE(inited);
    EXPECT_FALSE(loaded);
    // With an init delay of 0.5 s and a load delay of 1.0 s, nothing has arrived at 0.4 s, only
    // the initialisation at 0.6 s, and the load as well at 1.1 s.
    Seconds(0.4);
    EXPECT_FALSE(inited);
    Seconds(0.2);
    EXPECT_TRUE(inited);
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_FALSE(loaded);
    Seconds(0.5);
    EXPECT_TRUE(loaded);
}

TEST_F(AdNetworkTest, FillRateZeroFailsEveryLoad) {
    settings.adFillRate = 0.0;
    Start();
    int failures = 0, successes = 0;
    std::vector<std::shared_ptr<BannerView>> banners;
    for (int i = 0; i < 20; ++i) {
        ads->LoadInterstitial("unit-i",
                              [&](std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& e) {
                                  (ad ? successes : failures)++;
                                  if (e) {
                                      EXPECT_EQ(e->GetMessage(), "No fill.");
                                  }
                              });
        ads->LoadRewarded("unit-r", [&](std::shared_ptr<RewardedAd> ad, const std::optional<AdError>& e) {
            (ad ? successes : failures)++;
            EXPECT_TRUE(e.has_value());
        });
        // The banner is kept in the vector so that it is still alive when its load result arrives.
        auto b = ads->CreateBanner("unit-b", ads->AdaptiveBannerSize(450), AdPosition::Bottom);
        b->OnBannerAdLoaded.Add([&] { ++successes; });
        b->OnBannerAdLoadFailed.Add([&](const AdError&) { ++failures; });
        b->LoadAd();
        banners.push_back(b);
    }
    Seconds(1.5);
    EXPECT_EQ(successes, 0);
    // 20 rounds with three requests each, and each request must be answered exactly once.
    EXPECT_EQ(failures, 60);
    for (auto& b : banners) EXPECT_FALSE(b->loaded());
}

TEST_F(AdNetworkTest, EmptyUnitIdIsALoadError) {
    Start();
    std::optional<AdError> error;
    ads->LoadInterstitial("", [&](std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& e) {
        EXPECT_FALSE(ad);
        error = e;
    });
    // The error comes through the callback after the normal load delay, not as an immediate
    // failure of the call.
    Seconds(1.1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 1);
}

// Records an ad's events in the order they are raised. The handlers hold a pointer to this object,
// so it must stay alive and in place while the ad can still raise events.
struct Trace {
    std::vector<std::string> events;
    void Watch(FullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened.Add([this] { events.push_back("opened"); });
        ad.OnAdFullScreenContentClosed.Add([this] { events.push_back("closed"); });
        ad.OnAdPaid.Add([this](const AdValue& v) {
            events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        });
        ad.OnAdFullScreenContentFailed.Add(
            [this](const AdError& e) { events.push_back("failed " + e.message); });
    }
};

TEST_F(AdNetworkTest, RewardedWatchedToTheEndEarnsTheRewardThenCloses) {
    DesktopAdNetwork& desktop = Start();
    auto ad = LoadedRewarded();
    ASSERT_TRUE(ad);
    Trace t;
    t.Watch(*ad);
    ad->Show([&](const AdReward& r) { t.events.push_back("reward " + r.type); });
    EXPECT_TRUE(t.events.empty());  // nothing inside the call
    EXPECT_TRUE(desktop.IsShowingFullScreen());
    // The ad is used up as soon as Show is accepted, before the opened event has been delivered.
    EXPECT_FALSE(ad->CanShowAd());
    Frames(1);
    ASSERT_TRUE(desktop.Overlay());
    // The seconds left are rounded up. After one frame 2.98 s remain, shown as 3; after 121 frames
    // 0.98 s remain, shown as 1.
    EXPECT_EQ(desktop.Overlay()->text, "Reward in 3 s");
    Seconds(2.0);
    EXPECT_EQ(desktop.Overlay()->text, "Reward in 1 s");
    Seconds(1.1);
    EXPECT_FALSE(desktop.IsShowingFullScreen());
    // The reward has to come before the close, so a game may act on the closed event knowing
    // whether the reward was earned.
    EXPECT_EQ(t.events, (std::vector<std::string>{"opened", "paid 40000 USD", "reward Reward", "closed"}));
}

TEST_F(AdNetworkTest, RewardedClosedBeforeTheCountdownEndsEarnsNothing) {
    DesktopAdNetwork& desktop = Start();
    auto ad = LoadedRewarded();
    ASSERT_TRUE(ad);
    Trace t;
    t.Watch(*ad);
    bool rewarded = false;
    ad->Show([&](const AdReward&) { rewarded = true; });
    Seconds(1.0);
    // Copied, because the overlay it belongs to is gone once the ad closes.
    const ScreenRect close = desktop.Overlay()->button;
    EXPECT_GT(close.x, 450 / 2);  // top-right corner
    EXPECT_GT(close.y, 800 / 2);
    ClickAt({10, 10});  // a press beside the button does nothing
    EXPECT_TRUE(desktop.IsShowingFullScreen());
    ClickAt(close.Center());
    EXPECT_FALSE(desktop.IsShowingFullScreen());
    // Runs well past the 3 s countdown, so a reward that was merely late would show up too.
    Seconds(5.0);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(t.events, (std::vector<std::string>{"opened", "paid 40000 USD", "closed"}));
}

TEST_F(AdNetworkTest, WithoutAutoCloseTheAdWaitsForTheCloseButton) {
    settings.adAutoClose = false;
    DesktopAdNetwork& desktop = Start();
    std::shared_ptr<InterstitialAd> ad;
    ads->LoadInterstitial("unit-i",
                          [&](std::shared_ptr<InterstitialAd> a, const std::optional<AdError>&) { ad = a; });
    Seconds(1.1);
    ASSERT_TRUE(ad);
    ad->Show();
    // Twice the 2 s countdown: the ad has finished, but it stays on screen until the button is
    // pressed.
    Seconds(4.0);
    ASSERT_TRUE(desktop.IsShowingFullScreen());
    EXPECT_EQ(desktop.Overlay()->text, "Ad finished");
    ClickAt(desktop.Overlay()->button.Center());
    EXPECT_FALSE(desktop.IsShowingFullScreen());
}

TEST_F(AdNetworkTest, AnAdShowsOnceAndNotOverAnother) {
    Start();
    std::vector<std::shared_ptr<InterstitialAd>> loaded;
    for (int i = 0; i < 2; ++i)
        ads->LoadInterstitial("unit-i", [&](std::shared_ptr<InterstitialAd> a,
                                            const std::optional<AdError>&) { loaded.push_back(a); });
    Seconds(1.1);
    ASSERT_EQ(loaded.size(), 2u);
    Trace first, second;
    first.Watch(*loaded[0]);
    second.Watch(*loaded[1]);
    loaded[0]->Show();
    loaded[1]->Show();  // another is on screen
    // Longer than the 2 s interstitial, so the first ad has closed by itself and its second Show
    // fails because it is used up, not because an ad is showing.
    Seconds(3.0);
    loaded[0]->Show();  // already shown
    // Gives the failure event a frame to arrive, as results are not raised inside the call.
    Frames(1);
    EXPECT_EQ(first.events, (std::vector<std::string>{"opened", "paid 20000 USD", "closed",
                                                      "failed The ad has already been shown."}));
    EXPECT_EQ(second.events, (std::vector<std::string>{"failed Another full-screen ad is showing."}));
    EXPECT_TRUE(loaded[1]->CanShowAd());  // a failed show does not use the ad up
}

TEST_F(AdNetworkTest, BannerLoadsShowsHidesAndIsDestroyed) {
    DesktopAdNetwork& desktop = Start();
    auto banner = ads->CreateBanner("unit-b", ads->AdaptiveBannerSize(450), AdPosition::Bottom);
    std::vector<std::string> events;
    banner->OnBannerAdLoaded.Add([&] { events.push_back("loaded"); });
    banner->OnAdPaid.Add(
        [&](const AdValue& v) { events.push_back("paid " + std::to_string(v.valueMicros)); });
    banner->OnAdFullScreenContentOpened.Add([&] { events.push_back("opened"); });
    banner->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
    // The height is known before anything is loaded, so a layout can reserve the space early.
    EXPECT_EQ(banner->GetHeightInPixels(), 50.0f);
    banner->LoadAd();
    EXPECT_FALSE(banner->visible());
    Seconds(1.1);
    EXPECT_TRUE(banner->loaded());
    // A loaded banner appears without a call to Show.
    EXPECT_TRUE(banner->visible());
    ASSERT_EQ(desktop.BannerRects().size(), 1u);
    // y counts from the bottom of the screen, so 0 is right for a banner at the bottom.
    EXPECT_EQ(desktop.BannerRects()[0].y, 0.0f);
    ClickAt(desktop.BannerRects()[0].Center());
    // Hiding takes the rectangle away but keeps the loaded ad: Show brings it back, and the log
    // below holds just one "loaded".
    banner->Hide();
    EXPECT_TRUE(desktop.BannerRects().empty());
    banner->Show();
    EXPECT_EQ(desktop.BannerRects().size(), 1u);
    banner->Destroy();
    EXPECT_EQ(banner->GetHeightInPixels(), 0.0f);
    EXPECT_TRUE(desktop.BannerRects().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "paid 1000", "opened", "closed"}));
}

// The same settings and seed give the same answers in the same frames.
std::vector<std::string> ScriptedRun(uint64_t seed) {
    ServiceSettings s;
    s.seed = seed;
    // Half of the loads fail on average, so the seed decides the course of the run.
    s.adFillRate = 0.5;
    s.adLoadDelay = 0.25;
    s.rewardedSeconds = 1.0;
    Engine engine;
    engine.AddPhaseHook(FramePhase::Input, [] { Input::BeginFrame(); });
    auto* ads = engine.AddService<AdNetwork>(std::make_unique<DesktopAdNetwork>(engine, s));
    std::vector<std::string> log;
    // Captured by reference and also used as the loop counter below, so each log entry is stamped
    // with the frame in which its event was raised.
    int64_t frame = 0;
    auto at = [&](const std::string& what) { log.push_back(std::to_string(frame) + " " + what); };
    // Held in a std::function so that the callbacks can start the next load: right away after a
    // missing fill, or once the ad has closed.
    std::function<void()> loadNext = [&] {
        ads->LoadRewarded("unit-r", [&](std::shared_ptr<RewardedAd> ad, const std::optional<AdError>& e) {
            if (!ad) {
                at("no fill: " + e->message);
                return loadNext();
            }
            at("loaded " + ad->GetResponseInfo().responseId);
            ad->OnAdFullScreenContentOpened.Add([&] { at("opened"); });
            ad->OnAdFullScreenContentClosed.Add([&] {
                at("closed");
                loadNext();
            });
            ad->Show([&](const AdReward& r) { at("reward " + std::to_string(r.amount)); });
        });
    };
    loadNext();
    // 600 frames are 10 s. A failed load takes about 0.25 s and a filled one about 1.25 s with its
    // ad, so many draws fit into a run.
    for (frame = 0; frame < 600; ++frame) engine.Step(kFrame);
    return log;
}

TEST(AdNetworkSeed, SameSeedGivesTheSameEvents) {
    const auto a = ScriptedRun(42), b = ScriptedRun(42), c = ScriptedRun(43);
    // Guards the comparison below, which two empty logs would also pass.
    EXPECT_GT(a.size(), 10u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace host
