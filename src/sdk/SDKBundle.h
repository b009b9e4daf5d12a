// SDKBundle: the bundle's settings accessors and the game-facing analytics wrappers.
//
// SDKSettings() is the settings asset ("SDKBundle/Settings"), loaded on first
// use and kept for the run; null when there is none. The accessors read it
// (defaults when it is missing). The Track* wrappers forward to the
// analytics facade (AnalyticsManager). Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/EventProperties.h"
#include "sdk/SDKBundleSettings.h"

class SDKBundle {
public:
    static constexpr int32_t maxEventCount = 4;

    // The settings, loaded on first use; nullptr when the asset is missing or broken.
    static const SDKBundleSettings* SDKSettings();
    // Uses these settings instead of the asset (a build that embeds them, tests).
    static void UseSettings(std::optional<SDKBundleSettings> settings);
    // Forgets the loaded settings; the next use reads the asset again.
    static void ResetSettings();

    static std::string GetExportName() { return "SDKBundle_Lite_v1.5.1"; }
    static float GetInterIntervalTime();
    static bool IsEnableOpenIntervalTime();
    static float GetFirstOpenInterIntervalTime();
    static float GetOpenInterIntervalTime();
    static std::string GetRewardUnitID();
    static std::string GetInterUnitID();
    static std::string GetBannerUnitID();
    static BannerColor GetBannerBGColor();
    static bool IsEnableAndroidBannerAd();
    static bool IsEnableIOSBannerAd();
    static bool IsEnableDevMode();
    static bool IsEnableAdReview() { return false; }
    static std::string GetSDKKey();
    static std::string GetFacebookID();
    static std::string GetSingularAPIKey();
    static std::string GetSingularSecretkey();

    // Design events.
    static void TrackCustomEvent(const std::string& name, const std::optional<EventProperties>& properties);
    // More than maxEventCount parts logs an error; the event goes out anyway.
    static void TrackCustomEvent(const std::string& name, const EventParts& parts);
    // Social app events.
    static void TrackFaceBookCustomEvent(const std::string& name, const EventProperties& properties);
    static void TrackFaceBookCustomEvent(const std::string& name, const std::optional<std::string>& parameter,
                                         const std::optional<std::string>& value);
    // An empty hook: sends nothing.
    static void TrackFirebaseCustomEvent(const std::string& name, const std::optional<std::string>& parameter,
                                         const std::optional<std::string>& value);
    // Attribution events.
    static void TrackSingularCustomEvent(const std::string& name,
                                         const std::optional<EventProperties>& properties);

    static void LevelTotalEvent();
    static void GameLevelEvent(int32_t worldID, int32_t level);
    static void GameProductionEvent(int32_t worldID, int32_t index);
    static void OnGameStarted(int32_t level);
    static void GameSuccess(int32_t level, int32_t score);
    static void GameFailed(int32_t level, int32_t score);
};
