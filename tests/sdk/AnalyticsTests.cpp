// The analytics facade and wrappers: design event ids, the install-source
// gate, the social queue, ad revenue; version comparison.
#include <gtest/gtest.h>

#include "sdk/BundleFixture.h"
#include "sdk/PXRateMgr.h"
#include "sdk/Tracking.h"

namespace bundle_test {
namespace {

class AnalyticsTest : public BundleTest {};

// Parts are joined to the name with colons, and an empty list sends the bare name. IsCheckKey
// makes no difference to this overload, unlike the one that takes a table.
TEST_F(AnalyticsTest, ListEventsJoinTheirPartsWhateverTheInstallSource) {
    for (bool store : {false, true}) {
        PXSDKBundleBehaviour::IsCheckKey = store;
        SDKBundle::TrackCustomEvent("name", EventParts{"a", "b"});
    }
    SDKBundle::TrackCustomEvent("bare", EventParts{});
    EXPECT_EQ(Design(), (std::vector<std::string>{"name:a:b", "name:a:b", "bare"}));
    EXPECT_TRUE(log->Contains(" PXSDKBundle/PXAnalytics: Sending event name:a:b to game analytics"));
}

// The limit counts the parts without the event name: four pass silently, while five log an error
// and are still sent whole.
TEST_F(AnalyticsTest, MoreThanFourPartsLogsAnErrorAndStillSends) {
    SDKBundle::TrackCustomEvent("e", EventParts{"1", "2", "3", "4"});
    EXPECT_FALSE(
        log->Contains(host::LogLevel::Error,
                      " PXSDKBundle/Event Error: More than  4 events count, please use other methods!"));
    SDKBundle::TrackCustomEvent("e", EventParts{"1", "2", "3", "4", "5"});
    EXPECT_TRUE(
        log->Contains(host::LogLevel::Error,
                      " PXSDKBundle/Event Error: More than  4 events count, please use other methods!"));
    EXPECT_EQ(Design(), (std::vector<std::string>{"e:1:2:3:4", "e:1:2:3:4:5"}));
}

TEST_F(AnalyticsTest, TableEventsSendOneEventPerEntryAndOnlyFromTheStore) {
    const EventProperties table{{"k1", "v1"}, {"k2", "v2"}};
    // IsCheckKey is still false here, so the whole table is dropped.
    SDKBundle::TrackCustomEvent("t", table);
    EXPECT_TRUE(Design().empty());
    PXSDKBundleBehaviour::IsCheckKey = true;
    // Clearing the log limits the counts below to the calls made with the gate open.
    log->Clear();
    SDKBundle::TrackCustomEvent("t", table);
    SDKBundle::TrackCustomEvent("empty", EventProperties{});
    SDKBundle::TrackCustomEvent("none", std::nullopt);
    // An empty table sends nothing, as it has no entry to send, whereas a missing table sends the
    // bare name.
    EXPECT_EQ(Design(), (std::vector<std::string>{"t:k1:v1", "t:k2:v2", "none"}));
    // Both entries are sent, but the log mentions only the last one.
    EXPECT_EQ(log->Count(" PXSDKBundle/PXAnalytics: Sending event t:k2:v2 to game analytics"), 1u);
    EXPECT_EQ(log->Count(" PXSDKBundle/PXAnalytics: Sending event t:k1:v1 to game analytics"), 0u);
}

TEST_F(AnalyticsTest, WrappersNameTheirEventsAsTheCatalogueSays) {
    SDKBundle::GameLevelEvent(2, 5);
    SDKBundle::GameProductionEvent(1, 3);
    SDKBundle::OnGameStarted(7);
    SDKBundle::GameSuccess(7, 100);
    SDKBundle::GameFailed(7, 0);
    SDKBundle::LevelTotalEvent();
    // Leaves no trace in either list below. LevelTotalEvent, in turn, reaches the attribution
    // client and not the design events.
    SDKBundle::TrackFirebaseCustomEvent("nothing", "p", "v");
    EXPECT_EQ(Design(), (std::vector<std::string>{"level:2:5", "production:1:3", "GameStarted:7",
                                                  "GameSuccess:7:100", "GameFailed:7:0"}));
    EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"level_Total_Count"}));
}

