// SDKBundle: settings accessors and analytics wrappers.
#include "sdk/SDKBundle.h"

#include "framework/core/StringFormat.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/PXLog.h"

namespace {

// Keeps the bundle's settings in one process-wide slot, offers them through getters, and passes
// analytics events on to AnalyticsManager. SDKSettings loads the slot on demand, and S puts
// defaults in place of missing settings, so the getters work without a settings asset. UseSettings
// fills the slot by hand, and ResetSettings empties it so that the next read loads again.
struct SettingsSlot {
    bool loaded = false;
    std::optional<SDKBundleSettings> settings;
};
SettingsSlot& Slot() {
    // A function-local static is built on first use, so the slot is ready even for a caller that
    // runs during static initialisation.
    static SettingsSlot slot;
    return slot;
}

// The settings, or the defaults when there are none.
const SDKBundleSettings& S() {
    // Static because S returns a reference, which must outlive the call.
    static const SDKBundleSettings defaults;
    const SDKBundleSettings* s = SDKBundle::SDKSettings();
    return s ? *s : defaults;
}

}  // namespace

const SDKBundleSettings* SDKBundle::SDKSettings() {
    SettingsSlot& slot = Slot();
    if (!slot.loaded) {
        // A failed read is not kept: the asset may be there at the next start.
        slot.settings = SDKBundleSettings::Load();
        slot.loaded = slot.settings.has_value();
    }
    // The pointer leads into the slot, so it must not be kept across UseSettings or ResetSettings.
    // A caller that needs the values for longer takes a copy, as the bootstrap does.
    return slot.settings ? &*slot.settings : nullptr;
}

void SDKBundle::UseSettings(std::optional<SDKBundleSettings> settings) {
    Slot().settings = std::move(settings);
    // Set even when nullopt is passed: SDKSettings then returns null without trying to load the
    // asset, and the getters give defaults.
    Slot().loaded = true;
}

void SDKBundle::ResetSettings() {
    // Clearing the loaded flag along with the settings is what makes the next SDKSettings call
    // load again.
    Slot() = SettingsSlot{};
}

float SDKBundle::GetInterIntervalTime() {
    return S().interstitialIntervalTime;
}
bool SDKBundle::IsEnableOpenIntervalTime() {
    return S().enableOpenIntervalTime;
}
float SDKBundle::GetFirstOpenInterIntervalTime() {
    return S().firstOpenInterstitialIntervalTime;
}
float SDKBundle::GetOpenInterIntervalTime() {
    return S().OpenInterstitialIntervalTime;
}
std::string SDKBundle::GetRewardUnitID() {
    return S().androidRewardAdUnitID;
}
std::string SDKBundle::GetInterUnitID() {
    return S().androidInterstitialAdUnitID;
}
std::string SDKBundle::GetBannerUnitID() {
    return S().androidBannerAdUnitID;
}
BannerColor SDKBundle::GetBannerBGColor() {
    return S().bannerBGColor;
}
bool SDKBundle::IsEnableAndroidBannerAd() {
    return S().enableBanner;
}
bool SDKBundle::IsEnableIOSBannerAd() {
    return S().enableIOSBanner;
}
bool SDKBundle::IsEnableDevMode() {
    return S().enableDevMode;
}
std::string SDKBundle::GetSDKKey() {
    return S().maxSDKKey;
}
std::string SDKBundle::GetFacebookID() {
    return S().facebookAppId;
}
std::string SDKBundle::GetSingularAPIKey() {
    return S().SingularAPIkey;
}
std::string SDKBundle::GetSingularSecretkey() {
    return S().SingularSecretkey;
}

void SDKBundle::TrackCustomEvent(const std::string& name, const std::optional<EventProperties>& properties) {
    AnalyticsManager::TrackCustomEvent(name, properties);
}

void SDKBundle::TrackCustomEvent(const std::string& name, const EventParts& parts) {
    // Exactly maxEventCount parts pass quietly. More are logged as an error, yet the event is
    // still sent with all its parts.
    if (parts.size() > static_cast<size_t>(maxEventCount))
        PXLog::LogE(
            "Event Error",
            GameFrame::Text::Format("More than  {0} events count, please use other methods!", maxEventCount));
    AnalyticsManager::TrackCustomEvent(name, parts);
}

void SDKBundle::TrackFaceBookCustomEvent(const std::string& name, const EventProperties& properties) {
    AnalyticsManager::TrackFaceBookCustomEvent(name, properties);
}

void SDKBundle::TrackFaceBookCustomEvent(const std::string& name, const std::optional<std::string>& parameter,
                                         const std::optional<std::string>& value) {
    AnalyticsManager::TrackFaceBookCustomEvent(name, parameter, value);
}

void SDKBundle::TrackFirebaseCustomEvent(const std::string& name, const std::optional<std::string>& parameter,
                                         const std::optional<std::string>& value) {
    AnalyticsManager::TrackFireBaseCustomEvent(name, parameter, value);
}

void SDKBundle::TrackSingularCustomEvent(const std::string& name,
                                         const std::optional<EventProperties>& properties) {
    AnalyticsManager::TrackSingularCustomEvent(name, properties);
}

void SDKBundle::LevelTotalEvent() {
    // Goes to the Singular service alone and carries no level number or properties.
    TrackSingularCustomEvent("level_Total_Count", std::nullopt);
}

void SDKBundle::GameLevelEvent(int32_t worldID, int32_t level) {
    // World 2 and level 5 give "level:2:5". The numbers are part of the name, so the part list
    // stays empty. EventParts is spelled out because a bare {} would fit both TrackCustomEvent
    // overloads and not compile.
    TrackCustomEvent(GameFrame::Text::Format("level:{0}:{1}", worldID, level), EventParts{});
}

void SDKBundle::GameProductionEvent(int32_t worldID, int32_t index) {
    TrackCustomEvent(GameFrame::Text::Format("production:{0}:{1}", worldID, index), EventParts{});
}

void SDKBundle::OnGameStarted(int32_t level) {
    TrackCustomEvent("GameStarted:" + std::to_string(level), EventParts{});
}

void SDKBundle::GameSuccess(int32_t level, int32_t score) {
    // Level 3 with score 90 gives "GameSuccess:3:90", so each different score makes a different
    // event name.
    TrackCustomEvent(GameFrame::Text::Format("GameSuccess:{0}:{1}", level, score), EventParts{});
}

void SDKBundle::GameFailed(int32_t level, int32_t score) {
    TrackCustomEvent(GameFrame::Text::Format("GameFailed:{0}:{1}", level, score), EventParts{});
}
