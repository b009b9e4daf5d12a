// Consent, analytics, settings and the device stand-ins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/core/Screen.h"
#include "host/input/Input.h"
#include "host/services/Analytics.h"
#include "host/services/Consent.h"
#include "host/services/DesktopServices.h"
#include "host/services/DeviceServices.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Exercises consent, analytics, settings and device services, with results checked both through
// the objects and through what they write to disk or log. Consent runs as one scripted flow per
// setting: update, form, then a press on its button. Analytics clients write to a folder that is
// emptied first, because leftovers from an earlier run would upset the line counts, and the files
// are read back after the clients are destroyed. The settings test layers a file under environment
// variables, which it sets just before loading and clears right after. Device services are
// installed on an engine and then looked up through their Current functions.
fs::path TempDir(const std::string& name) {
    const fs::path p = fs::path(MERGEDIG_BINARY_DIR) / "test-data" / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Parses each line on its own, so a blank or half-written line throws and fails the test. A file
// that cannot be opened gives an empty list, which the callers' size checks catch.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// ---- consent ----

struct ConsentCase {
    // Used as the consentStatus setting and also as the case's test name, so it may hold only
    // characters that GoogleTest allows in names.
    const char* setting;
    ConsentStatus atStart;
    // Equal to atStart in the four cases below: the update itself does not change the status, only
    // dismissing the form does.
    ConsentStatus afterUpdate;
    bool updateFails;
    // Whether the form call puts up an overlay that has to be dismissed before its callback runs.
    bool formShows;
};

class ConsentTest : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentTest, StatusComesFromSettings) {
    const ConsentCase c = GetParam();
    Input::Reset();
    Screen::SetSize(450, 800);
    ServiceSettings s;
    s.consentStatus = c.setting;
    Engine engine;
    // Needed for the presses on the form's button, which the client sees only through input
    // frames.
    engine.AddPhaseHook(FramePhase::Input, [] { Input::BeginFrame(); });
    auto* client = static_cast<DesktopConsentClient*>(
        engine.AddService<ConsentClient>(std::make_unique<DesktopConsentClient>(engine, s)));
    EXPECT_EQ(client->Status(), c.atStart);

    int updates = 0;
    std::optional<ConsentFormError> updateError;
    client->Update({}, [&](const std::optional<ConsentFormError>& e) {
        ++updates;
        updateError = e;
    });
    EXPECT_EQ(updates, 0);  // not inside the call
    engine.Step(1.0 / 60);
    ASSERT_EQ(updates, 1);
    EXPECT_EQ(updateError.has_value(), c.updateFails);
    // A failed update leaves the status as it was; in the "error" case it stays Unknown.
    EXPECT_EQ(client->Status(), c.afterUpdate);

    int forms = 0;
    // This call reports no error in any of the cases, including the one where the update failed.
    client->LoadAndShowConsentFormIfRequired([&](const std::optional<ConsentFormError>& e) {
        ++forms;
        EXPECT_FALSE(e);
    });
    engine.Step(1.0 / 60);
    EXPECT_EQ(client->Overlay().has_value(), c.formShows);
    if (c.formShows) {
        // While the form is open its callback is held back; it runs once the button has been
        // pressed.
        EXPECT_EQ(forms, 0);
        // The position is taken before the press, since the overlay disappears with the form.
        const glm::vec2 at = client->Overlay()->button.Center();
        Input::QueueMouseButton(0, true, at);
        engine.Step(1.0 / 60);
        Input::QueueMouseButton(0, false, at);
        engine.Step(1.0 / 60);
        EXPECT_FALSE(client->Overlay());
        EXPECT_EQ(client->Status(), ConsentStatus::Obtained);
    }
    // Exactly one callback on both paths, whether a form was shown or not.
    EXPECT_EQ(forms, 1);
    // In the "error" case the status ends as Unknown, so ads may not be requested.
    EXPECT_EQ(client->CanRequestAds(),
              client->Status() == ConsentStatus::Obtained || client->Status() == ConsentStatus::NotRequired);
    Input::Reset();
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ConsentTest,
    ::testing::Values(ConsentCase{"notRequired", ConsentStatus::NotRequired, ConsentStatus::NotRequired,
                                  false, false},
                      ConsentCase{"obtained", ConsentStatus::Obtained, ConsentStatus::Obtained, false, false},
                      ConsentCase{"required", ConsentStatus::Required, ConsentStatus::Required, false, true},
                      ConsentCase{"error", ConsentStatus::Unknown, ConsentStatus::Unknown, true, false}),
    [](const auto& info) { return std::string(info.param.setting); });

