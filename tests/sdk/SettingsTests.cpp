// The settings asset, the user settings file and the environment.
#include <gtest/gtest.h>

#include <map>

#include "common/ScratchDir.h"
#include "host/assets/Paths.h"
#include "host/core/Log.h"
#include "sdk/SDKBundle.h"
#include "sdk/SDKBundleSettings.h"

namespace {

// Follows settings through the layers that fill them: built-in defaults, the asset, the user's
// file and the environment. Each layer overwrites only what it validly provides, and a bad value
// is noted in problems while the earlier value stays. The user's file may set service keys only,
// and a variable that is not empty beats that file. The layers are first applied one at a time to
// a settings object, then together through Load.
TEST(SDKBundleSettingsTest, DefaultsAreTheDocumentedOnes) {
    const SDKBundleSettings s;
    EXPECT_FALSE(s.enableFPS);
    EXPECT_TRUE(s.enableOpenIntervalTime);
    EXPECT_EQ(s.firstOpenInterstitialIntervalTime, 180.0f);
    EXPECT_EQ(s.OpenInterstitialIntervalTime, 60.0f);
    EXPECT_EQ(s.interstitialIntervalTime, 10.0f);
    EXPECT_EQ(s.bannerBGColor, (BannerColor{1, 1, 1, 1}));
    EXPECT_FALSE(s.EditorIdfa.has_value());
    // Every secret starts empty and is one the user settings file may set.
    const std::map<std::string, std::string SDKBundleSettings::*> secrets{
        {"gameAnalyticsAndroidGameKey", &SDKBundleSettings::gameAnalyticsAndroidGameKey},
        {"gameAnalyticsAndroidSecretKey", &SDKBundleSettings::gameAnalyticsAndroidSecretKey},
        {"gameAnalyticsIosGameKey", &SDKBundleSettings::gameAnalyticsIosGameKey},
        {"gameAnalyticsIosSecretKey", &SDKBundleSettings::gameAnalyticsIosSecretKey},
        {"clientToken", &SDKBundleSettings::clientToken},
        {"maxSDKKey", &SDKBundleSettings::maxSDKKey},
        {"SingularAPIkey", &SDKBundleSettings::SingularAPIkey},
        {"SingularSecretkey", &SDKBundleSettings::SingularSecretkey},
    };
    // Equal sizes, together with the lookup of each name below, keep the two lists the same. A new
    // secret has to be added to the map above as well.
    EXPECT_EQ(SDKBundleSettings::SecretFields().size(), secrets.size());
    for (const std::string& secret : SDKBundleSettings::SecretFields()) {
        SCOPED_TRACE(secret);
        auto it = secrets.find(secret);
        ASSERT_NE(it, secrets.end()) << "a secret this test does not know";
        EXPECT_TRUE((s.*(it->second)).empty());
        // A fresh object for each secret, so that a problem or value from one name cannot hide
        // behind another.
        SDKBundleSettings user;
        user.ApplyUserSettings(R"({"sdkBundle": {")" + secret + R"(": "k"}})", "settings.json");
        EXPECT_TRUE(user.problems.empty());
        EXPECT_EQ(user.*(it->second), "k");
    }
    EXPECT_EQ(SDKBundle::GetExportName(), "SDKBundle_Lite_v1.5.1");
    EXPECT_FALSE(SDKBundle::IsEnableAdReview());
}

TEST(SDKBundleSettingsTest, AssetValuesApplyAndBadOnesAreReportedKeepingTheDefault) {
    SDKBundleSettings s;
    // Bad values do not make the call fail: it returns true and reports them in problems. A key
    // that begins with "//" is taken as a comment and is not reported.
    ASSERT_TRUE(s.ApplyAsset(R"({
        "// ": "comment",
        "interstitialIntervalTime": 12.5,
        "enableFPS": "yes",
        "bannerBGColor": [0, 0.5, 1],
        "androidRewardAdUnitID": "r",
        "speed": 3,
        "OpenInterstitialIntervalTime": -4
    })",
                             "Settings.json"));
    EXPECT_EQ(s.interstitialIntervalTime, 12.5f);
    // A colour of three numbers is accepted and gets an alpha of 1.
    EXPECT_EQ(s.bannerBGColor, (BannerColor{0, 0.5f, 1, 1}));
    EXPECT_EQ(s.androidRewardAdUnitID, "r");
    EXPECT_FALSE(s.enableFPS);
    EXPECT_EQ(s.OpenInterstitialIntervalTime, 60.0f);
    // Problems come in the order of the sorted keys, not in the order of the text, and capitals
    // sort before small letters.
    EXPECT_EQ(
        s.problems,
        (std::vector<std::string>{
            "Settings.json: OpenInterstitialIntervalTime: expected a number of seconds from 0",
            "Settings.json: enableFPS: expected true or false", "Settings.json: speed: unknown setting"}));
    SDKBundleSettings broken;
    // Text that cannot be parsed is the case that returns false, unlike a single bad value.
    EXPECT_FALSE(broken.ApplyAsset("{\"enableFPS\": tru", "Settings.json"));
    ASSERT_EQ(broken.problems.size(), 1u);
    // Only the start is compared, because the rest is the JSON parser's own wording.
    EXPECT_EQ(broken.problems[0].rfind("Settings.json: not valid JSON: ", 0), 0u) << broken.problems[0];

    // A number beyond a double costs that one value, in the asset and in the user's file alike.
    SDKBundleSettings overflow;
    // A double ends near 1.8e308, so 1e999 cannot be stored. The rest of the asset must still
    // apply, as the unit id shows.
    EXPECT_TRUE(overflow.ApplyAsset(R"({"interstitialIntervalTime": 1e999, "androidRewardAdUnitID": "r"})",
                                    "Settings.json"));
    EXPECT_EQ(overflow.androidRewardAdUnitID, "r");
    EXPECT_EQ(overflow.interstitialIntervalTime, SDKBundleSettings{}.interstitialIntervalTime);
    // The size is asserted first because reading element 0 of an empty vector is undefined.
    ASSERT_FALSE(overflow.problems.empty());
    EXPECT_EQ(
        overflow.problems[0],
        "Settings.json: /interstitialIntervalTime: the number 1e999 is out of range; the value is left out");
    SDKBundleSettings user;
    // The path in the message starts at the top of the user's file, so it includes the sdkBundle
    // section.
    user.ApplyUserSettings(R"({"sdkBundle": {"maxSDKKey": "k", "SingularSecretkey": -1e999}})",
                           "settings.json");
    EXPECT_EQ(user.maxSDKKey, "k");
    ASSERT_FALSE(user.problems.empty());
    EXPECT_EQ(
        user.problems[0],
        "settings.json: /sdkBundle/SingularSecretkey: the number -1e999 is out of range; the value is left "
        "out");
}

