// AdManager: interstitial pacing, the pending rewarded show and the ad funnel events.
#include "sdk/AdManager.h"

#include <algorithm>

#include "framework/core/StringFormat.h"
#include "host/core/Time.h"
#include "host/store/Preferences.h"
#include "sdk/PXLog.h"
#include "sdk/SDKBundle.h"

namespace {
// Decides when a full-screen ad may be shown, passes shows on to AdsHandler and turns the
// handler's events into callbacks, counts and funnel events. Init loads the saved values, sets the
// interstitial clock and subscribes to the handler; Update advances the clock only once the
// handler reports a successful init. ShowRewardAD keeps the caller's callbacks until the reward or
// failure event uses them. The preferences store may be null: defaults are then read and writes
// skipped.
host::Preferences* Store() {
    return host::Preferences::Current();
}
}  // namespace

void AdManager::Funnel(const std::string& part) {
    SDKBundle::TrackCustomEvent(AdsHandler::AD_TOTAL_EVENT, EventParts{part});
}

void AdManager::Awake() {
    RegisterInstance();
}

void AdManager::OnDestroy() {
    // The handlers are bound to this object, so they have to come off the ads handler's events
    // before it goes.
    Subscribe(false);
    SceneSingleton::OnDestroy();
}

void AdManager::Subscribe(bool add) {
    AdsHandler* handler = add ? AdsHandler::Instance() : AdsHandler::Peek();
    // The m_subscribed test keeps a second Init from adding the handlers twice.
    if (!handler || m_subscribed == add) return;
    m_subscribed = add;
    using H = BundleEvent<>::Handler;
    // Remove gets freshly bound handlers, so removal relies on a handler bound to the same object
    // and method matching the one added.
    const H close = H::Bind(this, &AdManager::OnInterClose), rvClose = H::Bind(this, &AdManager::OnRVClose),
            reward = H::Bind(this, &AdManager::OnRVRewardUser),
            failed = H::Bind(this, &AdManager::OnRVFailedToShow);
    if (add) {
        handler->OnInterCloseEvent.Add(close);
        handler->OnRVCloseEvent.Add(rvClose);
        handler->OnRVRewardUserEvent.Add(reward);
        handler->OnRVFailedToShowEvent.Add(failed);
    } else {
        handler->OnInterCloseEvent.Remove(close);
        handler->OnRVCloseEvent.Remove(rvClose);
        handler->OnRVRewardUserEvent.Remove(reward);
        handler->OnRVFailedToShowEvent.Remove(failed);
    }
}

void AdManager::Init() {
    // The scene has no scene changes: the manager lives as long as the run.
    const host::Preferences* store = Store();
    // Assigned directly, because the setter would write the value back and could send a milestone
    // event again.
    m_rewardAdCount = store ? store->GetInt(REWARD_AD_COUNT, 0) : 0;
    m_intertitialAdCount = store ? store->GetInt(INTERSTITIAL_AD_COUNT, 0) : 0;
    SetIsFirstOpen((store ? store->GetInt(AD_IS_FIRST_OPEN, 1) : 1) == 1);
    if (SDKBundle::IsEnableOpenIntervalTime()) {
        // Chosen before the flag is cleared below, so the first-open interval still applies to
        // this run and later runs get the ordinary opening interval.
        interIntervalTime = m_isFirstOpen ? SDKBundle::GetFirstOpenInterIntervalTime()
                                          : SDKBundle::GetOpenInterIntervalTime();
        cutdownOpenTime = interIntervalTime;
        SetIsFirstOpen(false);
        if (host::Preferences* s = Store()) s->Save();
    } else {
        interIntervalTime = SDKBundle::GetInterIntervalTime();
    }
    // The clock starts full. Without an opening period the first Update with a ready handler makes
    // an interstitial due. With one, its length counts towards the regular interval: 20 s opening
    // and 30 s regular leave about 10 s more to wait.
    curInterTime = interIntervalTime;
    Subscribe(true);
    if (AdsHandler* handler = AdsHandler::Instance()) handler->Init();
}

void AdManager::Update() {
    const AdsHandler* handler = AdsHandler::Peek();
    if (!handler || !handler->IsInitSuccess()) return;
    const float dt = host::Time::DeltaTime();
    interLogEvent.Update(dt);
    rewardLogEvent.Update(dt);
    // Once an interstitial is due, the clock stands still until it is reset.
    if (isReadyInterTime) return;
    if (cutdownOpenTime > 0) {
        cutdownOpenTime -= dt;
        if (cutdownOpenTime > 0) return;
        cutdownOpenTime = 0;
        interIntervalTime = SDKBundle::GetInterIntervalTime();
    }
    curInterTime += dt;
    if (curInterTime >= interIntervalTime) {
        curInterTime = 0;
        isReadyInterTime = true;
    }
}

// ---- interstitial ----

bool AdManager::IsInterstitialADReady() const {
    const AdsHandler* handler = AdsHandler::Peek();
    return handler && handler->IsInterstitialADReady();
}

bool AdManager::IsInterstitialCanShow() const {
    return cutdownOpenTime <= 0 && isReadyInterTime && IsInterstitialADReady();
}

void AdManager::ResetInterTime() {
    curInterTime = 0;
    isReadyInterTime = false;
}

