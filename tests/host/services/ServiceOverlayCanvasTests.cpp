// The stand-ins' overlays as UI: drawn above the game, pressed through the
// EventSystem, kept in step with the countdown, hidden when nothing shows.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Screen.h"
#include "host/input/Input.h"
#include "host/services/Consent.h"
#include "host/services/DesktopAdNetwork.h"
#include "host/services/ServiceOverlayCanvas.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace host {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// The fixture hands this size to Screen, so the overlays' rectangles and the presses share one 450
// by 800 space, with its middle at (225, 400).
constexpr int kWidth = 450, kHeight = 800;

// An engine with a game canvas whose one button covers the whole screen, so
// any press that gets past the overlay shows up as a game click.
class OverlayCanvasTest : public ::testing::Test {
protected:
    // Runs before the test body, which can still change settings until it calls Start. Input and
    // Screen are static state shared by all tests, so both are set afresh here.
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(kWidth, kHeight);
        settings.seed = 3;
        settings.adLoadDelay = 0.5;
        settings.interstitialSeconds = 2.0;
        settings.rewardedSeconds = 3.0;
        settings.consentStatus = "required";
    }
    void TearDown() override {
        engine.reset();
        Input::Reset();
    }

    // Kept apart from SetUp so that a test can adjust settings first, and can build a second
    // engine after resetting the first. The engine owns both services; ads and consent only borrow
    // them.
    void Start() {
        engine = std::make_unique<Engine>();
        // Queued mouse events belong to a frame, so Input has to begin its own in the engine's
        // Input phase, on every Step.
        engine->AddPhaseHook(FramePhase::Input, [] { Input::BeginFrame(); });
        ads = static_cast<DesktopAdNetwork*>(
            engine->AddService<AdNetwork>(std::make_unique<DesktopAdNetwork>(*engine, settings)));
        consent = static_cast<DesktopConsentClient*>(
            engine->AddService<ConsentClient>(std::make_unique<DesktopConsentClient>(*engine, settings)));

        GameObject* canvas = scene().CreateGameObject("GameCanvas");
        canvas->AddComponent<ui::Canvas>()->SetSortingOrder(30000);
        canvas->AddComponent<ui::GraphicRaycaster>();
        GameObject* button = canvas->CreateChild("Everything");
        button->AddComponent<ui::RectTransform>()->StretchToParent();
        button->AddComponent<ui::Image>();
        button->AddComponent<ui::Button>()->onClick().AddListener([this] { ++gameClicks; });
        events = scene().CreateGameObject("EventSystem")->AddComponent<ui::EventSystem>();
        Frames(1);
    }

    Scene& scene() { return engine->scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame: 0.6 s gives 36 frames even if the division lands
    // just under 36.
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    // Press and release through host::Input, then the frame in which the stand-in acts.
    void PressAt(glm::vec2 p) {
        Input::QueueMouseButton(0, true, p);
        // The press gets a frame of its own, so that the EventSystem meets the button held down
        // before it meets the release.
        Frames(1);
        Input::QueueMouseButton(0, false, p);
        Frames(2);
    }

    // Waits 0.1 s beyond the load delay, 0.6 s with the settings above, then shows the ad and
    // steps once so that its overlay exists. Returns null if no ad came, which callers must check.
    std::shared_ptr<InterstitialAd> ShownInterstitial() {
        std::shared_ptr<InterstitialAd> ad;
        ads->LoadInterstitial(
            "unit-i", [&](std::shared_ptr<InterstitialAd> a, const std::optional<AdError>&) { ad = a; });
        Seconds(settings.adLoadDelay + 0.1);
        if (!ad) return nullptr;
        ad->Show();
        Frames(1);
        return ad;
    }

    // Looks the root up by name on every call, because an overlay may not be built yet or may have
    // been built again. Null if the root or the path is absent.
    GameObject* Part(const char* root, const std::string& path) {
        GameObject* r = scene().Find(root);
        return r ? r->Find(path) : nullptr;
    }
    // An absent object yields "<missing>", so the comparison fails with a readable message. An
    // object that is found must carry a Text.
    std::string TextOf(const char* root, const std::string& path) {
        GameObject* go = Part(root, path);
        return go ? go->GetComponent<ui::Text>()->text() : "<missing>";
    }
    static ScreenRect WorldRect(GameObject* go) {
        // Corners 0 and 2 are diagonally opposite, lower left and upper right, so their difference
        // is the width and height.
        const auto c = go->GetComponent<ui::RectTransform>()->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    static void ExpectRect(const ScreenRect& actual, const ScreenRect& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.width, expected.width, 1e-3f);
        EXPECT_NEAR(actual.height, expected.height, 1e-3f);
    }
    // A hidden overlay may still exist as an inactive object, so finding the root is not enough.
    bool Shows(const char* root) {
        GameObject* r = scene().Find(root);
        return r && r->activeInHierarchy();
    }

    ServiceSettings settings;
    std::unique_ptr<Engine> engine;
    // Both pointers die with the engine and are set again by the next Start.
    DesktopAdNetwork* ads = nullptr;
    DesktopConsentClient* consent = nullptr;
    ui::EventSystem* events = nullptr;
    int gameClicks = 0;
    const glm::vec2 middle{kWidth / 2.0f, kHeight / 2.0f};
};

