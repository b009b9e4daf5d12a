// PXSDKBundleBehaviour: bootstrap, consent wait, start-up order and the frame-rate label.
#include "sdk/PXSDKBundleBehaviour.h"

#include <cmath>
#include <exception>

#include "framework/components/RegisterComponent.h"
#include "framework/core/StringFormat.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/Time.h"
#include "host/render/OverlayDraw.h"
#include "host/services/DeviceServices.h"
#include "sdk/AdManager.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/ConsentMgr.h"
#include "sdk/PXCoDelegator.h"
#include "sdk/PXSDKTime.h"
#include "sdk/SDKBundle.h"
#include "sdk/Tracking.h"

// {"type": "PXSDKBundleBehaviour", "PXLogLevel": "DEBUG"}
const host::FieldTable& PXSDKBundleBehaviour::Fields() {
    static const host::FieldTable table{
        GameFrame::EnumField("PXLogLevel", &PXSDKBundleBehaviour::PXLogLevel),
    };
    return table;
}
// One bundle per game: copies are refused.
MERGEDIG_REGISTER_COMPONENT(PXSDKBundleBehaviour, "PXSDKBundleBehaviour", host::NotCopied);

namespace {

// Round to two decimals, halves to even.
float Round2(double v) {
    // With the default rounding mode, 59.876 becomes 5987.6, then 5988, then 59.88.
    return static_cast<float>(std::nearbyint(v * 100.0) / 100.0);
}

}  // namespace

void PXSDKBundleBehaviour::Awake() {
    // A refused object never sets instance, so IsRegistered stays false and its Update and
    // OnDestroy do nothing.
    if (gameObject()->parent()) {
        host::Log::Error("PXSDKBundle prefab HAS to be at the ROOT level!");
        return;
    }
    const SDKBundleSettings* loaded = SDKBundle::SDKSettings();
    if (!loaded) {
        host::Log::Error("Can't find PXSDKBundle Settings file.");
        return;
    }
    if (instance && instance != this) {
        if (gameObject()->scene()) gameObject()->scene()->Destroy(gameObject());
        return;
    }
    instance = this;
    // Filled before consent is asked for, because InitSDK dereferences Settings without a check
    // and can run inside ConsentMgr::Init. It is a copy, so it does not depend on the shared
    // settings slot.
    Settings = *loaded;

    // The scene has no scene changes, so the object lives as long as the run.
    gameObject()->AddComponent<PXCoDelegator>();
    gameObject()->AddComponent<PXSDKTime>();

    style.fontSize = 40;
    style.bold = true;
    style.r = 0, style.g = 1, style.b = 0, style.a = 1;

    PXLog::Log(TAG, "Initializing GDPR");
    // Set before Init, since InitSDK may clear it during that call. Set afterwards, it would leave
    // the countdown running although the bundle had started.
    isWaitCallBack = true;
    ConsentMgr::Instance().ConsentCallBackEvent.Add(
        BundleEvent<>::Handler::Bind(this, &PXSDKBundleBehaviour::OnConsetnCallBack));
    m_subscribed = true;
    ConsentMgr::Instance().Init();  // may call back at once

    // Consent lines logged before this point use the earlier level, DEBUG in a fresh run. If
    // consent was answered inside Init, InitSDK may already have run by now.
    PXLog::Initialize(PXLogLevel);
    CheckKey();
}

void PXSDKBundleBehaviour::CheckKey() {
    IsCheckKey = false;
    try {
        host::InstallSource* source = host::InstallSource::Current();
        // Thrown so that a missing service ends like a failing one: logged, with IsCheckKey false.
        if (!source) throw std::runtime_error(std::string(InstallSourcePlugin) + " is not available");
        const std::string name = source->GetPackageInstallerName();
        PXLog::Log(TAG, "Install Source_" + name);
        // An empty installer name gives npos, so it counts as not installed from the store.
        IsCheckKey = name.find(StoreInstaller) != std::string::npos;
        PXLog::Log(TAG, std::string("CheckKey ") + (IsCheckKey ? "True" : "False"));
    } catch (const std::exception& e) {
        PXLog::LogE(TAG, std::string("CheckKey failed: ") + e.what());
        IsCheckKey = false;
    }
    // Developer mode starts game analytics for other installs too, but leaves IsCheckKey false.
    if (IsCheckKey || (Settings && Settings->enableDevMode)) AnalyticsManager::InstantiateGameAnalytics();
}

