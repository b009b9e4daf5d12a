// DesktopAdNetwork: the ad network stand-in for the desktop.
//
// Loads answer after the configured delay (unscaled time), filled with the
// configured rate from a generator seeded by the settings' seed (or the
// game's), so a seeded run repeats itself exactly. A shown ad covers the
// screen with a countdown and a close button; a rewarded ad pays its reward
// only when the countdown runs out, and closing it earlier earns nothing.
// With adAutoClose the ad closes itself when the countdown ends (headless
// runs need no one to click). Banners load the same way and sit at the top
// or bottom edge. Paid events carry the configured value in micros.
// The ad and the banners are drawn by a ServiceOverlayCanvas (the scene
// object kOverlayObjectName); with an EventSystem in the scene the close
// button and the banners are pressed through it.
//
// Everything is raised from the engine's input phase (main thread).
// Ownership: an engine service; ad objects outlive it safely.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/core/Engine.h"
#include "host/services/AdNetwork.h"
#include "host/services/ServiceOverlay.h"
#include "host/services/ServiceSettings.h"

namespace host {

class DesktopAdNetwork final : public AdNetwork {
public:
    DesktopAdNetwork(Engine& engine, const ServiceSettings& settings);
    ~DesktopAdNetwork() override;

    void Initialize(std::function<void(const AdInitStatus&)> onComplete) override;
    bool IsInitialized() const override;
    void LoadInterstitial(const std::string& unitId, InterstitialLoadCallback onLoaded) override;
    void LoadRewarded(const std::string& unitId, RewardedLoadCallback onLoaded) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    AdSize AdaptiveBannerSize(int widthPixels) const override;
    bool IsShowingFullScreen() const override;

    // The full-screen ad on screen, for drawing and for the autoplay bot.
    std::optional<OverlayView> Overlay() const;
    // Seconds left on the shown ad's countdown (0 when none shows).
    double CountdownLeft() const;
    // Where each visible banner is on screen.
    std::vector<ScreenRect> BannerRects() const;
    // The frame hook: runs due answers, the countdown and the close button,
    // then brings the overlay's objects in line.
    void Frame();

    static constexpr const char* kAdapterName = "DesktopStandInAdapter";
    static constexpr const char* kOverlayObjectName = "AdOverlay";

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
    Engine& m_engine;
    Engine::HookId m_hook = 0;
};

}  // namespace host