TEST_F(OverlayCanvasTest, NothingIsBuiltUntilSomethingShows) {
    Start();
    Seconds(1.0);
    EXPECT_EQ(scene().Find(DesktopAdNetwork::kOverlayObjectName), nullptr);
    EXPECT_EQ(scene().Find(DesktopConsentClient::kOverlayObjectName), nullptr);
    PressAt(middle);
    // Besides showing that nothing blocks the screen, this proves that the fixture's button does
    // count clicks, which the checks for 0 elsewhere rely on.
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(OverlayCanvasTest, TheAdCoversTheGameAndOnlyItsCloseButtonClosesIt) {
    // With auto-close on, the ad could end by itself after its 2 seconds and hide what the button
    // does.
    settings.adAutoClose = false;
    Start();
    auto ad = ShownInterstitial();
    ASSERT_TRUE(ad);
    int closed = 0;
    ad->OnAdFullScreenContentClosed.Add([&] { ++closed; });
    const char* root = DesktopAdNetwork::kOverlayObjectName;
    ASSERT_TRUE(Shows(root));

    // The topmost canvas, above a game canvas with a high sorting order.
    const auto canvases = ui::Canvas::RootCanvases(&scene());
    ASSERT_FALSE(canvases.empty());
    EXPECT_EQ(canvases.back()->gameObject()->name(), root);
    EXPECT_EQ(canvases.back()->sortingOrder(), std::numeric_limits<int>::max());

    // A copy, so the button's rectangle stays usable however the ad's state changes.
    const OverlayView view = *ads->Overlay();
    EXPECT_EQ(TextOf(root, "Panel/Title"), "Advertisement");
    EXPECT_EQ(TextOf(root, "Panel/Text"), view.text);
    EXPECT_EQ(TextOf(root, "Panel/Button/Label"), "X");
    ExpectRect(WorldRect(Part(root, "Panel/Button")), view.button);
    ExpectRect(WorldRect(Part(root, "Panel")), {0, 0, kWidth, kHeight});

    // Presses on the panel reach nothing: not the game, not the ad.
    for (glm::vec2 p : {middle, glm::vec2(5, 5), glm::vec2(view.button.x - 5, view.button.Center().y)}) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        // The last point lies 5 units left of the button at its own height, so a hit area wider
        // than the drawn button would fail here.
        EXPECT_EQ(events->RaycastTopmost(p), Part(root, "Panel"));
        PressAt(p);
        EXPECT_TRUE(ads->IsShowingFullScreen());
    }
    EXPECT_EQ(gameClicks, 0);

    // The button acts on the click, once; a press alone does not close.
    Input::QueueMouseButton(0, true, view.button.Center());
    // Several frames with the button held, to show that waiting does not turn a press into a
    // click.
    Frames(3);
    EXPECT_TRUE(ads->IsShowingFullScreen());
    EXPECT_TRUE(events->IsPointerOverGameObject());
    Input::QueueMouseButton(0, false, view.button.Center());
    Frames(2);
    EXPECT_FALSE(ads->IsShowingFullScreen());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Shows(root));

    PressAt(middle);  // the game is reachable again
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(OverlayCanvasTest, TheCountdownTextFollowsTheAdUntilItClosesItself) {
    Start();
    std::shared_ptr<RewardedAd> ad;
    ads->LoadRewarded("unit-r",
                      [&](std::shared_ptr<RewardedAd> a, const std::optional<AdError>&) { ad = a; });
    Seconds(settings.adLoadDelay + 0.1);
    ASSERT_TRUE(ad);
    bool rewarded = false;
    ad->Show([&](const AdReward&) { rewarded = true; });
    const char* root = DesktopAdNetwork::kOverlayObjectName;
    std::vector<std::string> seen;
    // 600 frames are 10 s, well past the 3 s of the ad; the cap only matters if it never closes.
    for (int frame = 0; frame < 600 && ads->IsShowingFullScreen(); ++frame) {
        Frames(1);
        // The ad can close during the frame just stepped, and then there is no view left to
        // compare with.
        if (!ads->Overlay()) break;
        ASSERT_EQ(TextOf(root, "Panel/Text"), ads->Overlay()->text);
        // Keeps changes only, so the many frames that show the same second become one entry.
        if (seen.empty() || seen.back() != ads->Overlay()->text) seen.push_back(ads->Overlay()->text);
    }
    // The ad is over by now, yet its title can still be read: closing hides the overlay's objects
    // and does not destroy them.
    EXPECT_EQ(TextOf(root, "Panel/Title"), "Rewarded advertisement");
    // The 3 s setting gives three texts, and no "0 s" is ever shown.
    EXPECT_EQ(seen, (std::vector<std::string>{"Reward in 3 s", "Reward in 2 s", "Reward in 1 s"}));
    EXPECT_TRUE(rewarded);
    EXPECT_FALSE(Shows(root));
}

