// AdManager: the game's one entry to advertisements.
//
// Sits between the game's advertising data module, which decides when it
// wants an advertisement, and the ads handler, which owns the ad objects. It
// adds the interstitial pacing clock (a quiet period after launch, then a
// minimum interval between two full-screen advertisements), the pending
// rewarded show (placement and callbacks of the one rewarded advertisement in
// flight; the reward is paid 0.1 s of game time after it is earned), and the
// funnel analytics with the lifetime milestone counts, kept in the
// preferences store under "PLAYER_AD_COUNT", "PLAYER_INTERSTITIAL_AD_COUNT"
// and "AD_IS_FIRST_OPEN" (1 true, -1 false).
//
// Nothing here waits for the network and nothing reports failure to the
// caller: a request with nothing loaded sends its throttled "not loaded"
// events and calls neither callback.
// Scene singleton, initialised by the bootstrap after consent; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/core/Routine.h"
#include "sdk/AdsHandler.h"
#include "sdk/Singleton.h"

// Throttle of a funnel event: after AddDelayTime the event is held back for 5 s.
class WaitLogEvent {
public:
    static constexpr float DELAY_TIME = 5.0f;
    explicit WaitLogEvent(RequestType type) : m_requestType(type) {}
    float waitTime = 0;
    void Update(float deltaTime) {
        if (waitTime > 0) waitTime -= deltaTime;
    }
    bool IsReadyLogEvent() const { return waitTime <= 0; }
    void AddDelayTime() { waitTime += DELAY_TIME; }
    void RemoveTime() { waitTime = 0; }
    RequestType CurType() const { return m_requestType; }

private:
    RequestType m_requestType;
};

class AdManager : public SceneSingleton<AdManager> {
public:
    static constexpr const char* TAG = "[AdManager]";
    static constexpr const char* REWARD_AD_COUNT = "PLAYER_AD_COUNT";
    static constexpr const char* INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
    static constexpr const char* AD_IS_FIRST_OPEN = "AD_IS_FIRST_OPEN";

    using Callback = std::function<void()>;

    float curInterTime = 0;
    std::optional<std::string> AdName;
    bool isReadyInterTime = false;
    Callback rewardDoneCallBack;
    Callback rewardFailedCallBack;
    const host::WaitForSeconds delayRewardTime{0.1f};
    WaitLogEvent interLogEvent{RequestType::Inter};
    WaitLogEvent rewardLogEvent{RequestType::Reward};
    const std::vector<int32_t> adCountList{1, 5, 10, 15, 20};
    int32_t m_rewardAdCount = 0;
    int32_t m_intertitialAdCount = 0;
    bool m_isFirstOpen = false;
    float interIntervalTime = 0;
    float cutdownOpenTime = 0;

    void Init();
    void ShowInterstitialAD();
    bool IsInterstitialADReady() const;
    bool IsInterstitialCanShow() const;
    void ResetInterTime();
    void ShowRewardAD(const std::string& adName, Callback doneCallBack, Callback failedCallBack = nullptr);
    bool IsRewardADReady() const;
    void OnRewardDoneCallBack();
    bool IsBannerADReady() const;
    void ShowBannerAD();
    void HideBannerAD();
    void DestoryannerAD();
    float GetBannerHeigh() const;

    int32_t RewardAdCount() const { return m_rewardAdCount; }
    void SetRewardAdCount(int32_t v);
    int32_t InterstitialAdCount() const { return m_intertitialAdCount; }
    void SetInterstitialAdCount(int32_t v);
    bool IsFirstOpen() const { return m_isFirstOpen; }
    void SetIsFirstOpen(bool v);
    bool IsPlayingAD() const { return m_isPlayingAD; }
    void SetIsPlayingAD(bool v) { m_isPlayingAD = v; }

    // Handlers of the ads handler's events.
    void OnInterClose();
    void OnRVClose();
    void OnRVRewardUser();
    void OnRVFailedToShow();

    // The milestone events "ad_{name}_Count_{count}" for counts 1, 5, 10, 15, 20.
    void LogAdCount(const std::string& name, int32_t count);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    host::Routine DelayRewardDone();
    static void Funnel(const std::string& part);
    void Subscribe(bool add);
    bool m_isPlayingAD = false;
    bool m_subscribed = false;
};
