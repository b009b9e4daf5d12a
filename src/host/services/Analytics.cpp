// Analytics: the desktop clients and their JSON-lines record.
#include "host/services/Analytics.h"

#include <filesystem>

#include <fmt/format.h>

#include "host/core/Clock.h"
#include "host/core/Log.h"
#include "host/core/Time.h"

namespace host {

using nlohmann::json;

namespace {

// Turns analytics calls into JSON objects and passes each one to the client's own AnalyticsRecord,
// which stamps it, writes it as a line when a file is open, and keeps it in memory. The clients
// differ mainly in the keys they build. Most calls record immediately; the social client's Init
// instead waits for a hook on the Input phase, and ad impressions arrive through handlers added to
// the ad objects. Recording does not depend on initialisation, so events sent before it are kept
// too.
std::string UtcText() {
    const DateTime d = DateTimeFromTicks(Clock::UtcNowTicks());
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", d.year, d.month, d.day, d.hour, d.minute,
                       d.second, d.millisecond);
}

// Each pair becomes a two-element array, not an object member, so order and repeated keys survive:
// a=1 then a=2 gives [["a","1"],["a","2"]].
json Params(const EventParameters& p) {
    json a = json::array();
    for (const auto& [k, v] : p) a.push_back(json::array({k, v}));
    return a;
}

template <class T>
T* ServiceOf() {
    Engine* e = Engine::Current();
    return e ? e->GetService<T>() : nullptr;
}

}  // namespace

// ---- record ----

AnalyticsRecord::AnalyticsRecord(const std::string& dataDir, const std::string& fileName) {
    // Leaves m_file null, which is the state Add tests before writing.
    if (dataDir.empty()) return;
    std::error_code ec;
    // The error_code overload reports failure without throwing; a directory that could not be made
    // shows up as a file that does not open.
    std::filesystem::create_directories(dataDir, ec);
    m_path = (std::filesystem::path(dataDir) / fileName).string();
    m_file = std::make_unique<RotatingFile>(m_path);
    if (!m_file->IsOpen()) m_file.reset();
    if (!m_file)
        Log::Warning(fmt::format("analytics: cannot write {}; events are kept in memory only", m_path));
}

AnalyticsRecord::~AnalyticsRecord() = default;

// The event must be a JSON object, since the stamps are set by key; an event's own "seq", "time"
// or "frame" would be overwritten.
void AnalyticsRecord::Add(json event) {
    // The counter covers the record's whole life and ignores trimming, so the numbers in memory
    // may start well above 1.
    event["seq"] = ++m_added;
    event["time"] = UtcText();
    event["frame"] = Time::FrameCount();
    if (m_file) {
        // Serialise before the move below empties the event. Without an indent argument dump()
        // emits a single line and escapes newlines inside strings, which keeps one object per
        // line.
        m_file->Write(event.dump() + "\n");
    }
    // Trimming in blocks avoids shifting the vector on every add. With 1000 events held, the first
    // 500 go and the push leaves 501; the next trim comes 500 adds later.
    if (m_events.size() >= 2 * kKeptEvents)
        m_events.erase(m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(kKeptEvents));
    m_events.push_back(std::move(event));
}

// The returned text goes into the record as the "status" value, so changing it changes the file's
// contents.
const char* ProgressionStatusName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators. Having no default label lets compilers warn
    // when a new enumerator lacks a case.
    return "?";
}

const char* AnalyticsAdActionName(AnalyticsAdAction a) {
    switch (a) {
        case AnalyticsAdAction::Clicked:
            return "Clicked";
        case AnalyticsAdAction::Show:
            return "Show";
        case AnalyticsAdAction::FailedShow:
            return "FailedShow";
        case AnalyticsAdAction::RewardReceived:
            return "RewardReceived";
        case AnalyticsAdAction::Request:
            return "Request";
        case AnalyticsAdAction::Loaded:
            return "Loaded";
    }
    return "?";
}

