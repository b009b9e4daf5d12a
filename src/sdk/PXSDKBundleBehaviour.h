// PXSDKBundleBehaviour: the bootstrap of the advertising and analytics bundle.
//
// One object at the root of the game's scene carries it. When the object
// wakes up the bootstrap reads the settings asset, adds the routine runner
// and the play-time tracker to its object, gathers consent, applies the log
// level and checks the install source (which decides whether the game
// analytics client starts). When consent has been answered, or at the latest
// after 60 s of game time, it starts analytics and then advertising, once per
// run. With the frame-rate label or developer mode on it draws the label in
// the debug overlay.
//
// The ad network, consent, analytics and install-source clients are the
// engine's services (the application installs the desktop stand-ins).
//
// Lifetime: the bootstrap's run ends with its object; the bundle's
// process-wide state (install-source flag, plain singletons, settings) is
// reset then, so a later run in the same process starts afresh.
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/core/Component.h"
#include "sdk/PXLog.h"
#include "sdk/SDKBundleSettings.h"

struct OverlayStyle {
    int fontSize = 14;
    bool bold = false;
    float r = 1, g = 1, b = 1, a = 1;
};

// A text the overlay draws, in screen pixels from the top-left corner.
struct OverlayLabel {
    float x = 0, y = 0, width = 0, height = 0;
    std::string text;
};

namespace host {
class FieldTable;
}

class PXSDKBundleBehaviour : public host::Behaviour {
public:
    static const host::FieldTable& Fields();
    static constexpr const char* TAG = "PXSDKBundle";
    static constexpr const char* InstallSourcePlugin = "com.px.installsource.PXInstallSource";
    static constexpr const char* StoreInstaller = "com.android.vending";

    static inline PXSDKBundleBehaviour* instance = nullptr;
    // Installed from the store; fixed for the run once CheckKey has run.
    static inline bool IsCheckKey = false;

    std::optional<SDKBundleSettings> Settings;
    ::PXLogLevel PXLogLevel = ::PXLogLevel::DEBUG;
    std::optional<bool> _isInitialized;
    bool isWaitCallBack = false;
    float curWaitCallBackTime = 0;
    float waitCallBackTime = 60;
    float fps = 0;
    float frameMS = 0;
    std::string fpsText;
    OverlayStyle style;
    float elapsedIntervalTime = 0;
    int32_t intervalFrameCount = 0;
    float updateInterval = 0.5f;

    // Whether this run's bootstrap found its settings and registered.
    bool IsRegistered() const { return instance == this; }
    // What the overlay draws this frame (empty when neither the label nor
    // developer mode is on).
    std::vector<OverlayLabel> OverlayLabels() const;

protected:
    void Awake() override;
    void Update() override;
    void OnOverlay() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnConsetnCallBack();
    void OnTrackingCallBack();
    void InitSDK();
    void CheckKey();
    bool m_subscribed = false;
};