TEST_F(AnalyticsTest, SocialEventsSentBeforeTheClientIsReadyGoOutInOrderOnceItIs) {
    AnalyticsManager::Initialize(TestSettings(), false);
    // An event with properties waits in storedComplexEvent. The two below, one without a table and
    // one with an empty table, both count as simple and wait in storedEvent.
    SDKBundle::TrackFaceBookCustomEvent("complex", EventProperties{{"p", "1"}});
    SDKBundle::TrackFaceBookCustomEvent("simple1", std::nullopt, std::nullopt);
    SDKBundle::TrackFaceBookCustomEvent("simple2", EventProperties{});
    EXPECT_TRUE(social->Events().empty());
    EXPECT_EQ(FBMgr::Instance().storedEvent.size(), 2u);
    Step(1);  // the client answers its initialisation in the next frame
    std::vector<std::string> kinds;
    for (const auto& e : social->Events())
        kinds.push_back(e["kind"].get<std::string>() +
                        (e.contains("name") ? ":" + e["name"].get<std::string>() : ""));
    // The simple queue is emptied before the complex one, so the event sent first arrives last;
    // order is kept only within the simple queue. All of them follow the client's own start-up
    // calls.
    EXPECT_EQ(kinds, (std::vector<std::string>{"initialize", "autoLogAppEvents", "activateApp",
                                               "event:simple1", "event:simple2", "event:complex"}));
    EXPECT_TRUE(FBMgr::Instance().storedEvent.empty());
    EXPECT_TRUE(FBMgr::Instance().storedComplexEvent.empty());
    EXPECT_TRUE(log->Contains(" PXSDKBundle/[Facebook]: Initializing Facebook"));
    // Each return to the foreground reports an activation.
    AnalyticsManager::OnApplicationResume();
    EXPECT_EQ(social->Events().back()["kind"], "activateApp");
}

TEST_F(AnalyticsTest, AdRevenueIsReportedInCurrencyUnitsOnlyFromTheStore) {
    AnalyticsManager::Initialize(TestSettings(), false);
    StartAds();
    ads->CompleteInitialize();
    Step(4);
    ads->Fill();
    ads->Fill();
    // Both passes show and open a rewarded ad, but only the second, with IsCheckKey set, may
    // report revenue. The eight frames let the reload go out, and the Fill answers it so that the
    // next pass has an ad to show.
    for (bool store : {false, true}) {
        PXSDKBundleBehaviour::IsCheckKey = store;
        AdsHandler::Peek()->ShowRewardAD();
        ads->Open();  // pays 1,500,000 micros
        ads->Close();
        Step(8);
        ads->Fill();
    }
    std::vector<nlohmann::json> revenue;
    for (const auto& e : attribution->Events())
        if (e["kind"] == "adRevenue") revenue.push_back(e);
    ASSERT_EQ(revenue.size(), 1u);
    // The network pays in millionths: 1,500,000 / 1,000,000 = 1.5, which a double holds exactly,
    // so a plain comparison works.
    EXPECT_EQ(revenue[0]["revenue"], 1.5);
    EXPECT_EQ(revenue[0]["currency"], "USD");
    EXPECT_EQ(revenue[0]["network"], "FakeAdapter");
    EXPECT_EQ(revenue[0]["adPlatform"], "Admob");
}

TEST_F(AnalyticsTest, AttributionClientGetsTheKeysAndTheVersionButNoLogDoes) {
    SDKBundleSettings s = TestSettings();
    s.SingularAPIkey = "api_key_abcdef12";
    s.SingularSecretkey = "0123456789abcdef0123456789abcdef";
    s.appVersion = "9.8.7";
    AnalyticsManager::Initialize(s, false);
    EXPECT_TRUE(attribution->IsInitialized());
    bool version = false, init = false;
    // Both flags are assigned rather than accumulated, so the last event of each kind decides. The
    // client's record says only whether the keys were set.
    for (const auto& e : attribution->Events()) {
        if (e["kind"] == "globalProperty") version = e["key"] == "app_version" && e["value"] == "9.8.7";
        if (e["kind"] == "initialize") init = e["apiKeySet"] == true && e["secretSet"] == true;
        // The text searched for is one half of the secret, whose two halves are equal, so a copy
        // cut down to 16 characters is found too.
        EXPECT_EQ(e.dump().find("0123456789abcdef"), std::string::npos);
    }
    EXPECT_TRUE(version);
    EXPECT_TRUE(init);
    for (const auto& r : log->Records()) EXPECT_EQ(r.message.find("0123456789abcdef"), std::string::npos);
}

TEST_F(AnalyticsTest, RatingGoesThroughTheBridge) {
    PXRateMgr::ShowRate();
    PXRateMgr::ShowJumpRate();
    EXPECT_EQ(rating->rates, 1);
    EXPECT_EQ(rating->jumps, 1);
}

TEST(CompareVersionsTest, Table) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Fields compare as numbers, so 1.2 is below 1.10, and a missing field or one that is no
    // number counts as 0. The suffix matters only when the numbers are equal: 1.0-beta2 is below
    // 1.0 and below 1.0-beta10, while 1.1-beta1 is above 1.0.
    for (const Case& c :
         {Case{"1.2.3", "1.2.3", 0}, Case{"1.2", "1.10", -1}, Case{"2.0", "1.99.9", 1},
          Case{"1.0", "1.0.0", 0}, Case{"1.0.1", "1.0", 1}, Case{"1.0-beta2", "1.0", -1},
          Case{"1.0", "1.0-beta2", 1}, Case{"1.0-beta2", "1.0-beta10", -1}, Case{"1.0-beta3", "1.0-beta3", 0},
          Case{"1.x.2", "1.0.2", 0}, Case{"1.1-beta1", "1.0", 1}}) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(Tracking::CompareVersions(c.a, c.b), c.expected);
    }
}

}  // namespace
}  // namespace bundle_test
