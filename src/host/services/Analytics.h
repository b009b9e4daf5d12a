// Analytics clients: game analytics (design, progression and ad events),
// attribution (named events and ad revenue) and social app events (named
// events and app activation).
//
// The desktop clients send nothing anywhere: each appends one JSON object a
// line to its own file in the data directory ("game-analytics.jsonl",
// "attribution.jsonl", "social-app-events.jsonl") and keeps the newest
// events in memory (Events(), at most AnalyticsRecord::kKeptEvents, so a
// long session does not grow) for tests. Built with an empty directory they
// keep the memory record only, which is what tests use.
//
// Keys and secrets handed to Initialize are never written or logged; the
// record only says whether one was given.
// Ownership: engine services. Threading: main thread only.
#pragma once

#include <memory>

#include "host/core/RotatingFile.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/Engine.h"
#include "host/services/AdNetwork.h"
#include "host/services/DeferredCalls.h"

namespace host {

using EventParameters = std::vector<std::pair<std::string, std::string>>;

// Events in memory and, with a directory, appended to a JSON-lines file
// (capped in size and rotated, see RotatingFile).
class AnalyticsRecord {
public:
    AnalyticsRecord(const std::string& dataDir, const std::string& fileName);
    ~AnalyticsRecord();
    AnalyticsRecord(const AnalyticsRecord&) = delete;
    AnalyticsRecord& operator=(const AnalyticsRecord&) = delete;

    // The newest events kept in memory: between kKeptEvents and twice that
    // once that many were added (the oldest half goes at once).
    static constexpr size_t kKeptEvents = 500;

    // Adds "seq" (from 1) and "time" (UTC, from the game's clock) and keeps it.
    void Add(nlohmann::json event);
    // The newest events, oldest first.
    const std::vector<nlohmann::json>& Events() const { return m_events; }
    // The file, or empty when memory only.
    const std::string& path() const { return m_path; }

private:
    std::vector<nlohmann::json> m_events;
    uint64_t m_added = 0;
    std::string m_path;
    std::unique_ptr<RotatingFile> m_file;
};

enum class ProgressionStatus { Start, Complete, Fail };
enum class AnalyticsAdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AnalyticsAdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
const char* ProgressionStatusName(ProgressionStatus s);
const char* AnalyticsAdActionName(AnalyticsAdAction a);
const char* AnalyticsAdTypeName(AnalyticsAdType t);

class GameAnalyticsClient {
public:
    virtual ~GameAnalyticsClient() = default;
    static GameAnalyticsClient* Current();

    virtual void Initialize(const std::string& gameKey, const std::string& secretKey) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void AddDesignEvent(const std::string& eventId) = 0;
    virtual void AddDesignEvent(const std::string& eventId, double value) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                     std::optional<int> score = std::nullopt) = 0;
    virtual void AddAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                            const std::string& placement) = 0;
    // Records an impression for every paid event of the ad from now on.
    virtual void SubscribeAdImpressions(const std::string& unitId, FullScreenAd& ad) = 0;
    virtual void SubscribeAdImpressions(const std::string& unitId, BannerView& banner) = 0;
};

struct AttributionConfig {
    std::string apiKey;
    std::string secret;
    std::string facebookAppId;
};

struct AdRevenueRecord {
    std::string adPlatform;
    std::string currency;
    double revenue = 0;  // currency units
    std::string networkName;
};

class AttributionClient {
public:
    virtual ~AttributionClient() = default;
    static AttributionClient* Current();

    virtual void Initialize(const AttributionConfig& config) = 0;
    virtual bool IsInitialized() const = 0;
    // False when the key is set and overrideExisting is false.
    virtual bool SetGlobalProperty(const std::string& key, const std::string& value,
                                   bool overrideExisting) = 0;
    virtual void Event(const std::string& name) = 0;
    virtual void Event(const std::string& name, const EventParameters& attributes) = 0;
    virtual void AdRevenue(const AdRevenueRecord& revenue) = 0;
};

class SocialAppEventsClient {
public:
    virtual ~SocialAppEventsClient() = default;
    static SocialAppEventsClient* Current();

    // onInitComplete runs later on the main thread; onHideGame(shown) when the
    // client covers or uncovers the game (never on the desktop).
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const EventParameters& parameters) = 0;
};

class DesktopGameAnalytics final : public GameAnalyticsClient {
public:
    explicit DesktopGameAnalytics(const std::string& dataDir);
    ~DesktopGameAnalytics() override;
    void Initialize(const std::string& gameKey, const std::string& secretKey) override;
    bool IsInitialized() const override { return m_initialized; }
    void AddDesignEvent(const std::string& eventId) override;
    void AddDesignEvent(const std::string& eventId, double value) override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             std::optional<int> score) override;
    void AddAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                    const std::string& placement) override;
    void SubscribeAdImpressions(const std::string& unitId, FullScreenAd& ad) override;
    void SubscribeAdImpressions(const std::string& unitId, BannerView& banner) override;
    const std::vector<nlohmann::json>& Events() const { return m_record.Events(); }
    const AnalyticsRecord& record() const { return m_record; }

private:
    AnalyticsRecord m_record;
    bool m_initialized = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // lets ads outlive the client
};

class DesktopAttribution final : public AttributionClient {
public:
    explicit DesktopAttribution(const std::string& dataDir);
    void Initialize(const AttributionConfig& config) override;
    bool IsInitialized() const override { return m_initialized; }
    bool SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting) override;
    void Event(const std::string& name) override;
    void Event(const std::string& name, const EventParameters& attributes) override;
    void AdRevenue(const AdRevenueRecord& revenue) override;
    const std::vector<nlohmann::json>& Events() const { return m_record.Events(); }
    const AnalyticsRecord& record() const { return m_record; }

private:
    AnalyticsRecord m_record;
    EventParameters m_globals;
    bool m_initialized = false;
};

class DesktopSocialAppEvents final : public SocialAppEventsClient {
public:
    DesktopSocialAppEvents(Engine& engine, const std::string& dataDir);
    ~DesktopSocialAppEvents() override;
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
    bool IsInitialized() const override { return m_initialized; }
    void ActivateApp() override;
    void SetAutoLogAppEventsEnabled(bool enabled) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const EventParameters& parameters) override;
    const std::vector<nlohmann::json>& Events() const { return m_record.Events(); }
    const AnalyticsRecord& record() const { return m_record; }

private:
    Engine& m_engine;
    Engine::HookId m_hook = 0;
    DeferredCalls m_deferred;
    AnalyticsRecord m_record;
    bool m_initialized = false;
};

}  // namespace host
