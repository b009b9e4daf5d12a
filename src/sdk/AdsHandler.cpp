// AdsHandler: load routines, back-off, the network's callbacks and the funnel events.
#include "sdk/AdsHandler.h"

#include <cmath>

#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/services/Analytics.h"
#include "sdk/PXCoDelegator.h"
#include "sdk/PXLog.h"
#include "sdk/PXSDKBundleBehaviour.h"
#include "sdk/PXSDKTime.h"
#include "sdk/SDKBundle.h"

// Loads interstitial, rewarded and banner ads from the ad network, shows them and turns the
// network's callbacks into events and funnel analytics. Init must fill waitRequestList and set the
// success flag before the Load methods do anything. A Load method starts a routine that waits for
// its type's timer, asks the network and delays the other types; a failed load or a close then
// asks for the next one. Callbacks handed to the network hold m_alive weakly and do nothing once
// OnDestroy has dropped it.
void WaitRequest::AddFailTime() {
    // Doubling step, 2^(RequestCount - 1), added to whatever wait is left. From a count of 0, four
    // failures in a row add 0, 1, 2 and 4.
    if (RequestCount > 0) waitTime += std::ldexp(1.0f, RequestCount - 1);
    ++RequestCount;
}

host::AdNetwork* AdsHandler::Network() {
    return host::AdNetwork::Current();
}

void AdsHandler::Funnel(const std::string& part) {
    SDKBundle::TrackCustomEvent(AD_TOTAL_EVENT, EventParts{part});
}

void AdsHandler::Funnel(const std::string& part, const std::string& detail) {
    SDKBundle::TrackCustomEvent(AD_TOTAL_EVENT, EventParts{part, detail});
}

// The pointer is for immediate use, as Init rebuilds the list and would leave an older one
// dangling. Before Init the result is null, so callers that dereference it depend on the
// IsInitSuccess check in the Load methods.
WaitRequest* AdsHandler::Timer(RequestType type) {
    for (WaitRequest& w : waitRequestList)
        if (w.CurType() == type) return &w;
    return nullptr;
}

// Spreads the requests out: after one type has asked the network, the other types are held back.
void AdsHandler::StaggerOthers(RequestType requester) {
    for (WaitRequest& w : waitRequestList)
        if (w.CurType() != requester) w.AddDelayTime();
}

void AdsHandler::Awake() {
    RegisterInstance();
}

void AdsHandler::OnDestroy() {
    // Routines run on the runner's object; they must not outlive this one.
    for (auto* handle : {&CoLoadInter, &CoLoadReward, &CoLoadBanner})
        if (*handle) PXCoDelegator::StopCoroutineEx(**handle);
    // Expires the weak references in the network and ad callbacks, which would otherwise run on a
    // destroyed object.
    m_alive.reset();
    SceneSingleton::OnDestroy();
}

void AdsHandler::Init() {
    // Captured weakly because a strong copy would keep the token alive after OnDestroy, and the
    // expired test would never stop a callback.
    std::weak_ptr<int> alive = m_alive;
    if (host::AdNetwork* network = Network())
        network->Initialize([this, alive](const host::AdInitStatus&) {
            if (!alive.expired()) OnMobileAdsInitialized();
        });
    else
        PXLog::LogE(TAG, "no ad network: no advertisement will load");
    rewardId = SDKBundle::GetRewardUnitID();
    interId = SDKBundle::GetInterUnitID();
    bannerId = SDKBundle::GetBannerUnitID();
    // Emptied first, so that a second Init does not leave two timers for a type.
    waitRequestList.clear();
    waitRequestList.emplace_back(RequestType::Inter);
    waitRequestList.emplace_back(RequestType::Reward);
    waitRequestList.emplace_back(RequestType::Banner);
    OnADInitEvent.Raise();
    PXLog::Log(TAG, "Ads Initialized");
    // Set last, when the unit ids and timers exist, because it opens the Load methods and Update.
    SetIsInitSuccess(true);
}

// The network's answer has to come after Init has set the success flag, since both loads return at
// once without it. The banner is not requested here; ShowBanner does that.
void AdsHandler::OnMobileAdsInitialized() {
    PXLog::Log(TAG, "MobileAds Initialized");
    LoadInterAD();
    LoadRewardAD();
}

void AdsHandler::Update() {
    if (!IsInitSuccess()) return;
    const float dt = host::Time::DeltaTime();
    for (WaitRequest& w : waitRequestList) w.Update(dt);
}

