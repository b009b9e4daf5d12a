// DesktopAdNetwork: loads, fill, the full-screen countdown and banners.
#include "host/services/DesktopAdNetwork.h"

#include <cmath>

#include <fmt/format.h>

#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/services/DeferredCalls.h"
#include "host/services/ServiceOverlayCanvas.h"

namespace host {

namespace {

// SplitMix64: the stand-in's own generator, so its draws never shift the game's.
struct Draws {
    // The whole generator state: equal seeds give equal sequences.
    uint64_t state;
    double Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so the
        // largest result stays just below 1.
        return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);  // [0, 1)
    }
};

}  // namespace

// Held by shared_ptr so that ads, banners and queued calls can keep weak pointers to it and find
// it gone once the network is destroyed. Loads answer through the deferred queue,
// PresentFullScreen only fills `showing`, and Frame advances everything from there.
struct DesktopAdNetwork::Impl final : AdPresenter, std::enable_shared_from_this<Impl> {
    ServiceSettings settings;
    Draws draws{0};
    DeferredCalls deferred;
    bool initialized = false;
    bool initRequested = false;
    // Counts filled loads only; failed ones use no number.
    uint64_t responses = 0;

    // Exists from an accepted present until Close. `left` is in unscaled seconds, and the two
    // flags make the opening and the reward happen once.
    struct Showing {
        std::shared_ptr<FullScreenAd> ad;
        std::function<void(const AdReward&)> onReward;
        double left = 0;
        bool opened = false;
        bool rewarded = false;
    };
    std::optional<Showing> showing;
    // Weak because callers own their banners; expired entries are pruned at the next LoadBanner.
    std::vector<std::weak_ptr<BannerView>> banners;
    ServiceOverlayCanvas canvas{DesktopAdNetwork::kOverlayObjectName};
    // The banners behind the canvas's strips, in strip order (as of the last sync).
    std::vector<std::weak_ptr<BannerView>> drawnBanners;

    double Now() const { return Time::UnscaledTime(); }

    AdResponseInfo NextResponse() {
        return {fmt::format("desktop-{}", ++responses), DesktopAdNetwork::kAdapterName};
    }

    // Draws now (so the order of draws follows the order of requests), answers later.
    template <class Ad, class Callback, class Make>
    void Load(AdFormat format, const std::string& unitId, Callback onLoaded, Make make) {
        // The comparison is strict and draws lie in [0, 1), so a rate of 1 always fills and a rate
        // of 0 never does.
        const bool filled = draws.Next() < settings.adFillRate;
        // The queue belongs to this object, so a shared pointer inside a queued call would form a
        // cycle and keep both alive.
        auto self = weak_from_this();
        deferred.After(Now(), settings.adLoadDelay, [self, format, unitId, filled, onLoaded, make] {
            auto impl = self.lock();
            if (!impl || !onLoaded) return;
            // Checked ahead of fill, so an empty id reports error 1 even when the draw failed; the
            // draw has been spent either way.
            if (unitId.empty()) {
                Log::Debug(fmt::format("ads: {} load failed: no unit id", AdFormatName(format)));
                onLoaded(nullptr, AdError{1, "Invalid request: the ad unit id is empty."});
                return;
            }
            if (!filled) {
                Log::Debug(fmt::format("ads: {} load failed: no fill", AdFormatName(format)));
                onLoaded(nullptr, AdError{3, "No fill."});
                return;
            }
            Log::Debug(fmt::format("ads: {} loaded", AdFormatName(format)));
            std::shared_ptr<Ad> ad = make(unitId, impl->NextResponse(), std::weak_ptr<AdPresenter>(impl));
            onLoaded(ad, std::nullopt);
        });
    }

    AdValue Value(AdFormat format) const {
        // Every format other than interstitial and rewarded takes the banner value.
        const int64_t micros = format == AdFormat::Interstitial ? settings.interstitialValueMicros
                               : format == AdFormat::Rewarded   ? settings.rewardedValueMicros
                                                                : settings.bannerValueMicros;
        return {micros, settings.adCurrency, 1};
    }

