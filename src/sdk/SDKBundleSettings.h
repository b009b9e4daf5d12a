// SDKBundleSettings: the bundle's settings asset and where its secrets come from.
//
// The asset is "SDKBundle/Settings" (assets/SDKBundle/Settings.json): one
// JSON object whose keys are the field names below; a key that is missing
// keeps its default. Service credentials are build configuration and are
// secrets: the shipped asset leaves them empty and a player's build supplies
// them in the user settings file (<config dir>/settings.json, section
// "sdkBundle") or in the environment, which wins:
//
//   field                         environment variable
//   gameAnalyticsAndroidGameKey   MERGEDIG_GAME_ANALYTICS_GAME_KEY
//   gameAnalyticsAndroidSecretKey MERGEDIG_GAME_ANALYTICS_SECRET_KEY
//   gameAnalyticsIosGameKey       MERGEDIG_GAME_ANALYTICS_IOS_GAME_KEY
//   gameAnalyticsIosSecretKey     MERGEDIG_GAME_ANALYTICS_IOS_SECRET_KEY
//   clientToken                   MERGEDIG_SOCIAL_CLIENT_TOKEN
//   maxSDKKey                     MERGEDIG_MEDIATION_KEY
//   SingularAPIkey                MERGEDIG_ATTRIBUTION_KEY
//   SingularSecretkey             MERGEDIG_ATTRIBUTION_SECRET
//
// Only these secret fields may come from the user file or the environment.
// Secrets are never logged or written anywhere; problems name the key only.
// Unknown keys and values of the wrong kind are reported ("Settings.json:
// interstitialIntervalTime: expected a number") and the default is kept.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BannerColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const BannerColor&) const = default;
};

struct SDKBundleSettings {
    static constexpr const char* SETTING_RESOURCES_PATH = "SDKBundle/Settings";

    bool enableFPS = false;
    std::string gameAnalyticsAndroidGameKey;
    std::string gameAnalyticsAndroidSecretKey;
    std::string gameAnalyticsIosGameKey;
    std::string gameAnalyticsIosSecretKey;
    std::string facebookAppId;
    std::string clientToken;
    bool enableOpenIntervalTime = true;
    float firstOpenInterstitialIntervalTime = 180;
    float OpenInterstitialIntervalTime = 60;
    float interstitialIntervalTime = 10;
    std::string maxSDKKey;
    bool enableMaxAdReview = false;
    bool enableDevMode = false;
    bool enableBanner = false;
    bool enableIOSBanner = false;
    std::string androidAdmobAppID;
    std::string androidRewardAdUnitID;
    std::string androidInterstitialAdUnitID;
    std::string androidBannerAdUnitID;
    std::string iOSAdmobAppID;
    std::string iOSRewardAdUnitID;
    std::string iOSInterstitialAdUnitID;
    std::string iOSBannerAdUnitID;
    BannerColor bannerBGColor;
    std::string SingularAPIkey;
    std::string SingularSecretkey;
    std::optional<std::string> EditorIdfa;
    // The game's version as the attribution client is told it (build configuration).
    std::string appVersion;

    // Problems met while reading, for the log.
    std::vector<std::string> problems;

    // Applies a JSON object from the asset; where names it in problems. False
    // when the text is not a JSON object at all.
    bool ApplyAsset(std::string_view text, const std::string& where);
    // Applies the "sdkBundle" section of the user settings file (secrets only).
    void ApplyUserSettings(std::string_view text, const std::string& where);
    // Applies the environment variables listed above.
    using EnvLookup = std::function<const char*(const char*)>;
    void ApplyEnvironment(const EnvLookup& env = nullptr);

    // Reads the asset from the assets folder, then the user file, then the
    // environment, and logs every problem met. nullopt when the asset is
    // missing or not a JSON object.
    static std::optional<SDKBundleSettings> Load(const EnvLookup& env = nullptr);

    // Names of the secret fields, for checks and docs.
    static const std::vector<std::string>& SecretFields();
};

// The second settings record of the bundle; nothing reads it.
struct VideoSetting {
    bool ShowVideo = true;
};
