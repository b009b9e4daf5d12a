// AnalyticsManager, FBMgr, SingularMgr: the bundle's analytics facade and the
// owners of the social app-events and attribution clients.
//
// The clients are the engine's services (host/services/Analytics.h). Whether
// an event reaches the game analytics service depends on the install-source
// flag (PXSDKBundleBehaviour::IsCheckKey) as each operation says; the list
// form of TrackCustomEvent never looks at it. Social events sent before the
// social client has answered its initialisation wait in two queues and go
// out, simple ones first, once it has. Nothing here reports failure to the
// caller; a missing client drops the event.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/services/AdNetwork.h"
#include "host/services/Analytics.h"
#include "sdk/EventProperties.h"
#include "sdk/SDKBundleSettings.h"
#include "sdk/Singleton.h"

class FBMgr : public Singleton<FBMgr> {
public:
    bool isInit = false;
    std::vector<std::string> storedEvent;
    std::vector<std::pair<std::string, EventProperties>> storedComplexEvent;

    void Init();
    // A named app event with an optional table; queued until the client is ready.
    void TrackEvent(const std::string& name, const std::optional<EventProperties>& properties);
    // One-entry table when both parameter and value are given, else none.
    void Log_Event(const std::string& name, const std::optional<std::string>& parameter,
                   const std::optional<std::string>& value);
    void SetAdvertiserTracking(bool enabled);
    bool ClientReady() const;

private:
    void OnInitComplete();
    void OnHideUnity(bool shown);
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

class SingularMgr : public Singleton<SingularMgr> {
public:
    // The global property key that carries the game's version.
    static constexpr const char* AppVersionKey = "app_version";
    ~SingularMgr();
    void Init();
    void TrackEvent(const std::string& name, const std::optional<EventProperties>& properties);

private:
    void OnInterPaid(const host::AdValue& value, std::shared_ptr<host::InterstitialAd> ad);
    void OnRVPaid(const host::AdValue& value, std::shared_ptr<host::RewardedAd> ad);
    void OnBannerPaid(const host::AdValue& value, std::shared_ptr<host::BannerView> banner);
    void Subscribe(bool add);
    bool m_subscribed = false;
};

class AnalyticsManager {
public:
    static constexpr const char* TAG = "PXAnalytics";

    static const SDKBundleSettings* Settings() { return s_settings ? &*s_settings : nullptr; }
    static bool waitSetFBTrack() { return s_waitSetFBTrack; }

    static void Initialize(const SDKBundleSettings& settings, bool consent);
    static void InstantiateGameAnalytics();
    static void OnApplicationResume();
    static void InitFBAdvertiserTracking(bool isATTCallback);

    static void TrackGameStarted(int32_t level);
    static void TrackGameFinished(bool levelComplete, int32_t level, int32_t score);
    // Only while installed from the store: "name" without a table, one
    // "name:key:value" design event per entry with one.
    static void TrackCustomEvent(const std::string& name, const std::optional<EventProperties>& properties);
    // "name:part1:part2..." as one design event, whatever the install source.
    static void TrackCustomEvent(const std::string& name, const EventParts& parts);
    static void TrackFaceBookCustomEvent(const std::string& name, const EventProperties& properties);
    static void TrackFaceBookCustomEvent(const std::string& name, const std::optional<std::string>& parameter,
                                         const std::optional<std::string>& value);
    static void TrackFireBaseCustomEvent(const std::string& name, const std::optional<std::string>& parameter,
                                         const std::optional<std::string>& value) {}
    static void TrackSingularCustomEvent(const std::string& name,
                                         const std::optional<EventProperties>& properties);

    // Ad revenue of one paid event: micros / 1,000,000 in the value's currency.
    static void ReportAdRevenue(const host::AdValue& value, const host::AdResponseInfo& info);
    static constexpr const char* AdPlatformName = "Admob";

    // The end of a run: settings forgotten, FBMgr and SingularMgr released.
    static void Reset();

private:
    static inline std::optional<SDKBundleSettings> s_settings;
    static inline bool s_waitSetFBTrack = false;
};

// Converts a table to what the clients take.
host::EventParameters ToParameters(const EventProperties& properties);