    void PresentFullScreen(std::shared_ptr<FullScreenAd> ad,
                           std::function<void(const AdReward&)> onReward) override {
        std::string why;
        if (ad->destroyed())
            why = "The ad has been destroyed.";
        else if (ad->shown())
            why = "The ad has already been shown.";
        else if (showing)
            why = "Another full-screen ad is showing.";
        if (!why.empty()) {
            Log::Debug(fmt::format("ads: {} failed to show: {}", AdFormatName(ad->format()), why));
            // The refusal is raised on a later Run, giving the caller time to return first; the
            // captured shared pointer keeps the ad alive until then.
            deferred.After(Now(), 0, [ad, why] { ad->OnAdFullScreenContentFailed.Raise(AdError{2, why}); });
            return;
        }
        // Marked on acceptance, before it is on screen, so presenting the same ad again is refused
        // as already shown.
        ad->MarkShown();
        Showing s;
        s.ad = std::move(ad);
        s.onReward = std::move(onReward);
        s.left =
            s.ad->format() == AdFormat::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
        showing = std::move(s);
    }

    void LoadBanner(std::shared_ptr<BannerView> banner) override {
        // Drops dead entries and this banner's earlier one, so reloading moves it to the end of
        // the list instead of listing it twice.
        std::erase_if(banners,
                      [&](const std::weak_ptr<BannerView>& b) { return b.expired() || b.lock() == banner; });
        banners.push_back(banner);
        const bool filled = draws.Next() < settings.adFillRate;
        std::weak_ptr<BannerView> weak = banner;
        auto self = weak_from_this();
        deferred.After(Now(), settings.adLoadDelay, [self, weak, filled] {
            auto impl = self.lock();
            auto b = weak.lock();
            if (!impl || !b || b->destroyed()) return;
            if (b->unitId().empty() || !filled) {
                // State changes before the event, so handlers see the banner's new state.
                b->SetLoaded(false);
                b->OnBannerAdLoadFailed.Raise(b->unitId().empty()
                                                  ? AdError{1, "Invalid request: the ad unit id is empty."}
                                                  : AdError{3, "No fill."});
                return;
            }
            b->SetLoaded(true, impl->NextResponse());
            b->OnBannerAdLoaded.Raise();
            // The paid event depends on visibility at this moment; becoming visible later does not
            // raise it from here.
            if (b->visible()) b->OnAdPaid.Raise(impl->Value(AdFormat::Banner));
        });
    }

    // Nothing to do, because visibility and position are read afresh each frame.
    void BannerChanged(BannerView&) override {}

    // Requires `showing` to be set. It is moved out and reset before the event, so a handler may
    // present another ad immediately, while the local copy keeps the closing ad alive.
    void Close() {
        Showing s = std::move(*showing);
        showing.reset();
        Log::Debug(fmt::format("ads: {} closed", AdFormatName(s.ad->format())));
        s.ad->OnAdFullScreenContentClosed.Raise();
    }

    void Frame(Scene& scene) {
        // Runs first, so an ad presented from a load callback opens in this same frame. The canvas
        // is synced last to show the outcome.
        deferred.Run(Now());
        // A press acts once: as a click of the overlay's UI while an EventSystem
        // reads the pointer, else through the headless check.
        const bool uiInput = ServiceOverlayCanvas::EventSystemTakesInput(scene);
        const bool buttonClicked = canvas.TakeButtonClick();
        const int bannerClicked = canvas.TakeBannerClick();
        Run(uiInput, buttonClicked, bannerClicked);
        SyncCanvas(scene);
    }