// Holding an ad object is not enough; the ad itself is asked on each call whether it can still be
// shown.
bool AdsHandler::IsInterstitialADReady() const {
    return interAd && interAd->CanShowAd();
}
bool AdsHandler::IsRewardADReady() const {
    return rewardedAd && rewardedAd->CanShowAd();
}

// ---- loading ----

void AdsHandler::LoadInterAD() {
    // CoLoadInter doubles as the mark of a request in flight. It stays set after the routine has
    // ended, until OnInterLoaded clears it, so no second request goes out before the network
    // answers.
    if (CoLoadInter || !IsInitSuccess()) return;
    CoLoadInter = PXCoDelegator::Coroutine(Co_Delay_Load_Inter());
}

void AdsHandler::LoadRewardAD() {
    // The same rule holds here, with OnRewardLoaded clearing the handle.
    if (CoLoadReward || !IsInitSuccess()) return;
    CoLoadReward = PXCoDelegator::Coroutine(Co_Delay_Load_Reward());
}

void AdsHandler::LoadBenner() {
    if (CoLoadBanner || !IsInitSuccess()) return;
    const host::RoutineId id = PXCoDelegator::Coroutine(Co_Delay_Load_Banner());
    // The banner routine lets go of its handle when it has asked for the load;
    // one that got that far inside this call must not leave the handle set.
    if (PXCoDelegator::IsRunning(id)) CoLoadBanner = id;
}

host::Routine AdsHandler::Co_Delay_Load_Inter() {
    while (!Timer(RequestType::Inter)->IsReadyRequest()) co_await host::NextFrame{};
    // The old ad goes before the new request, so IsInterstitialADReady is false from here until
    // OnInterLoaded stores the next one.
    if (interAd) {
        interAd->Destroy();
        interAd.reset();
    }
    if (host::AdNetwork* network = Network()) {
        std::weak_ptr<int> alive = m_alive;
        network->LoadInterstitial(interId,
                                  [this, alive](InterPtr ad, const std::optional<host::AdError>& error) {
                                      if (!alive.expired()) OnInterLoaded(std::move(ad), error);
                                  });
    }
    Funnel("ad_Total_Interstitial_Request");
    StaggerOthers(RequestType::Inter);
    PXLog::Log(TAG, "OnInterLoadEvent");
}

host::Routine AdsHandler::Co_Delay_Load_Reward() {
    while (!Timer(RequestType::Reward)->IsReadyRequest()) co_await host::NextFrame{};
    // While rewardedAd is empty, ShowRewardAD can only fall through to LoadRewardAD, which returns
    // at once because CoLoadReward is still set.
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    if (host::AdNetwork* network = Network()) {
        std::weak_ptr<int> alive = m_alive;
        network->LoadRewarded(rewardId,
                              [this, alive](RewardPtr ad, const std::optional<host::AdError>& error) {
                                  if (!alive.expired()) OnRewardLoaded(std::move(ad), error);
                              });
    }
    Funnel("ad_Total_Reward_Request");
    StaggerOthers(RequestType::Reward);
    PXLog::Log(TAG, "LoadRewardedAd");
}

// ---- interstitial ----

void AdsHandler::OnInterLoaded(InterPtr ad, const std::optional<host::AdError>& error) {
    // An error or a missing ad counts as failure. If the answer has neither ad nor error, code 0
    // and a fixed text give the failure handler something to report.
    if (!ad || error) {
        // Cleared before the failure handler runs, because its LoadInterAD would otherwise return
        // at once and no retry would start.
        CoLoadInter.reset();
        OnInterLoadFailed(error.value_or(host::AdError{0, "no advertisement in the answer"}));
        return;
    }
    interAd = ad;
    if (PXSDKBundleBehaviour::IsCheckKey)
        if (auto* ga = host::GameAnalyticsClient::Current()) ga->SubscribeAdImpressions(interId, *ad);
    // Cleared before the success event, so a listener that asks for a load is not turned away.
    CoLoadInter.reset();
    OnInterLoadSucceed();
    std::weak_ptr<int> alive = m_alive;
    // The ad holds the handler below; a shared pointer inside it would form a cycle and the ad
    // would never be freed.
    std::weak_ptr<host::InterstitialAd> weakAd = ad;
    ad->OnAdPaid.Add([this, alive, weakAd](const host::AdValue& value) {
        // lock gives null if the ad is already gone, so listeners must be ready for a null ad.
        if (!alive.expired()) OnInterPaidEvent.Raise(value, weakAd.lock());
    });
    ad->OnAdFullScreenContentOpened.Add([this, alive] {
        if (!alive.expired()) OnInterOpened();
    });
    ad->OnAdFullScreenContentClosed.Add([this, alive] {
        if (!alive.expired()) OnInterClosed();
    });
    ad->OnAdFullScreenContentFailed.Add([this, alive](const host::AdError& e) {
        if (!alive.expired()) OnInterFailedToShow(e);
    });
}