// ---- analytics ----

TEST(Analytics, EachClientAppendsJsonLinesToItsOwnFileAndKeepsThemInMemory) {
    // A fixed clock makes the recorded times predictable; the time checked further down is this
    // very moment.
    ScopedFakeClock clock(TicksFromDateTime({2026, 3, 4, 5, 6, 7}));
    const fs::path dir = TempDir("analytics");
    Engine engine;
    {
        // The clients live only in this block, so they are destroyed before their files are read
        // back.
        DesktopGameAnalytics game(dir.string());
        DesktopAttribution attribution(dir.string());
        DesktopSocialAppEvents social(engine, dir.string());

        game.Initialize("game-key-123", "secret-456");
        game.AddDesignEvent("ad_aa_Total_Event:ad_Total_Reward_Showed");
        game.AddProgressionEvent(ProgressionStatus::Complete, "level3", 120);
        game.AddAdEvent(AnalyticsAdAction::Show, AnalyticsAdType::RewardedVideo, "Admob",
                        "ad_Total_Reward_Showed");
        attribution.Initialize({"api_key_1234", "0123456789abcdef0123456789abcdef", "fb-app"});
        attribution.Event("level_Total_Count");
        attribution.Event("minutes_10", {{"b", "2"}, {"a", "1"}});
        // The amount is converted from millionths to whole units: 1500000 / 1e6 is 1.5, the
        // revenue checked below.
        attribution.AdRevenue({"AdMob", "USD", 1500000 / 1e6, "DesktopStandInAdapter"});
        EXPECT_TRUE(attribution.SetGlobalProperty("app_version", "1.0", true));
        // The second value for the same property is refused and leaves no record, which the count
        // of five attribution lines confirms: one initialisation, two events, one revenue and one
        // property.
        EXPECT_FALSE(attribution.SetGlobalProperty("app_version", "2.0", false));

        bool ready = false;
        // As with the ad network, the callback arrives in a later step, and the client does not
        // count as initialised until then.
        social.Init([&] { ready = true; }, nullptr);
        EXPECT_FALSE(social.IsInitialized());
        engine.Step(1.0 / 60);
        EXPECT_TRUE(ready);
        social.ActivateApp();
        social.LogAppEvent("fb_custom", 2.5f, {{"k", "v"}});

        // The initialisation is recorded as an event too, so the design event is at index 1 and
        // the progression event at index 2.
        ASSERT_EQ(game.Events().size(), 4u);
        EXPECT_EQ(game.Events()[1]["id"], "ad_aa_Total_Event:ad_Total_Reward_Showed");
        EXPECT_EQ(game.Events()[2]["score"], 120);
        EXPECT_EQ(attribution.Events()[3]["revenue"], 1.5);
        // Attributes are stored as a list of pairs, which keeps the caller's order with b before
        // a. A JSON object would have sorted them by key.
        EXPECT_EQ(attribution.Events()[2]["attributes"], nlohmann::json::parse(R"([["b","2"],["a","1"]])"));
        EXPECT_EQ(social.Events().size(), 3u);
    }
    const auto game = ReadLines(dir / "game-analytics.jsonl");
    const auto attribution = ReadLines(dir / "attribution.jsonl");
    const auto social = ReadLines(dir / "social-app-events.jsonl");
    ASSERT_EQ(game.size(), 4u);
    ASSERT_EQ(attribution.size(), 5u);
    ASSERT_EQ(social.size(), 3u);
    EXPECT_EQ(game[0]["kind"], "initialize");
    // Only the fact that a secret was given is recorded, not its text.
    EXPECT_EQ(game[0]["secretKeySet"], true);
    EXPECT_EQ(game[3]["time"], "2026-03-04T05:06:07.000Z");
    // Sequence numbers start at 1, so the fourth event carries 4 although its index is 3.
    EXPECT_EQ(game[3]["seq"], 4);
    EXPECT_EQ(social[1]["kind"], "activateApp");
    // Keys and secrets never reach the files.
    for (const char* f : {"game-analytics.jsonl", "attribution.jsonl"}) {
        std::ifstream in(dir / f);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // The last entry is only the first half of the token given above, so a shortened token in
        // the file would be found as well.
        for (const char* secret : {"game-key-123", "secret-456", "api_key_1234", "0123456789abcdef"})
            EXPECT_EQ(text.find(secret), std::string::npos) << f << " holds " << secret;
    }
}