void AdManager::ShowInterstitialAD() {
    if (cutdownOpenTime > 0) {
        PXLog::Log(TAG, "Skip Inter, CutDown Open Time");
        return;
    }
    if (!isReadyInterTime) {
        PXLog::Log(TAG, "Skip Inter, Interval Time");
        return;
    }
    if (IsInterstitialADReady()) {
        // Peek cannot be null here, as IsInterstitialADReady has just checked it.
        AdsHandler::Peek()->ShowInterstitialAD();
        SetInterstitialAdCount(m_intertitialAdCount + 1);
        curInterTime = 0;
        isReadyInterTime = false;
        SetIsPlayingAD(true);
        return;
    }
    // With nothing loaded isReadyInterTime stays true, so a later request need not wait for the
    // interval again.
    if (interLogEvent.IsReadyLogEvent()) {
        interLogEvent.AddDelayTime();
        Funnel("ad_Total_Interstitial_Not_Load");
    }
}

// ---- rewarded ----

bool AdManager::IsRewardADReady() const {
    const AdsHandler* handler = AdsHandler::Peek();
    return handler && handler->IsRewardADReady();
}

void AdManager::ShowRewardAD(const std::string& adName, Callback doneCallBack, Callback failedCallBack) {
    // The click event shares the throttle started at the end of this method, so clicks are also
    // held back after a not-loaded report.
    if (rewardLogEvent.IsReadyLogEvent()) Funnel("ad_" + adName + "_Reward_BtnClick");
    if (IsRewardADReady()) {
        AdName = adName;
        // Stored before Show, so that the reward and failure handlers find them. A request with
        // nothing loaded leaves callbacks that are already pending untouched.
        rewardDoneCallBack = std::move(doneCallBack);
        rewardFailedCallBack = std::move(failedCallBack);
        Funnel("ad_" + adName + "_Reward_Showed");
        Funnel("ad_aa_Reward_Showed:ad_" + adName + "_Reward_Showed");
        AdsHandler::Peek()->ShowRewardAD();
        SetIsPlayingAD(true);
        return;
    }
    if (rewardLogEvent.IsReadyLogEvent()) {
        rewardLogEvent.AddDelayTime();
        Funnel("ad_Total_Reward_Not_Load");
        Funnel("ad_" + adName + "_Reward_Not_Load");
    }
}

// The count and the event go out at once; the caller's callback waits for DelayRewardDone.
void AdManager::OnRVRewardUser() {
    SetRewardAdCount(m_rewardAdCount + 1);
    Funnel("ad_" + AdName.value_or("") + "_Reward_Done");
    AdName.reset();
    StartRoutine(DelayRewardDone());
}

void AdManager::OnRewardDoneCallBack() {
    StartRoutine(DelayRewardDone());
}

host::Routine AdManager::DelayRewardDone() {
    co_await delayRewardTime;
    // The slot is emptied before the call, so the callback runs once even if two routines are
    // pending, and it can start another rewarded show without its new callbacks being wiped.
    if (Callback done = std::exchange(rewardDoneCallBack, nullptr)) done();
    // A rewarded ad also restarts the interstitial interval.
    ResetInterTime();
}

void AdManager::OnRVFailedToShow() {
    Funnel("ad_" + AdName.value_or("") + "_Reward_FailedShow");
    if (Callback failed = std::exchange(rewardFailedCallBack, nullptr)) failed();
}

// Leaves the callbacks alone, so the reward may arrive before or after the close.
void AdManager::OnRVClose() {
    SetIsPlayingAD(false);
}

// The clock was reset at the show already; resetting it again makes the interval count from the
// close.
void AdManager::OnInterClose() {
    SetIsPlayingAD(false);
    ResetInterTime();
}

// ---- banner ----

bool AdManager::IsBannerADReady() const {
    const AdsHandler* handler = AdsHandler::Peek();
    return handler && handler->IsBannerLoad();
}

void AdManager::ShowBannerAD() {
    if (AdsHandler* handler = AdsHandler::Peek()) handler->ShowBanner();
}

void AdManager::HideBannerAD() {
    if (AdsHandler* handler = AdsHandler::Peek()) handler->HideBanner();
}

void AdManager::DestoryannerAD() {
    if (AdsHandler* handler = AdsHandler::Peek()) handler->DestroyBanner();
}

float AdManager::GetBannerHeigh() const {
    const AdsHandler* handler = AdsHandler::Peek();
    return handler ? handler->GetBannerHeigh() : 50.0f;
}

// ---- saved counters ----

void AdManager::SetRewardAdCount(int32_t v) {
    m_rewardAdCount = v;
    if (host::Preferences* s = Store()) s->SetInt(REWARD_AD_COUNT, v);
    LogAdCount("Reward", v);
}

void AdManager::SetInterstitialAdCount(int32_t v) {
    m_intertitialAdCount = v;
    if (host::Preferences* s = Store()) s->SetInt(INTERSTITIAL_AD_COUNT, v);
    LogAdCount("Interstitial", v);
}

void AdManager::SetIsFirstOpen(bool v) {
    m_isFirstOpen = v;
    if (host::Preferences* s = Store()) s->SetInt(AD_IS_FIRST_OPEN, v ? 1 : -1);
}

// Only exact matches send: name Reward with count 5 gives ad_Reward_Count_5, count 6 gives
// nothing.
void AdManager::LogAdCount(const std::string& name, int32_t count) {
    if (std::find(adCountList.begin(), adCountList.end(), count) == adCountList.end()) return;
    const std::string eventName = GameFrame::Text::Format("ad_{0}_Count_{1}", name, count);
    SDKBundle::TrackFirebaseCustomEvent(eventName, std::nullopt, std::nullopt);
    SDKBundle::TrackSingularCustomEvent(eventName, std::nullopt);
}