void AdsHandler::OnInterLoadSucceed() {
    OnInterLoadSucceedEvent.Raise();
    PXLog::Log(TAG, "OnInterLoadSucceedEvent");
    Funnel("ad_Total_Interstitial_Loaded");
    Timer(RequestType::Inter)->RemoveFailTime();
}

void AdsHandler::OnInterLoadFailed(const host::AdError& error) {
    OnInterLoadFailEvent.Raise();
    Funnel("ad_Total_Interstitial_LoadFailed", error.GetMessage());
    PXLog::Log(TAG, "OnInterstitiaLoadlFailedEvent:" + error.GetMessage());
    LoadInterAD();
    Timer(RequestType::Inter)->AddFailTime();
}

void AdsHandler::OnInterOpened() {
    // Without IsCheckKey the opening is not reported at all, and OnInterShownEvent is not raised
    // either.
    if (!PXSDKBundleBehaviour::IsCheckKey) return;
    const int32_t minutes = PXSDKTime::CurrentCountMinutes();
    // A show in minute 50 still sends its minute; one in minute 51 does not.
    if (minutes <= 50) Funnel("minutes_Ad_Interstitial", std::to_string(minutes));
    Funnel("ad_Total_Interstitial_Showed");
    if (auto* ga = host::GameAnalyticsClient::Current())
        ga->AddAdEvent(host::AnalyticsAdAction::Show, host::AnalyticsAdType::Interstitial, SDK_NAME,
                       "ad_Total_Interstitial_Showed");
    SDKBundle::TrackFirebaseCustomEvent("ad_Total_Interstitial_Showed", std::nullopt, std::nullopt);
    SDKBundle::TrackSingularCustomEvent("ad_Total_Interstitial_Showed", std::nullopt);
    OnInterShownEvent.Raise();
    PXLog::Log(TAG, "OnInterSucceedShownEvent");
}

void AdsHandler::OnInterFailedToShow(const host::AdError& error) {
    Funnel("ad_Total_Interstitial_FailedShow", error.GetMessage());
}

// Listeners hear of the close before the next load is requested. AdManager uses the event to clear
// its playing flag and restart its interval.
void AdsHandler::OnInterClosed() {
    OnInterCloseEvent.Raise();
    PXLog::Log(TAG, "OnInterClosedEvent");
    LoadInterAD();
}

// ---- rewarded ----

void AdsHandler::OnRewardLoaded(RewardPtr ad, const std::optional<host::AdError>& error) {
    if (!ad || error) {
        // The handle has to be free before OnRewardLoadFailed asks for another load.
        CoLoadReward.reset();
        OnRewardLoadFailed(error.value_or(host::AdError{0, "no advertisement in the answer"}));
        return;
    }
    rewardedAd = ad;
    if (PXSDKBundleBehaviour::IsCheckKey)
        if (auto* ga = host::GameAnalyticsClient::Current()) ga->SubscribeAdImpressions(rewardId, *ad);
    CoLoadReward.reset();
    OnRewardLoadSucceed();
    std::weak_ptr<int> alive = m_alive;
    // Weak for the same reason as in OnInterLoaded: the handler is stored in the ad it refers to.
    std::weak_ptr<host::RewardedAd> weakAd = ad;
    ad->OnAdPaid.Add([this, alive, weakAd](const host::AdValue& value) {
        if (!alive.expired()) OnRVPaidEvent.Raise(value, weakAd.lock());
    });
    ad->OnAdFullScreenContentOpened.Add([this, alive] {
        if (!alive.expired()) OnRewardOpened();
    });
    ad->OnAdFullScreenContentClosed.Add([this, alive] {
        if (!alive.expired()) OnRewardClosed();
    });
    ad->OnAdFullScreenContentFailed.Add([this, alive](const host::AdError& e) {
        if (!alive.expired()) OnRewardFailedToShow(e);
    });
}