TEST_F(OverlayCanvasTest, TheConsentFormIsAcceptedThroughItsButtonOnce) {
    Start();
    int completions = 0;
    // The form appears because SetUp sets the consent status to "required".
    consent->LoadAndShowConsentFormIfRequired([&](const std::optional<ConsentFormError>& e) {
        EXPECT_FALSE(e);
        ++completions;
    });
    Frames(1);
    const char* root = DesktopConsentClient::kOverlayObjectName;
    ASSERT_TRUE(Shows(root));
    const OverlayView view = *consent->Overlay();
    EXPECT_EQ(TextOf(root, "Panel/Title"), "Privacy choices");
    EXPECT_EQ(TextOf(root, "Panel/Text"), view.text);
    EXPECT_EQ(TextOf(root, "Panel/Button/Label"), "Accept");
    ExpectRect(WorldRect(Part(root, "Panel/Button")), view.button);

    PressAt({view.button.x + view.button.width + 5, view.button.Center().y});  // beside the button
    EXPECT_EQ(consent->Status(), ConsentStatus::Required);
    Input::QueueMouseButton(0, true, view.button.Center());
    // The button is still held, so the form must not have completed yet.
    Frames(2);
    EXPECT_EQ(completions, 0);
    Input::QueueMouseButton(0, false, view.button.Center());
    Frames(3);
    // Exactly 1 after three frames, so later frames do not complete the form again.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(consent->Status(), ConsentStatus::Obtained);
    EXPECT_FALSE(Shows(root));
    // The game's button lies under both points pressed above, so 0 means that the form took the
    // press beside its button too.
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(OverlayCanvasTest, AnOverlayShownLaterGoesOnTop) {
    Start();
    auto ad = ShownInterstitial();
    ASSERT_TRUE(ad);
    // The ad's canvas already has the largest int as its sorting order, so the form cannot get
    // above it by a higher number alone.
    consent->LoadAndShowConsentFormIfRequired(nullptr);
    Frames(1);
    GameObject* form = Part(DesktopConsentClient::kOverlayObjectName, "Panel");
    EXPECT_EQ(events->RaycastTopmost(middle), form);
    EXPECT_EQ(events->RaycastTopmost(ads->Overlay()->button.Center()), form);  // the ad's button is covered
}

TEST_F(OverlayCanvasTest, BannersAreStripsOfTheirHeightThatTakeTheirOwnPresses) {
    for (AdPosition position : {AdPosition::Bottom, AdPosition::Top}) {
        SCOPED_TRACE(position == AdPosition::Bottom ? "bottom" : "top");
        Start();
        // The fixture lives through both passes, so the count from the first must not leak into
        // the second.
        gameClicks = 0;
        auto banner = ads->CreateBanner("unit-b", ads->AdaptiveBannerSize(kWidth), position);
        int clicks = 0;
        banner->OnAdClicked.Add([&] { ++clicks; });
        banner->LoadAd();
        Seconds(settings.adLoadDelay + 0.1);
        const char* root = DesktopAdNetwork::kOverlayObjectName;
        ASSERT_TRUE(Shows(root));
        ASSERT_EQ(ads->BannerRects().size(), 1u);
        const ScreenRect rect = ads->BannerRects()[0];
        EXPECT_EQ(rect.height, static_cast<float>(settings.bannerHeight));
        // y grows upwards from the bottom edge: a bottom banner starts at 0, a top one at 800
        // minus its height.
        EXPECT_EQ(rect.y, position == AdPosition::Bottom ? 0.0f : kHeight - rect.height);
        GameObject* strip = Part(root, "Banners/Banner");
        ExpectRect(WorldRect(strip), rect);
        // Banners share the root with full-screen ads, so the panel exists here but must be
        // inactive, or it would cover the game.
        EXPECT_FALSE(Part(root, "Panel")->activeSelf());
        EXPECT_EQ(TextOf(root, "Banners/Banner/Label"), "Banner advertisement");

        PressAt(rect.Center());
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(gameClicks, 0);
        PressAt(middle);  // the rest of the screen is the game's
        EXPECT_EQ(gameClicks, 1);

        banner->Hide();
        Frames(1);
        EXPECT_FALSE(Shows(root));
        // Hide keeps the loaded ad: Show brings the strip back without another LoadAd.
        banner->Show();
        Frames(1);
        EXPECT_TRUE(Shows(root));
        banner->Destroy();
        Frames(1);
        EXPECT_FALSE(Shows(root));
        EXPECT_EQ(clicks, 1);
        // The engine must go before the next pass calls Start, which then begins with an empty
        // scene and no overlay.
        engine.reset();
    }
}

TEST_F(OverlayCanvasTest, TheOverlayIsBuiltAgainAfterTheSceneDropsIt) {
    settings.adAutoClose = false;
    Start();
    auto ad = ShownInterstitial();
    ASSERT_TRUE(ad);
    const char* root = DesktopAdNetwork::kOverlayObjectName;
    ASSERT_TRUE(Shows(root));
    scene().Clear();  // a scene reload takes every object, the overlay's too
    // Clear took the EventSystem as well, and without a new one the press below would reach
    // nothing. The game canvas is not rebuilt, so game clicks are not checked here.
    events = scene().CreateGameObject("EventSystem")->AddComponent<ui::EventSystem>();
    Frames(1);
    ASSERT_TRUE(Shows(root));
    // Closing the ad this way shows that the rebuilt button is connected, not merely drawn.
    PressAt(ads->Overlay()->button.Center());
    EXPECT_FALSE(ads->IsShowingFullScreen());
    EXPECT_FALSE(Shows(root));
}

TEST_F(OverlayCanvasTest, AStandInGoneBeforeTheSceneTakesItsOverlayAlong) {
    Start();
    consent->LoadAndShowConsentFormIfRequired(nullptr);
    // Owned by the test and not added to the engine, so it can be destroyed while the scene lives
    // on.
    auto second = std::make_unique<DesktopConsentClient>(*engine, settings);
    Frames(1);
    // Both clients share the object name; only the one that goes must leave.
    second->LoadAndShowConsentFormIfRequired(nullptr);
    Frames(1);
    auto count = [&] {
        int n = 0;
        // The comparison adds 1 for each root object with the shared name, hidden ones included.
        for (auto& r : scene().roots()) n += r->name() == DesktopConsentClient::kOverlayObjectName;
        return n;
    };
    EXPECT_EQ(count(), 2);
    // Kept only to compare addresses; it must not be dereferenced once its client is gone.
    GameObject* top = events->RaycastTopmost(middle);
    second.reset();
    EXPECT_NE(events->RaycastTopmost(middle), top);  // hidden at once
    // The objects may outlast their client until the next frame, so they are counted only after
    // it.
    Frames(1);
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(Shows(DesktopConsentClient::kOverlayObjectName));
}

}  // namespace
}  // namespace host