const char* AnalyticsAdTypeName(AnalyticsAdType t) {
    switch (t) {
        case AnalyticsAdType::Video:
            return "Video";
        case AnalyticsAdType::RewardedVideo:
            return "RewardedVideo";
        case AnalyticsAdType::Playable:
            return "Playable";
        case AnalyticsAdType::Interstitial:
            return "Interstitial";
        case AnalyticsAdType::OfferWall:
            return "OfferWall";
        case AnalyticsAdType::Banner:
            return "Banner";
    }
    return "?";
}

// Looks the service up by its interface type, so callers need not know the desktop class; the
// result is null when no engine is current.
GameAnalyticsClient* GameAnalyticsClient::Current() {
    return ServiceOf<GameAnalyticsClient>();
}
AttributionClient* AttributionClient::Current() {
    return ServiceOf<AttributionClient>();
}
SocialAppEventsClient* SocialAppEventsClient::Current() {
    return ServiceOf<SocialAppEventsClient>();
}

// ---- game analytics ----

DesktopGameAnalytics::DesktopGameAnalytics(const std::string& dataDir)
    : m_record(dataDir, "game-analytics.jsonl") {}
DesktopGameAnalytics::~DesktopGameAnalytics() = default;

// Takes effect before returning, unlike the social client's Init. A repeated call simply adds
// another record.
void DesktopGameAnalytics::Initialize(const std::string& gameKey, const std::string& secretKey) {
    m_initialized = true;
    m_record.Add(
        {{"kind", "initialize"}, {"gameKeySet", !gameKey.empty()}, {"secretKeySet", !secretKey.empty()}});
    Log::Debug("game analytics: initialised");
}

void DesktopGameAnalytics::AddDesignEvent(const std::string& eventId) {
    m_record.Add({{"kind", "design"}, {"id", eventId}});
}

// JSON has no NaN or infinity, so such a value is written to the file as null while the copy in
// memory keeps the double.
void DesktopGameAnalytics::AddDesignEvent(const std::string& eventId, double value) {
    m_record.Add({{"kind", "design"}, {"id", eventId}, {"value", value}});
}

void DesktopGameAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                               std::optional<int> score) {
    json e{
        {"kind", "progression"}, {"status", ProgressionStatusName(status)}, {"progression01", progression01}};
    // Tests presence, not value: a score of 0 is recorded, and a missing score leaves the key out
    // altogether.
    if (score) e["score"] = *score;
    m_record.Add(std::move(e));
}

void DesktopGameAnalytics::AddAdEvent(AnalyticsAdAction action, AnalyticsAdType type,
                                      const std::string& sdkName, const std::string& placement) {
    m_record.Add({{"kind", "ad"},
                  {"action", AnalyticsAdActionName(action)},
                  {"type", AnalyticsAdTypeName(type)},
                  {"sdk", sdkName},
                  {"placement", placement}});
}

void DesktopGameAnalytics::SubscribeAdImpressions(const std::string& unitId, FullScreenAd& ad) {
    // The handler stays with the ad, which may outlive this client. Destroying the client releases
    // m_alive, and the weak pointer then expires.
    std::weak_ptr<int> alive = m_alive;
    // Taken as text now, so the handler needs no reference back to the ad.
    const std::string format = AdFormatName(ad.format());
    ad.OnAdPaid.Add([this, alive, unitId, format](const AdValue& v) {
        // Must come before any use of m_record, because `this` dangles once the client is gone.
        if (alive.expired()) return;
        m_record.Add({{"kind", "impression"},
                      {"format", format},
                      {"unit", unitId},
                      {"valueMicros", v.valueMicros},
                      {"currency", v.currencyCode}});
    });
}

// Uses the same lifetime guard as the full-screen overload, with the format fixed to "banner".
void DesktopGameAnalytics::SubscribeAdImpressions(const std::string& unitId, BannerView& banner) {
    std::weak_ptr<int> alive = m_alive;
    banner.OnAdPaid.Add([this, alive, unitId](const AdValue& v) {
        if (alive.expired()) return;
        m_record.Add({{"kind", "impression"},
                      {"format", "banner"},
                      {"unit", unitId},
                      {"valueMicros", v.valueMicros},
                      {"currency", v.currencyCode}});
    });
}