TEST(SDKBundleSettingsTest, SecretsComeFromTheUserFileAndTheEnvironmentWins) {
    SDKBundleSettings s;
    // "other" lies outside the sdkBundle section and is passed over without a problem. Inside it,
    // a known setting that is no service key and an unknown name are each reported, which makes
    // the two problems below.
    s.ApplyUserSettings(
        R"({"other": 1, "sdkBundle": {"maxSDKKey": "file-key", "SingularSecretkey": "file-secret",
                          "interstitialIntervalTime": 1, "nope": ""}})",
        "settings.json");
    EXPECT_EQ(s.maxSDKKey, "file-key");
    // The file asked for 1, but an interval cannot be set there, so the default of 10 remains.
    EXPECT_EQ(s.interstitialIntervalTime, 10.0f);
    ASSERT_EQ(s.problems.size(), 2u);
    EXPECT_NE(s.problems[0].find("interstitialIntervalTime: only the service keys may be set here"),
              std::string::npos);
    EXPECT_NE(s.problems[1].find("sdkBundle/nope: unknown setting"), std::string::npos);
    const std::map<std::string, std::string> env{{"MERGEDIG_ATTRIBUTION_SECRET", "env-secret"},
                                                 {"MERGEDIG_MEDIATION_KEY", ""}};
    // The lookup is passed in, so the test does not depend on the real environment. Null means the
    // variable is not set, and the returned text stays valid because env outlives the call.
    s.ApplyEnvironment([&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(s.SingularSecretkey, "env-secret");
    EXPECT_EQ(s.maxSDKKey, "file-key");  // an empty variable changes nothing
    // Both secrets from the file begin with "file-", so this shows that no problem message quotes
    // a secret's value.
    for (const std::string& p : s.problems) EXPECT_EQ(p.find("file-"), std::string::npos);
}

TEST(SDKBundleSettingsTest, LoadReadsTheShippedAssetAndTheUserFile) {
    testing_support::ScratchDir config;
    config.Write("settings.json", R"({"sdkBundle": {"SingularAPIkey": "user-key"}})");
    // The paths are process-wide, so the old ones are kept and put back at the end.
    const auto oldRoot = host::Paths::AssetRoot();
    const auto oldData = host::Paths::Data();
    host::Paths::SetAssetRoot(MERGEDIG_ASSETS_DIR);
    host::Paths::SetData({config.path(), config.path(), config.path()});
    host::ScopedLogCapture log;
    // A lookup that finds nothing keeps variables of the machine running the test out of the
    // result.
    std::optional<SDKBundleSettings> s =
        SDKBundleSettings::Load([](const char*) -> const char* { return nullptr; });
    ASSERT_TRUE(s.has_value());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(s->problems.empty()) << s->problems.front();
    EXPECT_EQ(s->firstOpenInterstitialIntervalTime, 180.0f);
    EXPECT_EQ(s->androidInterstitialAdUnitID, "desktop-interstitial");
    EXPECT_EQ(s->SingularAPIkey, "user-key");
    EXPECT_TRUE(s->maxSDKKey.empty());
    // The scratch directory holds the user's file but no settings asset. Load then gives no
    // settings at all instead of falling back to the defaults.
    host::Paths::SetAssetRoot(config.path());
    EXPECT_FALSE(SDKBundleSettings::Load().has_value());
    host::Paths::SetAssetRoot(oldRoot);
    host::Paths::SetData(oldData);
}

}  // namespace
