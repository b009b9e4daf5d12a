// FakeAdNetwork: an ad network that the test drives by hand.
//
// Loads wait until the test answers them (Fill / Fail, oldest first); a
// shown ad waits for Open, Reward and Close. Every call and answer is also
// written to `log` ("load interstitial unit-i", "show rewarded", ...), so a
// test can check what the code under test asked for.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/services/AdNetwork.h"

namespace host::testing {

// Stands in for a real ad service with a queue of loads and one slot for the ad on screen. A load
// request waits in the queue until Fill or Fail takes the oldest and calls its callback. Showing a
// filled ad goes through the shared presenter, which puts it into the slot and keeps its reward
// callback; Open, Reward and Close or FailShow then play the user's part. Fill and Fail need a
// waiting load, and Open, Close and FailShow need an ad in the slot, as none of them checks.
class FakeAdNetwork final : public AdNetwork {
public:
    FakeAdNetwork() : m_side(std::make_shared<Side>(this)) {}

    std::vector<std::string> log;
    // Raised with each Open, so a test that wants another amount sets it before that.
    AdValue paidValue{1500000, "USD", 1};

    void Initialize(std::function<void(const AdInitStatus&)> onComplete) override {
        log.push_back("initialize");
        m_init = std::move(onComplete);
    }
    bool IsInitialized() const override { return m_initialized; }
    // The flag is set before the callback, so code that asks IsInitialized from inside it gets
    // true.
    void CompleteInitialize() {
        m_initialized = true;
        if (m_init) m_init({"FakeAdapter", true});
    }

    void LoadInterstitial(const std::string& unitId, InterstitialLoadCallback onLoaded) override {
        log.push_back("load interstitial " + unitId);
        // Just one of the two callbacks is filled in; Fail tells the formats apart by that.
        m_loads.push_back({AdFormat::Interstitial, unitId, std::move(onLoaded), nullptr});
    }
    void LoadRewarded(const std::string& unitId, RewardedLoadCallback onLoaded) override {
        log.push_back("load rewarded " + unitId);
        m_loads.push_back({AdFormat::Rewarded, unitId, nullptr, std::move(onLoaded)});
    }
    size_t PendingLoads() const { return m_loads.size(); }

    // Answers the oldest load with an ad; returns it (as its base class).
    std::shared_ptr<FullScreenAd> Fill() {
        // Taken off the queue before the callback runs, so a callback that asks for the next ad at
        // once adds a new entry and does not disturb this one.
        Load l = Take();
        // One counter serves both formats: the first two fills are fake-1 and fake-2, whatever
        // they are.
        AdResponseInfo info{"fake-" + std::to_string(++m_responses), "FakeAdapter"};
        if (l.format == AdFormat::Interstitial) {
            auto ad = std::make_shared<InterstitialAd>(AdFormat::Interstitial, l.unitId, info, m_side);
            l.inter(ad, std::nullopt);
            return ad;
        }
        auto ad = std::make_shared<RewardedAd>(l.unitId, info, m_side, AdReward{"Reward", 1});
        l.rewarded(ad, std::nullopt);
        return ad;
    }
    void Fail(AdError error = {3, "No fill."}) {
        Load l = Take();
        if (l.inter)
            l.inter(nullptr, error);
        else
            l.rewarded(nullptr, error);
    }

    // The full-screen ad handed to the network by its Show.
    std::shared_ptr<FullScreenAd> shown;
    void Open() {
        shown->OnAdFullScreenContentOpened.Raise();
        shown->OnAdPaid.Raise(paidValue);
    }
    // Separate from Close, so a test can also close a rewarded ad without a reward having been
    // earned.
    void Reward() {
        if (m_onReward) m_onReward(AdReward{"Reward", 1});
    }
    void Close() {
        // The slot is emptied before the event, so a handler sees no ad showing and may show the
        // next one without having it cleared afterwards. The local pointer keeps the closed ad
        // alive meanwhile.
        auto ad = std::move(shown);
        shown = nullptr;
        ad->OnAdFullScreenContentClosed.Raise();
    }
    void FailShow(AdError error = {2, "Failed to show."}) {
        auto ad = std::move(shown);
        shown = nullptr;
        ad->OnAdFullScreenContentFailed.Raise(error);
    }

    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override {
        log.push_back("create banner " + unitId);
        return std::make_shared<BannerView>(unitId, size, position, m_side);
    }
    AdSize AdaptiveBannerSize(int widthPixels) const override { return {widthPixels, 50}; }
    bool IsShowingFullScreen() const override { return shown != nullptr; }
    // Collects each banner load request; FillBanner answers a banner but leaves its entry here.
    std::vector<std::shared_ptr<BannerView>> bannerLoads;
    void FillBanner(BannerView& b) {
        // Marked as loaded first, so that handlers of the event find the banner ready.
        b.SetLoaded(true, {"fake-banner", "FakeAdapter"});
        b.OnBannerAdLoaded.Raise();
    }

private:
    struct Load {
        AdFormat format;
        std::string unitId;
        InterstitialLoadCallback inter;
        RewardedLoadCallback rewarded;
    };
    Load Take() {
        Load l = std::move(m_loads.front());
        m_loads.pop_front();
        return l;
    }
    struct Side final : AdPresenter {
        explicit Side(FakeAdNetwork* n) : net(n) {}
        // A plain pointer back, so no ad or banner may be shown or loaded through it once the
        // network is gone.
        FakeAdNetwork* net;
        void PresentFullScreen(std::shared_ptr<FullScreenAd> ad,
                               std::function<void(const AdReward&)> r) override {
            net->log.push_back(std::string("show ") + AdFormatName(ad->format()));
            ad->MarkShown();
            net->shown = std::move(ad);
            // Replaced at every show, so a reward callback from an earlier ad can't be called for
            // this one.
            net->m_onReward = std::move(r);
        }
        void LoadBanner(std::shared_ptr<BannerView> b) override {
            net->log.push_back("load banner " + b->unitId());
            net->bannerLoads.push_back(std::move(b));
        }
        void BannerChanged(BannerView&) override {}
    };
    std::shared_ptr<Side> m_side;
    std::function<void(const AdInitStatus&)> m_init;
    std::function<void(const AdReward&)> m_onReward;
    std::deque<Load> m_loads;
    bool m_initialized = false;
    int m_responses = 0;
};

}  // namespace host::testing