// ---- attribution ----

DesktopAttribution::DesktopAttribution(const std::string& dataDir) : m_record(dataDir, "attribution.jsonl") {}

void DesktopAttribution::Initialize(const AttributionConfig& config) {
    m_initialized = true;
    m_record.Add({{"kind", "initialize"},
                  {"apiKeySet", !config.apiKey.empty()},
                  {"secretSet", !config.secret.empty()},
                  {"facebookAppIdSet", !config.facebookAppId.empty()}});
    Log::Debug("attribution: initialised");
}

// A linear search keeps each key once. Setting a=1 returns true; setting a=2 without override then
// returns false, keeps 1 and records nothing. Later events do not repeat the globals, which appear
// only as their own "globalProperty" entries.
bool DesktopAttribution::SetGlobalProperty(const std::string& key, const std::string& value,
                                           bool overrideExisting) {
    for (auto& [k, v] : m_globals)
        if (k == key) {
            if (!overrideExisting) return false;
            v = value;
            m_record.Add({{"kind", "globalProperty"}, {"key", key}, {"value", value}});
            return true;
        }
    m_globals.emplace_back(key, value);
    m_record.Add({{"kind", "globalProperty"}, {"key", key}, {"value", value}});
    return true;
}

void DesktopAttribution::Event(const std::string& name) {
    m_record.Add({{"kind", "event"}, {"name", name}});
}

// An empty list still produces "attributes": [], whereas the overload without attributes omits the
// key.
void DesktopAttribution::Event(const std::string& name, const EventParameters& attributes) {
    m_record.Add({{"kind", "event"}, {"name", name}, {"attributes", Params(attributes)}});
}

// Revenue is a plain double in currency units here, while impression events carry micros.
void DesktopAttribution::AdRevenue(const AdRevenueRecord& r) {
    m_record.Add({{"kind", "adRevenue"},
                  {"adPlatform", r.adPlatform},
                  {"currency", r.currency},
                  {"revenue", r.revenue},
                  {"network", r.networkName}});
}

// ---- social app events ----

DesktopSocialAppEvents::DesktopSocialAppEvents(Engine& engine, const std::string& dataDir)
    : m_engine(engine), m_record(dataDir, "social-app-events.jsonl") {
    // This hook is what drives the queue; without it the completion posted by Init would not run.
    m_hook = engine.AddPhaseHook(FramePhase::Input, [this] { m_deferred.Run(Time::UnscaledTime()); });
}

DesktopSocialAppEvents::~DesktopSocialAppEvents() {
    // The hook captures `this`, so it has to go before the members it uses are destroyed.
    m_engine.RemoveHook(m_hook);
}

void DesktopSocialAppEvents::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    // A zero delay means the next Run, so the completion is not called from inside Init and
    // IsInitialized() stays false until then. The second callback is ignored.
    m_deferred.After(Time::UnscaledTime(), 0, [this, onInitComplete] {
        // Set before the callback, which may ask IsInitialized().
        m_initialized = true;
        m_record.Add({{"kind", "initialize"}});
        if (onInitComplete) onInitComplete();
    });
}

void DesktopSocialAppEvents::ActivateApp() {
    m_record.Add({{"kind", "activateApp"}});
}

void DesktopSocialAppEvents::SetAutoLogAppEventsEnabled(bool enabled) {
    m_record.Add({{"kind", "autoLogAppEvents"}, {"enabled", enabled}});
}

void DesktopSocialAppEvents::SetAdvertiserTrackingEnabled(bool enabled) {
    m_record.Add({{"kind", "advertiserTracking"}, {"enabled", enabled}});
}

void DesktopSocialAppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                         const EventParameters& parameters) {
    json e{{"kind", "event"}, {"name", name}, {"parameters", Params(parameters)}};
    // The float widens to double, so 0.1f appears in the file as 0.10000000149011612.
    if (valueToSum) e["valueToSum"] = *valueToSum;
    m_record.Add(std::move(e));
}

}  // namespace host
