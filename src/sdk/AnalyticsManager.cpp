// AnalyticsManager, FBMgr, SingularMgr: events to the three analytics clients.
#include "sdk/AnalyticsManager.h"

#include "framework/core/StringFormat.h"
#include "host/core/Time.h"
#include "sdk/AdsHandler.h"
#include "sdk/PXLog.h"
#include "sdk/PXSDKBundleBehaviour.h"
#include "sdk/Singleton.h"
#include "sdk/Tracking.h"

namespace {

const char* const kGameAnalyticsName = "game analytics";

// The three lookups below ask for the current client on every call and hold no pointer, so a
// client that appears or goes away later is noticed. The result can be null, and callers test it
// before use.
host::GameAnalyticsClient* GameAnalytics() {
    return host::GameAnalyticsClient::Current();
}
host::SocialAppEventsClient* Social() {
    return host::SocialAppEventsClient::Current();
}
host::AttributionClient* Attribution() {
    return host::AttributionClient::Current();
}

// The plain singletons of the facade.
using FB = Singleton<FBMgr>;
using Attr = Singleton<SingularMgr>;

}  // namespace

// Copies the entries in the table's own iteration order; an empty table gives empty parameters.
host::EventParameters ToParameters(const EventProperties& properties) {
    return host::EventParameters(properties.begin(), properties.end());
}

// ---- AnalyticsManager ----

void AnalyticsManager::Initialize(const SDKBundleSettings& settings, bool consent) {
    // Stored before the managers start, because SingularMgr::Init reads its keys and the app
    // version back through Settings().
    s_settings = settings;
    FB::Instance().Init();
    PXLog::Log(PXSDKBundleBehaviour::TAG, "Initializing Facebook");
    Attr::Instance().Init();
    PXLog::Log(PXSDKBundleBehaviour::TAG, "Initializing Singular");
}

void AnalyticsManager::InstantiateGameAnalytics() {
    host::GameAnalyticsClient* client = GameAnalytics();
    if (!client) {
        PXLog::LogE(TAG, "no game analytics client");
        return;
    }
    // Repeated calls end here, so the keys are handed over only while the client is uninitialized.
    if (client->IsInitialized()) return;
    const SDKBundleSettings* s = Settings();
    // Declared outside the branch because s may point to it until the Initialize call at the end.
    // Without a bootstrap instance or its settings it stays default-constructed.
    SDKBundleSettings fallback;
    if (!s) {
        // Called by the install-source check, before Initialize stores the
        // settings: the bootstrap's settings are the bundle's.
        if (PXSDKBundleBehaviour::instance && PXSDKBundleBehaviour::instance->Settings)
            fallback = *PXSDKBundleBehaviour::instance->Settings;
        s = &fallback;
    }
    PXLog::Log(TAG, "Initializing game analytics");
    client->Initialize(s->gameAnalyticsAndroidGameKey, s->gameAnalyticsAndroidSecretKey);
}

void AnalyticsManager::OnApplicationResume() {
    // Exists() is asked first, so a resume before Initialize leaves FBMgr alone. isInit means that
    // the client has answered once, not that it succeeded; after a failed answer, this call starts
    // another initialization attempt.
    if (FB::Exists() && FB::Instance().isInit) FB::Instance().Init();
}

// Applies the tracking choice once the social client is ready. A call with isATTCallback true that
// comes too early only sets s_waitSetFBTrack; FBMgr::OnInitComplete does not look at that flag, so
// a further call to this method has to deliver the choice. With the client ready, no callback and
// nothing pending, the call does nothing.
void AnalyticsManager::InitFBAdvertiserTracking(bool isATTCallback) {
    FBMgr& fb = FB::Instance();
    if (fb.ClientReady() && (isATTCallback || s_waitSetFBTrack)) {
        s_waitSetFBTrack = false;
        fb.SetAdvertiserTracking(Tracking::TryIsAdvertisingTracking());
    } else if (!fb.ClientReady() && isATTCallback) {
        s_waitSetFBTrack = true;
    }
}

void AnalyticsManager::TrackGameStarted(int32_t level) {
    if (!PXSDKBundleBehaviour::IsCheckKey) return;
    if (auto* ga = GameAnalytics())
        ga->AddProgressionEvent(host::ProgressionStatus::Start, std::to_string(level));
}

// The score goes out with failed levels as well as completed ones.
void AnalyticsManager::TrackGameFinished(bool levelComplete, int32_t level, int32_t score) {
    if (!PXSDKBundleBehaviour::IsCheckKey) return;
    if (auto* ga = GameAnalytics())
        ga->AddProgressionEvent(
            levelComplete ? host::ProgressionStatus::Complete : host::ProgressionStatus::Fail,
            std::to_string(level), score);
}