// A long session writes every event to the file but keeps only the newest in memory.
TEST(Analytics, ALongSessionKeepsOnlyTheNewestEventsInMemoryAndEveryOneInTheFile) {
    const fs::path dir = TempDir("analytics-long");
    // More than the upper bound checked below, so old events must have been dropped, and not a
    // multiple of the limit, so the last one does not fall on a round count.
    constexpr size_t kAdded = 3 * AnalyticsRecord::kKeptEvents + 7;
    {
        DesktopGameAnalytics game(dir.string());
        for (size_t i = 0; i < kAdded; ++i) game.AddDesignEvent("e" + std::to_string(i));
        const auto& kept = game.Events();
        // Up to twice the limit may be held, which leaves the record free to drop old events in
        // batches instead of one at a time.
        ASSERT_GE(kept.size(), AnalyticsRecord::kKeptEvents);
        ASSERT_LE(kept.size(), 2 * AnalyticsRecord::kKeptEvents);
        EXPECT_EQ(kept.back()["id"], "e" + std::to_string(kAdded - 1));
        EXPECT_EQ(kept.back()["seq"], kAdded);
        // Consecutive numbers show that events were dropped from the oldest end only, without gaps
        // and without renumbering.
        for (size_t i = 1; i < kept.size(); ++i)
            ASSERT_EQ(kept[i]["seq"].get<uint64_t>(), kept[i - 1]["seq"].get<uint64_t>() + 1);
    }
    const auto lines = ReadLines(dir / "game-analytics.jsonl");
    ASSERT_EQ(lines.size(), kAdded);
    EXPECT_EQ(lines.front()["seq"], 1);
    EXPECT_EQ(lines.back()["seq"], kAdded);
}

TEST(Analytics, ImpressionsAreRecordedForSubscribedAds) {
    // Without a directory the events stay in memory and the record has no file path.
    DesktopGameAnalytics game("");
    // The presenter pointer is empty because this ad is not shown; the test raises the paid event
    // itself.
    auto ad = std::make_shared<InterstitialAd>(AdFormat::Interstitial, "unit-i", AdResponseInfo{},
                                               std::weak_ptr<AdPresenter>());
    game.SubscribeAdImpressions("unit-i", *ad);
    ad->OnAdPaid.Raise(AdValue{1500000, "EUR", 1});
    ASSERT_EQ(game.Events().size(), 1u);
    EXPECT_EQ(game.Events()[0]["kind"], "impression");
    EXPECT_EQ(game.Events()[0]["valueMicros"], 1500000);
    EXPECT_EQ(game.Events()[0]["currency"], "EUR");
    EXPECT_TRUE(game.record().path().empty());
}

// ---- settings ----

TEST(ServiceSettings, FileThenEnvironmentAndProblemsNamed) {
    const fs::path dir = TempDir("settings");
    {
        // The stream is closed at the end of this block, so the file is complete before it is
        // loaded.
        std::ofstream out(dir / "services.json");
        // Mixes good values with a wrong type, an unknown name and a number too large for a
        // double, to show that one bad entry does not spoil the others.
        out << R"({"adFillRate": 0.25, "adLoadDelay": "soon", "consentStatus": "required", "seed": 9, "colour": 1,
                   "adInitDelay": 1e999})";
    }
    setenv("MERGEDIG_AD_FILL_RATE", "0.75", 1);
    setenv("MERGEDIG_INSTALLER_NAME", "com.android.vending", 1);
    setenv("MERGEDIG_AD_REWARDED_SECONDS", "-3", 1);
    // Must be in place before Load, which logs its warnings while it reads.
    ScopedLogCapture log;
    const ServiceSettings s = ServiceSettings::Load((dir / "services.json").string());
    // Cleared straight after loading, because the second Load below expects an empty installer
    // name and other tests share this environment.
    unsetenv("MERGEDIG_AD_FILL_RATE");
    unsetenv("MERGEDIG_INSTALLER_NAME");
    unsetenv("MERGEDIG_AD_REWARDED_SECONDS");

    EXPECT_EQ(s.adFillRate, 0.75);  // environment wins
    EXPECT_EQ(s.adLoadDelay, 2.0);  // bad value keeps the default
    // -3 lies outside 0 to 600, so the environment value is ignored and the default of 15 stays.
    EXPECT_EQ(s.rewardedSeconds, 15.0);
    EXPECT_EQ(s.consentStatus, "required");
    // The file sets a seed, so the fallback passed here is not used.
    EXPECT_EQ(s.SeedOr(1), 9u);
    EXPECT_EQ(s.installerName, "com.android.vending");
    const std::string file = (dir / "services.json").string();
    EXPECT_TRUE(log->Contains(
        LogLevel::Warning, "services settings: " + file + ": adLoadDelay: expected a number from 0 to 3600"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "services settings: " + file + ": colour: unknown setting"));
    // Out of range: that one value is left out, the rest of the file applies.
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "services settings: " + file +
                                                     ": /adInitDelay: the number 1e999 is out of range; the "
                                                     "value is left out"));
    EXPECT_EQ(s.adInitDelay, ServiceSettings{}.adInitDelay);
    EXPECT_TRUE(
        log->Contains(LogLevel::Warning,
                      "services settings: MERGEDIG_AD_REWARDED_SECONDS: expected a number from 0 to 600"));

    // A settings file that does not exist is a normal case: no problem is reported, the defaults
    // apply and the seed stays unset.
    const ServiceSettings missing = ServiceSettings::Load((dir / "none.json").string());
    EXPECT_TRUE(missing.problems.empty());
    EXPECT_EQ(missing.installerName, "");
    EXPECT_FALSE(missing.seed);
}