    void Run(bool uiInput, bool buttonClicked, int bannerClicked) {
        if (showing) {
            if (!showing->opened) {
                // On screen from this frame; the countdown starts with the next.
                showing->opened = true;
                // A local owner keeps the ad valid through both events, whatever the handlers do.
                auto ad = showing->ad;
                Log::Debug(fmt::format("ads: {} opened", AdFormatName(ad->format())));
                ad->OnAdFullScreenContentOpened.Raise();
                ad->OnAdPaid.Raise(Value(ad->format()));
            } else if (buttonClicked || (!uiInput && OverlayButtonPressed(OverlayCornerButton()))) {
                Close();
            } else {
                // Clamped at zero: with 0.02 s left and a 0.033 s frame, the result is 0, not
                // -0.013.
                showing->left = std::max(0.0, showing->left - Time::UnscaledDeltaTime());
                if (showing->left <= 0.0) {
                    // The flag stops the reward repeating on every frame that the ad stays open at
                    // zero.
                    if (showing->ad->format() == AdFormat::Rewarded && !showing->rewarded) {
                        showing->rewarded = true;
                        // The unchecked cast relies on the Rewarded format being used only for
                        // RewardedAd objects, as LoadRewarded does.
                        const AdReward reward = static_cast<RewardedAd&>(*showing->ad).GetRewardItem();
                        Log::Debug("ads: reward earned");
                        if (showing->onReward) showing->onReward(reward);
                    }
                    // Without auto-close the ad remains at zero until its button is pressed.
                    if (showing && settings.adAutoClose) Close();
                }
            }
            return;  // the overlay takes every press while it shows
        }
        // The index refers to the strips last drawn, not to `banners`, whose order may have
        // changed since. A click on a vanished or hidden banner is swallowed.
        if (bannerClicked >= 0 && static_cast<size_t>(bannerClicked) < drawnBanners.size()) {
            if (auto b = drawnBanners[static_cast<size_t>(bannerClicked)].lock(); b && b->visible())
                Clicked(*b);
            return;
        }
        // While the EventSystem reads the pointer, the headless check below would be a second
        // route for the same press.
        if (uiInput) return;
        for (const auto& weak : banners) {
            auto b = weak.lock();
            if (!b || !b->visible()) continue;
            if (OverlayButtonPressed(RectOf(*b))) {
                Clicked(*b);
                // One press reaches one banner. Leaving here also matters because a click handler
                // may load a banner and so modify the list being walked.
                break;
            }
        }
    }

    // There is no landing page, so the opened and closed events follow the click back to back.
    static void Clicked(BannerView& b) {
        b.OnAdClicked.Raise();
        b.OnAdFullScreenContentOpened.Raise();
        b.OnAdFullScreenContentClosed.Raise();
    }

    std::vector<std::shared_ptr<BannerView>> VisibleBanners() const {
        std::vector<std::shared_ptr<BannerView>> out;
        for (const auto& weak : banners)
            if (auto b = weak.lock(); b && b->visible()) out.push_back(std::move(b));
        return out;
    }

    std::optional<OverlayView> View() const {
        if (!showing) return std::nullopt;
        const Showing& s = *showing;
        OverlayView v;
        const bool rewarded = s.ad->format() == AdFormat::Rewarded;
        v.title = rewarded ? "Rewarded advertisement" : "Advertisement";
        // Rounding up shows 4.2 as 5 and reaches 0 only when the countdown is truly over, so "Ad
        // finished" cannot appear early.
        const int secs = static_cast<int>(std::ceil(s.left));
        if (rewarded)
            v.text = s.rewarded ? "Reward earned" : fmt::format("Reward in {} s", secs);
        else
            v.text = secs > 0 ? fmt::format("Ad ends in {} s", secs) : "Ad finished";
        v.buttonLabel = "X";
        v.button = OverlayCornerButton();
        return v;
    }

    void SyncCanvas(Scene& scene) {
        drawnBanners.clear();
        std::vector<ScreenRect> rects;
        // Both lists grow together, so strip i on the canvas always matches drawnBanners[i].
        for (auto& b : VisibleBanners()) {
            rects.push_back(RectOf(*b));
            drawnBanners.push_back(b);
        }
        canvas.Sync(scene, View(), rects);
    }

    static ScreenRect RectOf(const BannerView& b) {
        const float h = b.GetHeightInPixels();
        const float w = b.GetWidthInPixels();
        // Centres horizontally: a 320-pixel banner on a 1000-pixel screen starts at 340. Since y
        // grows upwards, a 50-pixel banner on a 600-pixel screen sits at 0 for Bottom and at 550
        // for other positions.
        const float x = (static_cast<float>(Screen::width()) - w) * 0.5f;
        return b.position() == AdPosition::Bottom
                   ? ScreenRect{x, 0, w, h}
                   : ScreenRect{x, static_cast<float>(Screen::height()) - h, w, h};
    }
};