void AnalyticsManager::TrackCustomEvent(const std::string& name, const EventParts& parts) {
    std::string id = name;
    // Each part adds a colon and itself: name "ad" with parts "load" and "ok" becomes
    // "ad:load:ok".
    for (const std::string& part : parts) id += GameFrame::Text::Format(":{0}", part);
    if (auto* ga = GameAnalytics()) ga->AddDesignEvent(id);
    PXLog::Log(TAG, "Sending event " + id + " to " + kGameAnalyticsName);
}

void AnalyticsManager::TrackCustomEvent(const std::string& name,
                                        const std::optional<EventProperties>& properties) {
    if (!PXSDKBundleBehaviour::IsCheckKey) return;
    host::GameAnalyticsClient* ga = GameAnalytics();
    std::string id = name;
    // No table and an empty table differ: without one the bare name is sent, while an empty one
    // runs the loop zero times and sends no design event. Entries level=3 and mode=hard under
    // "start" give two events, "start:level:3" and "start:mode:hard".
    if (!properties) {
        if (ga) ga->AddDesignEvent(id);
    } else {
        for (const auto& [key, value] : *properties) {
            id = GameFrame::Text::Format("{0}:{1}:{2}", name, key, value);
            if (ga) ga->AddDesignEvent(id);
        }
    }
    PXLog::Log(TAG, "Sending event " + id + " to " + kGameAnalyticsName);
}

void AnalyticsManager::TrackFaceBookCustomEvent(const std::string& name, const EventProperties& properties) {
    // An empty table is turned into no table, so before the client is ready the event waits in
    // storedEvent, not in storedComplexEvent.
    FB::Instance().TrackEvent(name,
                              properties.empty() ? std::nullopt : std::optional<EventProperties>(properties));
}

void AnalyticsManager::TrackFaceBookCustomEvent(const std::string& name,
                                                const std::optional<std::string>& parameter,
                                                const std::optional<std::string>& value) {
    FB::Instance().Log_Event(name, parameter, value);
}

// Not gated by IsCheckKey, unlike ReportAdRevenue, which uses the same client.
void AnalyticsManager::TrackSingularCustomEvent(const std::string& name,
                                                const std::optional<EventProperties>& properties) {
    Attr::Instance().TrackEvent(name, properties);
}

void AnalyticsManager::ReportAdRevenue(const host::AdValue& value, const host::AdResponseInfo& info) {
    if (!PXSDKBundleBehaviour::IsCheckKey) return;
    host::AttributionClient* client = Attribution();
    if (!client) return;
    host::AdRevenueRecord record;
    record.adPlatform = AdPlatformName;
    record.currency = value.currencyCode;
    // The floating-point divisor keeps fractions of a currency unit: 2500 micros become 0.0025.
    record.revenue = static_cast<double>(value.valueMicros) / 1000000.0;
    record.networkName = info.mediationAdapterClassName;
    client->AdRevenue(record);
}

// Social events still queued in FBMgr are not sent first. With the settings gone, Settings()
// returns null until the next Initialize.
void AnalyticsManager::Reset() {
    s_settings.reset();
    s_waitSetFBTrack = false;
    FB::Release();
    Attr::Release();
}

// ---- FBMgr ----

bool FBMgr::ClientReady() const {
    const host::SocialAppEventsClient* client = Social();
    return client && client->IsInitialized();
}

// Runs at start-up and again on resume. An initialized client is only activated again; otherwise
// initialization is requested and OnInitComplete finishes the work.
void FBMgr::Init() {
    host::SocialAppEventsClient* client = Social();
    if (!client) {
        PXLog::LogE("[Facebook]", "no social app-events client");
        return;
    }
    if (client->IsInitialized()) {
        client->SetAutoLogAppEventsEnabled(false);
        client->ActivateApp();
        return;
    }
    // The callbacks capture a raw this and may arrive after this object is destroyed. The weak
    // pointer expires together with m_alive, so they test it before touching any member.
    std::weak_ptr<int> alive = m_alive;
    client->Init(
        [this, alive] {
            if (!alive.expired()) OnInitComplete();
        },
        [this, alive](bool shown) {
            if (!alive.expired()) OnHideUnity(shown);
        });
}

void FBMgr::OnInitComplete() {
    isInit = true;
    host::SocialAppEventsClient* client = Social();
    // On failure the queues are left untouched, so a later successful answer can still send them.
    if (!client || !client->IsInitialized()) {
        PXLog::LogE("[Facebook]", "Failed to initialize the Facebook SDK");
        return;
    }
    client->SetAutoLogAppEventsEnabled(false);
    client->ActivateApp();
    // The queues are sent one after the other, so order holds within each but not between them: a
    // simple event tracked after one with a table still goes out before it. Clearing them
    // afterwards keeps a second answer from sending the events twice.
    for (const std::string& name : storedEvent) client->LogAppEvent(name, std::nullopt, {});
    for (const auto& [name, table] : storedComplexEvent)
        client->LogAppEvent(name, std::nullopt, ToParameters(table));
    storedEvent.clear();
    storedComplexEvent.clear();
    PXLog::Log("[Facebook]", "Initializing Facebook");
}

