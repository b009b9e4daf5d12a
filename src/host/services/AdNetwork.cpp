// AdNetwork: the ad objects shared by every network implementation.
#include "host/services/AdNetwork.h"

#include "host/core/Engine.h"
#include "host/core/Log.h"

namespace host {

// Implements the part of the ad objects that does not depend on a particular network: their state
// flags, and the forwarding of show, load and visibility requests to an AdPresenter. Ads and
// banners hold the presenter weakly and lock it for the length of one call, so they can outlive
// the network without keeping it alive. Destroying an object is final, since nothing here resets
// the flag.
const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
    }
    // Reached when the value is none of the enumerators, such as a cast integer.
    return "?";
}

// Looks the service up on each call, and gives nullptr when there is no current engine.
AdNetwork* AdNetwork::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetService<AdNetwork>() : nullptr;
}

FullScreenAd::FullScreenAd(AdFormat format, std::string unitId, AdResponseInfo info,
                           std::weak_ptr<AdPresenter> presenter)
    : m_format(format),
      m_unitId(std::move(unitId)),
      m_info(std::move(info)),
      m_presenter(std::move(presenter)) {}

bool FullScreenAd::CanShowAd() const {
    return !m_shown && !m_destroyed && !m_presenter.expired();
}

// Drops the listeners, so events raised later reach none of those added before. The presenter is
// not told, unlike with a banner.
void FullScreenAd::Destroy() {
    m_destroyed = true;
    OnAdPaid.Clear();
    OnAdFullScreenContentOpened.Clear();
    OnAdFullScreenContentClosed.Clear();
    OnAdFullScreenContentFailed.Clear();
}

void FullScreenAd::Present(std::function<void(const AdReward&)> onReward) {
    auto presenter = m_presenter.lock();
    if (!presenter) {
        // No network left to raise it later: the failure is reported at once.
        Log::Warning(std::string("ads: ") + AdFormatName(m_format) + " shown after the ad network was gone");
        OnAdFullScreenContentFailed.Raise(AdError{1, "The ad network is not running."});
        return;
    }
    // Shares ownership with the presenter, so the ad must itself be held by a shared_ptr.
    presenter->PresentFullScreen(shared_from_this(), std::move(onReward));
}

RewardedAd::RewardedAd(std::string unitId, AdResponseInfo info, std::weak_ptr<AdPresenter> presenter,
                       AdReward reward)
    : FullScreenAd(AdFormat::Rewarded, std::move(unitId), std::move(info), std::move(presenter)),
      m_reward(std::move(reward)) {}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position,
                       std::weak_ptr<AdPresenter> presenter)
    : m_unitId(std::move(unitId)), m_size(size), m_position(position), m_presenter(std::move(presenter)) {}

void BannerView::LoadAd() {
    if (m_destroyed) return;
    // Without a network the call does nothing and raises no event.
    if (auto p = m_presenter.lock()) p->LoadBanner(shared_from_this());
}

void BannerView::Show() {
    if (m_destroyed) return;
    // Records the wish even before loading; visible() stays false until the banner has loaded.
    m_visible = true;
    if (auto p = m_presenter.lock()) p->BannerChanged(*this);
}

void BannerView::Hide() {
    if (m_destroyed) return;
    m_visible = false;
    if (auto p = m_presenter.lock()) p->BannerChanged(*this);
}

void BannerView::Destroy() {
    if (m_destroyed) return;
    // The flags change before the presenter is told, so it sees visible() as false. The listeners
    // go last, and a second call returns above.
    m_destroyed = true;
    m_loaded = false;
    if (auto p = m_presenter.lock()) p->BannerChanged(*this);
    OnBannerAdLoaded.Clear();
    OnBannerAdLoadFailed.Clear();
    OnAdPaid.Clear();
    OnAdClicked.Clear();
    OnAdFullScreenContentOpened.Clear();
    OnAdFullScreenContentClosed.Clear();
}

float BannerView::GetHeightInPixels() const {
    return m_destroyed ? 0.0f : static_cast<float>(m_size.height);
}
float BannerView::GetWidthInPixels() const {
    return m_destroyed ? 0.0f : static_cast<float>(m_size.width);
}

// Replaces the response info too, so a call without one clears the old.
void BannerView::SetLoaded(bool loaded, AdResponseInfo info) {
    m_loaded = loaded;
    m_info = std::move(info);
}

}  // namespace host