DesktopAdNetwork::DesktopAdNetwork(Engine& engine, const ServiceSettings& settings)
    : m_impl(std::make_shared<Impl>()), m_engine(engine) {
    m_impl->settings = settings;
    // Replaces the placeholder state. The same seed and settings give the same fill results for
    // the same order of requests.
    m_impl->draws.state = settings.SeedOr(Random::CurrentSeed()) ^ 0xA5A5'0000'AD00'0001ull;
    m_hook = engine.AddPhaseHook(FramePhase::Input, [this] { Frame(); });
}

DesktopAdNetwork::~DesktopAdNetwork() {
    // The hook captures `this` and must not outlive it.
    m_engine.RemoveHook(m_hook);
}

void DesktopAdNetwork::Initialize(std::function<void(const AdInitStatus&)> onComplete) {
    // A call made while the first is still pending falls through and queues its own delayed
    // completion, so each caller gets an answer.
    if (m_impl->initRequested && m_impl->initialized) {
        // Already up: answer again, later, as the first time.
        m_impl->deferred.After(m_impl->Now(), 0, [onComplete] {
            if (onComplete) onComplete({kAdapterName, true});
        });
        return;
    }
    m_impl->initRequested = true;
    std::weak_ptr<Impl> self = m_impl;
    m_impl->deferred.After(m_impl->Now(), m_impl->settings.adInitDelay, [self, onComplete] {
        auto impl = self.lock();
        if (!impl) return;
        // Set before the callback, which may check IsInitialized().
        impl->initialized = true;
        Log::Debug("ads: initialised");
        if (onComplete) onComplete({kAdapterName, true});
    });
}

bool DesktopAdNetwork::IsInitialized() const {
    return m_impl->initialized;
}

void DesktopAdNetwork::LoadInterstitial(const std::string& unitId, InterstitialLoadCallback onLoaded) {
    // Load handles fill, delay and errors; the factory runs only on success to build the concrete
    // ad type.
    m_impl->Load<InterstitialAd>(
        AdFormat::Interstitial, unitId, std::move(onLoaded),
        [](const std::string& unit, AdResponseInfo info, std::weak_ptr<AdPresenter> p) {
            return std::make_shared<InterstitialAd>(AdFormat::Interstitial, unit, std::move(info),
                                                    std::move(p));
        });
}

void DesktopAdNetwork::LoadRewarded(const std::string& unitId, RewardedLoadCallback onLoaded) {
    m_impl->Load<RewardedAd>(
        AdFormat::Rewarded, unitId, std::move(onLoaded),
        [](const std::string& unit, AdResponseInfo info, std::weak_ptr<AdPresenter> p) {
            // Every rewarded ad carries this same fixed reward.
            return std::make_shared<RewardedAd>(unit, std::move(info), std::move(p), AdReward{"Reward", 1});
        });
}

std::shared_ptr<BannerView> DesktopAdNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                           AdPosition position) {
    // The banner only holds a weak link to the presenter here; it joins the drawn list once
    // LoadBanner is called for it.
    return std::make_shared<BannerView>(unitId, size, position, std::weak_ptr<AdPresenter>(m_impl));
}

AdSize DesktopAdNetwork::AdaptiveBannerSize(int widthPixels) const {
    // Width is raised to at least 1, so -5 becomes 1, and height comes from the settings whatever
    // the width.
    return {std::max(1, widthPixels), m_impl->settings.bannerHeight};
}

bool DesktopAdNetwork::IsShowingFullScreen() const {
    return m_impl->showing.has_value();
}

std::optional<OverlayView> DesktopAdNetwork::Overlay() const {
    return m_impl->View();
}

double DesktopAdNetwork::CountdownLeft() const {
    // Zero also means that no ad is showing; IsShowingFullScreen tells that apart from a finished
    // countdown.
    return m_impl->showing ? m_impl->showing->left : 0.0;
}

std::vector<ScreenRect> DesktopAdNetwork::BannerRects() const {
    std::vector<ScreenRect> out;
    // Computed from the current banners, so it can differ from the strips drawn at the last sync.
    for (const auto& b : m_impl->VisibleBanners()) out.push_back(Impl::RectOf(*b));
    return out;
}

void DesktopAdNetwork::Frame() {
    m_impl->Frame(m_engine.scene());
}

}  // namespace host