void FBMgr::OnHideUnity(bool shown) {
    // Time stops while the game is hidden and returns to scale 1 when shown, whatever the scale
    // was before.
    host::Time::SetTimeScale(shown ? 1.0f : 0.0f);
}

void FBMgr::TrackEvent(const std::string& name, const std::optional<EventProperties>& properties) {
    // Asks the client itself instead of isInit, which is also true after a failed initialization.
    // ClientReady also covers the null case, so Social() can be dereferenced here.
    if (ClientReady()) {
        Social()->LogAppEvent(name, std::nullopt,
                              properties ? ToParameters(*properties) : host::EventParameters{});
        return;
    }
    if (properties)
        storedComplexEvent.emplace_back(name, *properties);
    else
        storedEvent.push_back(name);
}

void FBMgr::Log_Event(const std::string& name, const std::optional<std::string>& parameter,
                      const std::optional<std::string>& value) {
    if (parameter && value)
        TrackEvent(name, EventProperties{{*parameter, *value}});
    else
        TrackEvent(name, std::nullopt);
}

void FBMgr::SetAdvertiserTracking(bool enabled) {
    if (auto* client = Social()) client->SetAdvertiserTrackingEnabled(enabled);
}

// ---- SingularMgr ----

SingularMgr::~SingularMgr() {
    // The handlers are bound to this object, so they must leave the AdsHandler events before it
    // goes.
    Subscribe(false);
}

void SingularMgr::Subscribe(bool add) {
    AdsHandler* handler = add ? AdsHandler::Instance() : AdsHandler::Peek();
    // Makes repeated calls harmless: a second Init does not add the handlers twice, which would
    // report each payment twice. Without a handler m_subscribed stays unchanged, so a later Init
    // can try again.
    if (!handler || m_subscribed == add) return;
    m_subscribed = add;
    // Bound afresh on every call, so removal depends on Remove matching by object and method.
    const auto inter = BundleEvent<const host::AdValue&, AdsHandler::InterPtr>::Handler::Bind(
        this, &SingularMgr::OnInterPaid);
    const auto rv =
        BundleEvent<const host::AdValue&, AdsHandler::RewardPtr>::Handler::Bind(this, &SingularMgr::OnRVPaid);
    const auto banner = BundleEvent<const host::AdValue&, AdsHandler::BannerPtr>::Handler::Bind(
        this, &SingularMgr::OnBannerPaid);
    if (add) {
        handler->OnRVPaidEvent.Add(rv);
        handler->OnInterPaidEvent.Add(inter);
        handler->OnBannerPaidEvent.Add(banner);
    } else {
        handler->OnRVPaidEvent.Remove(rv);
        handler->OnInterPaidEvent.Remove(inter);
        handler->OnBannerPaidEvent.Remove(banner);
    }
}

void SingularMgr::Init() {
    // Comes before the client check, so paid events are connected even if the client is missing
    // now; ReportAdRevenue looks it up again for each payment.
    Subscribe(true);
    host::AttributionClient* client = Attribution();
    if (!client) {
        PXLog::LogE("[Singular]", "no attribution client");
        return;
    }
    const SDKBundleSettings* s = AnalyticsManager::Settings();
    const SDKBundleSettings none;
    if (!s) s = &none;
    // Set ahead of Initialize so the version is already in place when the client starts; an empty
    // version is sent as "unknown".
    client->SetGlobalProperty(AppVersionKey, s->appVersion.empty() ? "unknown" : s->appVersion, true);
    client->Initialize(host::AttributionConfig{s->SingularAPIkey, s->SingularSecretkey, s->facebookAppId});
}

void SingularMgr::TrackEvent(const std::string& name, const std::optional<EventProperties>& properties) {
    host::AttributionClient* client = Attribution();
    if (!client) return;
    if (properties)
        client->Event(name, ToParameters(*properties));
    else
        client->Event(name);
}

void SingularMgr::OnInterPaid(const host::AdValue& value, AdsHandler::InterPtr ad) {
    // A null ad still has its revenue reported, with a default response info; the other two paid
    // handlers do the same.
    AnalyticsManager::ReportAdRevenue(value, ad ? ad->GetResponseInfo() : host::AdResponseInfo{});
}

void SingularMgr::OnRVPaid(const host::AdValue& value, AdsHandler::RewardPtr ad) {
    AnalyticsManager::ReportAdRevenue(value, ad ? ad->GetResponseInfo() : host::AdResponseInfo{});
}

void SingularMgr::OnBannerPaid(const host::AdValue& value, AdsHandler::BannerPtr banner) {
    AnalyticsManager::ReportAdRevenue(value, banner ? banner->GetResponseInfo() : host::AdResponseInfo{});
}