void AdsHandler::OnRewardLoadSucceed() {
    OnRVLoadSucceedEvent.Raise();
    PXLog::Log(TAG, "OnRewardedAdLoadedEvent");
    Funnel("ad_Total_Reward_Loaded");
    Timer(RequestType::Reward)->RemoveFailTime();
}

void AdsHandler::OnRewardLoadFailed(const host::AdError& error) {
    OnRVLoadFailedEvent.Raise();
    Funnel("ad_Total_Reward_LoadFailed", error.GetMessage());
    PXLog::Log(TAG, "OnRewardedAdFailedEvent:" + error.GetMessage());
    LoadRewardAD();
    Timer(RequestType::Reward)->AddFailTime();
}

void AdsHandler::OnRewardOpened() {
    // This check also holds back OnRVShownEvent, not just the analytics.
    if (!PXSDKBundleBehaviour::IsCheckKey) return;
    OnRVShownEvent.Raise();
    const int32_t minutes = PXSDKTime::CurrentCountMinutes();
    if (minutes <= 50) Funnel("minutes_Ad_Reward", std::to_string(minutes));
    Funnel("ad_Total_Reward_Showed");
    if (auto* ga = host::GameAnalyticsClient::Current())
        ga->AddAdEvent(host::AnalyticsAdAction::Show, host::AnalyticsAdType::RewardedVideo, SDK_NAME,
                       "ad_Total_Reward_Showed");
    SDKBundle::TrackFirebaseCustomEvent("ad_Total_Reward_Showed", std::nullopt, std::nullopt);
    SDKBundle::TrackSingularCustomEvent("ad_Total_Reward_Showed", std::nullopt);
    PXLog::Log(TAG, "OnRewardedAdDisplayedEvent");
}

// The event comes first, and AdManager answers it with the caller's failure callback; then a
// replacement ad is requested.
void AdsHandler::OnRewardFailedToShow(const host::AdError& error) {
    OnRVFailedToShowEvent.Raise();
    Funnel("ad_Total_Reward_FailedShow", error.GetMessage());
    LoadRewardAD();
}

// A close says nothing about the reward, which arrives separately through OnRewardEarned.
void AdsHandler::OnRewardClosed() {
    OnRVCloseEvent.Raise();
    PXLog::Log(TAG, "OnRewardedAdClosed");
    LoadRewardAD();
}

// Reached through the callback given to Show. AdManager reacts to the event by raising its count
// and paying the reward after its short delay.
void AdsHandler::OnRewardEarned() {
    OnRVRewardUserEvent.Raise();
    PXLog::Log(TAG, "OnRewardedAdReceivedRewardEvent");
    Funnel("ad_Total_Reward_Done");
}

// ---- showing ----

void AdsHandler::ShowRewardAD() {
    // With no ad ready the call becomes a load request. The show is not queued, so the caller has
    // to ask again later.
    if (IsRewardADReady()) {
        std::weak_ptr<int> alive = m_alive;
        rewardedAd->Show([this, alive](const host::AdReward&) {
            if (!alive.expired()) OnRewardEarned();
        });
    } else {
        LoadRewardAD();
    }
}

void AdsHandler::ShowInterstitialAD() {
    if (IsInterstitialADReady())
        interAd->Show();
    else
        LoadInterAD();
}

// ---- banner ----

void AdsHandler::CreateBannerView() {
    // The old view is destroyed first, so this class holds one banner at most.
    if (bannerAD) {
        bannerAD->Destroy();
        bannerAD.reset();
    }
    host::AdNetwork* network = Network();
    // Leaves bannerAD empty; the load routine tests for that before calling LoadAd.
    if (!network) return;
    const host::AdSize size = network->AdaptiveBannerSize(host::Screen::width());
    bannerAD = network->CreateBanner(bannerId, size, host::AdPosition::Bottom);
    if (!bannerAD) return;
    if (PXSDKBundleBehaviour::IsCheckKey)
        if (auto* ga = host::GameAnalyticsClient::Current()) ga->SubscribeAdImpressions(bannerId, *bannerAD);
    std::weak_ptr<int> alive = m_alive;
    // The handlers are attached before the load routine calls LoadAd, so the answer to the first
    // load is not missed.
    bannerAD->OnAdPaid.Add([this, alive](const host::AdValue& v) {
        if (!alive.expired()) OnBannerPaid(v);
    });
    bannerAD->OnBannerAdLoaded.Add([this, alive] {
        if (!alive.expired()) OnBannerLoaded();
    });
    bannerAD->OnBannerAdLoadFailed.Add([this, alive](const host::AdError& e) {
        if (!alive.expired()) OnBannerLoadFailed(e);
    });
    bannerAD->OnAdFullScreenContentOpened.Add([this, alive] {
        if (!alive.expired()) OnBannerOpened();
    });
    bannerAD->OnAdFullScreenContentClosed.Add([this, alive] {
        if (!alive.expired()) OnBannerClosed();
    });
}