void PXSDKBundleBehaviour::OnConsetnCallBack() {
    // The countdown starts again for the tracking answer. If consent arrives after 50 s and
    // tracking is still open, the timeout comes 60 s later, at about 110 s.
    curWaitCallBackTime = 0;
    const auto handler = BundleEvent<>::Handler::Bind(this, &PXSDKBundleBehaviour::OnTrackingCallBack);
    // The consent event can arrive twice, and OnDestroy removes just one subscription, so the
    // handler must not be added a second time.
    if (!Tracking::callBackEvent.Contains(handler)) Tracking::callBackEvent.Add(handler);
    // False means no answer is awaited and the start goes ahead now. True leaves it to
    // OnTrackingCallBack or to the timeout in Update.
    if (!Tracking::TryIsAdvertisingTracking()) InitSDK();
}

void PXSDKBundleBehaviour::OnTrackingCallBack() {
    InitSDK();
}

void PXSDKBundleBehaviour::InitSDK() {
    // Consent, tracking and the timeout can each lead here, and the first one wins. The flag is
    // set before the start calls, so a callback raised during them returns at once.
    if (_isInitialized.has_value()) return;
    _isInitialized = true;
    isWaitCallBack = false;
    AnalyticsManager::Initialize(*Settings, false);
    PXLog::Log(TAG, "Initializing Analytics");
    if (AdManager* ads = AdManager::Instance()) ads->Init();
    PXLog::Log(TAG, "Initializing Ads");
}

void PXSDKBundleBehaviour::Update() {
    if (!IsRegistered()) return;
    if (isWaitCallBack) {
        curWaitCallBackTime += host::Time::DeltaTime();
        if (curWaitCallBackTime >= waitCallBackTime) {
            isWaitCallBack = false;
            curWaitCallBackTime = 0;
            InitSDK();
        }
    }
    if (Settings && Settings->enableFPS) {
        ++intervalFrameCount;
        // Unscaled time keeps the frame rate right while the game is slowed or paused.
        elapsedIntervalTime += host::Time::UnscaledDeltaTime();
        if (elapsedIntervalTime >= updateInterval) {
            // 30 frames in 0.5 s give 60 FPS and 16.67 ms per frame. The count is at least 1 here,
            // so the second division is never by zero.
            fps = Round2(static_cast<double>(intervalFrameCount) / elapsedIntervalTime);
            frameMS = Round2(static_cast<double>(elapsedIntervalTime) * 1000.0 / intervalFrameCount);
            intervalFrameCount = 0;
            elapsedIntervalTime = 0;
            fpsText = GameFrame::Text::Format("FPS: {0:.00} ({1:.00} ms)", fps, frameMS);
        }
    }
}

std::vector<OverlayLabel> PXSDKBundleBehaviour::OverlayLabels() const {
    // With developer mode alone the first label stays empty, because Update fills fpsText only
    // when enableFPS is set.
    if (!Settings || !(Settings->enableFPS || Settings->enableDevMode)) return {};
    return {{40, 0, 200, 100, fpsText}, {40, 60, 200, 100, "Dev Test"}};
}

void PXSDKBundleBehaviour::OnOverlay() {
    // The overlay phase runs inside the debug layer's frame when there is one.
    if (!host::OverlayDraw::FrameOpen()) return;
    const glm::vec4 colour(style.r, style.g, style.b, style.a);
    for (const OverlayLabel& label : OverlayLabels()) {
        host::OverlayDraw::ForegroundText(glm::vec2(label.x, label.y), glm::vec2(label.width, label.height),
                                          static_cast<float>(style.fontSize), colour, label.text, style.bold);
    }
}

void PXSDKBundleBehaviour::OnApplicationPause(bool paused) {
    if (!paused && IsRegistered()) AnalyticsManager::OnApplicationResume();
}

void PXSDKBundleBehaviour::OnDestroy() {
    // A duplicate or refused bootstrap must not reset the state that the registered one is still
    // using.
    if (!IsRegistered()) return;
    // The run ends with its bootstrap: what the bundle keeps for the process
    // goes back to the state of a new start.
    Tracking::callBackEvent.Remove(
        BundleEvent<>::Handler::Bind(this, &PXSDKBundleBehaviour::OnTrackingCallBack));
    if (ConsentMgr::Exists() && m_subscribed)
        ConsentMgr::Instance().ConsentCallBackEvent.Remove(
            BundleEvent<>::Handler::Bind(this, &PXSDKBundleBehaviour::OnConsetnCallBack));
    ConsentMgr::Release();
    AnalyticsManager::Reset();
    SDKBundle::ResetSettings();
    PXLog::Reset();
    IsCheckKey = false;
    instance = nullptr;
}
