// AdNetwork: the advertising network client the bundle drives.
//
// Initialise with a completion; load an interstitial or a rewarded
// advertisement for a unit id, with a completion that gets the ad object or
// a load error (exactly one completion per load); ask an ad whether it can
// show; show it (a rewarded show takes a reward-earned callback); listen to
// its paid, opened, closed and failed-to-show events; create banner views,
// load, show, hide and destroy them and read their height in pixels.
//
// Every callback and event is raised on the main thread during the frame
// loop, never inside the call that caused it. A shown full-screen ad raises
// opened and later closed; the reward comes before the close, and only when
// the ad was watched to its end.
//
// Ownership: the network is an engine service; ad objects are shared between
// the caller and the network and stay safe to call after the network is gone
// (they then cannot show). Threading: main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/services/Signal.h"

namespace host {

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* AdFormatName(AdFormat format);

struct AdError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

// Revenue of one impression.
struct AdValue {
    int64_t valueMicros = 0;   // currency units times 1,000,000
    std::string currencyCode;  // "USD"
    int precision = 0;         // 0 unknown, 1 estimated, 2 publisher provided, 3 precise
};

struct AdReward {
    std::string type;
    double amount = 0;
};

struct AdResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;  // the network that served the ad
};

struct AdSize {
    int width = 0;   // pixels
    int height = 0;  // pixels
};

enum class AdPosition { Top, Bottom };

class FullScreenAd;
class BannerView;

// The network's side of the ad objects.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void PresentFullScreen(std::shared_ptr<FullScreenAd> ad,
                                   std::function<void(const AdReward&)> onReward) = 0;
    virtual void LoadBanner(std::shared_ptr<BannerView> banner) = 0;
    virtual void BannerChanged(BannerView& banner) = 0;
};

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(AdFormat format, std::string unitId, AdResponseInfo info,
                 std::weak_ptr<AdPresenter> presenter);
    virtual ~FullScreenAd() = default;

    AdFormat format() const { return m_format; }
    const std::string& unitId() const { return m_unitId; }
    const AdResponseInfo& GetResponseInfo() const { return m_info; }
    // Loaded, not shown yet, not destroyed, and the network is still there.
    bool CanShowAd() const;
    void Destroy();
    bool destroyed() const { return m_destroyed; }
    bool shown() const { return m_shown; }

    Signal<const AdValue&> OnAdPaid;
    Signal<> OnAdFullScreenContentOpened;
    Signal<> OnAdFullScreenContentClosed;
    Signal<const AdError&> OnAdFullScreenContentFailed;

    // Network use: the ad went on screen.
    void MarkShown() { m_shown = true; }

protected:
    void Present(std::function<void(const AdReward&)> onReward);

private:
    AdFormat m_format;
    std::string m_unitId;
    AdResponseInfo m_info;
    std::weak_ptr<AdPresenter> m_presenter;
    bool m_shown = false;
    bool m_destroyed = false;
};

class InterstitialAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    void Show() { Present(nullptr); }
};

class RewardedAd final : public FullScreenAd {
public:
    RewardedAd(std::string unitId, AdResponseInfo info, std::weak_ptr<AdPresenter> presenter,
               AdReward reward);
    // onUserEarnedReward is called when the ad has been watched to its end.
    void Show(std::function<void(const AdReward&)> onUserEarnedReward) {
        Present(std::move(onUserEarnedReward));
    }
    const AdReward& GetRewardItem() const { return m_reward; }

private:
    AdReward m_reward;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position, std::weak_ptr<AdPresenter> presenter);

    const std::string& unitId() const { return m_unitId; }
    AdPosition position() const { return m_position; }
    void LoadAd();
    void Show();
    void Hide();
    void Destroy();
    // 0 once destroyed.
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;
    bool loaded() const { return m_loaded; }
    bool visible() const { return m_visible && m_loaded && !m_destroyed; }
    bool destroyed() const { return m_destroyed; }
    AdResponseInfo GetResponseInfo() const { return m_info; }

    Signal<> OnBannerAdLoaded;
    Signal<const AdError&> OnBannerAdLoadFailed;
    Signal<const AdValue&> OnAdPaid;
    Signal<> OnAdClicked;
    Signal<> OnAdFullScreenContentOpened;
    Signal<> OnAdFullScreenContentClosed;

    // Network use.
    void SetLoaded(bool loaded, AdResponseInfo info = {});
    void SetVisible(bool visible) { m_visible = visible; }

private:
    std::string m_unitId;
    AdSize m_size;
    AdPosition m_position;
    std::weak_ptr<AdPresenter> m_presenter;
    AdResponseInfo m_info;
    bool m_loaded = false;
    bool m_visible = true;  // a banner shows as soon as it has loaded, until hidden
    bool m_destroyed = false;
};

struct AdInitStatus {
    std::string adapterName;
    bool ready = true;
};

using InterstitialLoadCallback =
    std::function<void(std::shared_ptr<InterstitialAd>, const std::optional<AdError>&)>;
using RewardedLoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const std::optional<AdError>&)>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // The engine's ad network, or nullptr when none is installed.
    static AdNetwork* Current();

    virtual void Initialize(std::function<void(const AdInitStatus&)> onComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LoadInterstitial(const std::string& unitId, InterstitialLoadCallback onLoaded) = 0;
    virtual void LoadRewarded(const std::string& unitId, RewardedLoadCallback onLoaded) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    // The banner size for a full-width banner across widthPixels.
    virtual AdSize AdaptiveBannerSize(int widthPixels) const = 0;
    // A full-screen ad is on screen.
    virtual bool IsShowingFullScreen() const = 0;
};

}  // namespace host