host::Routine AdsHandler::Co_Delay_Load_Banner() {
    while (!Timer(RequestType::Banner)->IsReadyRequest()) co_await host::NextFrame{};
    // An existing view is loaded again instead of rebuilt, and keeps the handlers it already has.
    if (!bannerAD) CreateBannerView();
    // Cleared before LoadAd, so that an answer arriving during that call is not overwritten.
    SetIsBannerLoad(false);
    if (bannerAD) bannerAD->LoadAd();
    // These two calls do for the banner what StaggerOthers does for the other types.
    Timer(RequestType::Inter)->AddDelayTime();
    Timer(RequestType::Reward)->AddDelayTime();
    PXLog::Log(TAG, "OnBannerLoadEvent");
    // Released once the load has been requested, not when it is answered as for the other two
    // types. OnBannerLoadFailed can therefore call LoadBenner without clearing anything.
    CoLoadBanner.reset();
}

void AdsHandler::OnBannerLoaded() {
    SetIsBannerLoad(true);
    // A load that arrives while the banner already counts as shown raises only OnBannerLoadEvent,
    // not a second shown event.
    if (!isBannerShow) {
        isBannerShow = true;
        PXLog::Log(TAG, "bannerAD show");
        OnBannerShownEvent.Raise();
    }
    OnBannerLoadEvent.Raise();
    Funnel("ad_Total_Banner_Loaded");
    PXLog::Log(TAG, "OnBannerAdLoadedEvent");
}

void AdsHandler::OnBannerLoadFailed(const host::AdError& error) {
    OnBannerLoadFailEvent.Raise();
    PXLog::Log(TAG, "OnBannerAdLoadFailedEvent:" + error.GetMessage());
    Funnel("ad_Total_Banner_LoadFailed", error.GetMessage());
    LoadBenner();
    Timer(RequestType::Banner)->AddFailTime();
}

// Full-screen content opening from the banner is treated as a click on it.
void AdsHandler::OnBannerOpened() {
    PXLog::Log(TAG, "OnBannerAdOpened");
    OnBannerClickEvent.Raise();
}

void AdsHandler::OnBannerClosed() {
    PXLog::Log(TAG, "OnBannerAdClosed");
    // The view is kept but counts as not loaded until the reload requested below is answered.
    SetIsBannerLoad(false);
    OnBannerCloseEvent.Raise();
    LoadBenner();
}

// The paid callback doubles as the banner's show report to the analytics client.
void AdsHandler::OnBannerPaid(const host::AdValue& value) {
    OnBannerPaidEvent.Raise(value, bannerAD);
    if (auto* ga = host::GameAnalyticsClient::Current())
        ga->AddAdEvent(host::AnalyticsAdAction::Show, host::AnalyticsAdType::Banner, SDK_NAME,
                       "ad_Total_Banner_Showed");
    host::Log::Info("OnBannerAdShow event");
}

void AdsHandler::ShowBanner() {
    // Repeated calls while the banner counts as shown do not raise the shown event again.
    if (isBannerShow) return;
    // A destroyed view counts as no banner: it is loaded again, never reused.
    if (!IsBannerLoad() || !bannerAD) {
        // The call ends without a banner; OnBannerLoaded sets the flag and raises the shown event
        // when the load succeeds.
        isBannerShow = false;
        LoadBenner();
        return;
    }
    bannerAD->Show();
    isBannerShow = true;
    PXLog::Log(TAG, "bannerAD show");
    OnBannerShownEvent.Raise();
}

// The view and its loaded flag are kept, so the next ShowBanner can show it without a new request.
// The hide event is raised even when there is no view.
void AdsHandler::HideBanner() {
    if (bannerAD) bannerAD->Hide();
    isBannerShow = false;
    OnBannerAdHideEvent.Raise();
}

void AdsHandler::DestroyBanner() {
    if (bannerAD) bannerAD->Destroy();
    bannerAD.reset();
}

// Without a view the result is a fixed 50, the same figure AdManager returns when there is no
// handler.
float AdsHandler::GetBannerHeigh() const {
    return bannerAD ? bannerAD->GetHeightInPixels() : 50.0f;
}
