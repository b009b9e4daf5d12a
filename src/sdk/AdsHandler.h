// AdsHandler: owns the ad network's ad objects and keeps them loaded.
//
// One interstitial, one rewarded advertisement and one banner view. Each
// format has a request timer (WaitRequest): a load waits until its timer is
// ready, every request of one format adds a one-second stagger to the other
// formats' timers, and failed loads add a doubling back-off (0, 1, 2, 4 ...
// seconds) to their own until a load succeeds. At most one interstitial and
// one rewarded load are outstanding at a time. The network's callbacks
// become the handler's events and funnel analytics events
// ("ad_aa_Total_Event" with the step as its part).
//
// The network (host::AdNetwork) raises every callback on the main thread in
// the frame loop; the handler takes no locks. Callbacks that arrive after
// the handler is gone are ignored. Load routines run on the bundle's routine
// runner (PXCoDelegator).
// Scene singleton; main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Enum.h"
#include "host/core/Routine.h"
#include "host/services/AdNetwork.h"
#include "sdk/BundleEvent.h"
#include "sdk/Singleton.h"

enum class RequestType { Inter = 0, Reward = 1, Banner = 2 };
GAMEFRAME_ENUM_NAMES(RequestType, Inter, Reward, Banner)

// The request timer of one format.
class WaitRequest {
public:
    static constexpr float DELAY_TIME = 1.0f;

    explicit WaitRequest(RequestType type) : m_requestType(type) {}
    float waitTime = 0;
    int32_t RequestCount = 0;

    void Update(float deltaTime) {
        if (waitTime > 0) waitTime -= deltaTime;
    }
    bool IsReadyRequest() const { return waitTime <= 0; }
    void AddDelayTime() { waitTime += DELAY_TIME; }
    // 2^(RequestCount - 1) seconds after the first failure, then one more failure counted.
    void AddFailTime();
    void RemoveFailTime() {
        waitTime = 0;
        RequestCount = 0;
    }
    RequestType CurType() const { return m_requestType; }

private:
    RequestType m_requestType;
};

class AdsHandler : public SceneSingleton<AdsHandler> {
public:
    static constexpr const char* TAG = "[AdsHandler]";
    static constexpr const char* SDK_NAME = "Admob";
    static constexpr const char* AD_TOTAL_EVENT = "ad_aa_Total_Event";

    using InterPtr = std::shared_ptr<host::InterstitialAd>;
    using RewardPtr = std::shared_ptr<host::RewardedAd>;
    using BannerPtr = std::shared_ptr<host::BannerView>;

    std::string rewardId, interId, bannerId;

    BundleEvent<> OnADInitEvent;
    BundleEvent<> OnInterLoadFailEvent, OnInterLoadSucceedEvent, OnInterShownEvent, OnInterCloseEvent;
    BundleEvent<const host::AdValue&, InterPtr> OnInterPaidEvent;
    // Declared for a successful show and a failed show of an interstitial; never raised.
    BundleEvent<> OnInterShowSucceedEvent, OnInterShowFailedEvent;
    BundleEvent<> OnRVLoadSucceedEvent, OnRVLoadFailedEvent, OnRVShownEvent, OnRVCloseEvent,
        OnRVRewardUserEvent, OnRVFailedToShowEvent;
    BundleEvent<const host::AdValue&, RewardPtr> OnRVPaidEvent;
    BundleEvent<> OnBannerLoadEvent, OnBannerLoadFailEvent, OnBannerClickEvent, OnBannerShownEvent,
        OnBannerCloseEvent, OnBannerAdHideEvent;
    BundleEvent<const host::AdValue&, BannerPtr> OnBannerPaidEvent;

    bool IsBannerLoad() const { return m_isBannerLoad; }
    void SetIsBannerLoad(bool v) { m_isBannerLoad = v; }
    bool IsInitSuccess() const { return m_isInitSuccess; }
    void SetIsInitSuccess(bool v) { m_isInitSuccess = v; }
    bool isBannerShow = false;

    // Timers in the order Inter, Reward, Banner; empty until Init.
    std::vector<WaitRequest> waitRequestList;
    WaitRequest* Timer(RequestType type);

    // A load routine that has not had its answer yet ("none" when empty).
    std::optional<host::RoutineId> CoLoadReward, CoLoadInter, CoLoadBanner;
    RewardPtr rewardedAd;
    InterPtr interAd;
    BannerPtr bannerAD;

    void Init();
    bool IsInterstitialADReady() const;
    bool IsRewardADReady() const;
    void ShowInterstitialAD();
    void ShowRewardAD();
    void LoadInterAD();
    void LoadRewardAD();
    void LoadBenner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    float GetBannerHeigh() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    host::Routine Co_Delay_Load_Inter();
    host::Routine Co_Delay_Load_Reward();
    host::Routine Co_Delay_Load_Banner();
    void OnMobileAdsInitialized();
    void OnInterLoaded(InterPtr ad, const std::optional<host::AdError>& error);
    void OnInterLoadSucceed();
    void OnInterLoadFailed(const host::AdError& error);
    void OnInterOpened();
    void OnInterFailedToShow(const host::AdError& error);
    void OnInterClosed();
    void OnRewardLoaded(RewardPtr ad, const std::optional<host::AdError>& error);
    void OnRewardLoadSucceed();
    void OnRewardLoadFailed(const host::AdError& error);
    void OnRewardOpened();
    void OnRewardFailedToShow(const host::AdError& error);
    void OnRewardClosed();
    void OnRewardEarned();
    void CreateBannerView();
    void OnBannerLoaded();
    void OnBannerLoadFailed(const host::AdError& error);
    void OnBannerOpened();
    void OnBannerClosed();
    void OnBannerPaid(const host::AdValue& value);
    void StaggerOthers(RequestType requester);
    static void Funnel(const std::string& part);
    static void Funnel(const std::string& part, const std::string& detail);
    static host::AdNetwork* Network();

    bool m_isBannerLoad = false;
    bool m_isInitSuccess = false;
    // Lets network callbacks that outlive the handler see that it is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