// ---- device ----

TEST(DeviceServices, InstallSourceAndHapticsFollowSettings) {
    ScopedLogCapture log;
    // Quiets the default sink during the test. The capture still receives Debug lines, as the
    // haptics check shows, and the level goes back to Info below.
    Log::DefaultSink()->minLevel = LogLevel::Error;
    ServiceSettings s;
    s.gamepadRumble = false;
    Engine engine;
    InstallDesktopServices(engine, s, "");
    ASSERT_TRUE(InstallSource::Current());
    EXPECT_EQ(InstallSource::Current()->GetPackageInstallerName(), "");
    ASSERT_TRUE(Haptics::Current());
    // With rumble switched off the preset is still logged, which gives the test something to
    // observe without a gamepad.
    Haptics::Current()->Play(HapticPreset::Selection);
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "haptics: Selection"));
    EXPECT_EQ(HapticPresetFromName("HeavyImpact"), HapticPreset::HeavyImpact);
    // An unknown name gives an empty result instead of some default preset.
    EXPECT_FALSE(HapticPresetFromName("Rumble"));
    EXPECT_TRUE(AdNetwork::Current());
    EXPECT_TRUE(ConsentClient::Current());
    EXPECT_TRUE(GameAnalyticsClient::Current());
    EXPECT_TRUE(AttributionClient::Current());
    EXPECT_TRUE(SocialAppEventsClient::Current());
    EXPECT_TRUE(RatingDialog::Current());
    Log::DefaultSink()->minLevel = LogLevel::Info;

    s.installerName = "com.android.vending";
    // Built directly from the changed settings, without an engine, since the source installed
    // above was made from the earlier ones.
    EXPECT_EQ(DesktopInstallSource(s).GetPackageInstallerName(), "com.android.vending");
}

TEST(DeviceServices, RatingDialogLogsOrOpensOnlyWebAddresses) {
    ScopedLogCapture log;
    std::vector<std::string> opened;
    // Takes the place of the system's opener: it notes each address and reports success, so no
    // browser is started.
    auto opener = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    ServiceSettings s;
    // With no address set, the request is only logged and the opener is not called.
    DesktopRatingDialog(s, opener).ShowRate();
    EXPECT_TRUE(
        log->Contains(LogLevel::Info, "rating: the rating dialog was asked for (no rating address is set)"));
    s.ratingUrl = "https://example.org/rate?id=1";
    DesktopRatingDialog(s, opener).ShowJumpRate();
    // An address with another scheme is turned down before it reaches the opener, so the list
    // below holds the web address alone.
    s.ratingUrl = "file:///bin/sh";
    DesktopRatingDialog(s, opener).ShowRate();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rate?id=1"}));
    EXPECT_TRUE(log->Contains(
        LogLevel::Warning,
        "rating: ratingUrl must start with http:// or https://; the rating dialog is not opened"));
}

}  // namespace
}  // namespace host
