// Device services: haptics, the install source and the rating dialog.
//
// Haptics      — plays a named preset. The desktop logs it at debug level and
//                rumbles the first connected gamepad (when allowed by settings).
// InstallSource — the name of the installer the app came from; on the desktop
//                the settings' installerName, empty by default.
// RatingDialog — asks the player to rate the game. The desktop logs the
//                request, or opens the settings' ratingUrl (http or https only)
//                with the desktop's opener.
// Ownership: engine services. Threading: main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/services/ServiceSettings.h"

struct _SDL_GameController;

namespace host {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};
const char* HapticPresetName(HapticPreset preset);
std::optional<HapticPreset> HapticPresetFromName(std::string_view name);

class Haptics {
public:
    virtual ~Haptics() = default;
    static Haptics* Current();
    virtual void Play(HapticPreset preset) = 0;
};

class InstallSource {
public:
    virtual ~InstallSource() = default;
    static InstallSource* Current();
    virtual std::string GetPackageInstallerName() const = 0;
};

class RatingDialog {
public:
    virtual ~RatingDialog() = default;
    static RatingDialog* Current();
    // The in-app rating prompt.
    virtual void ShowRate() = 0;
    // The store page of the game.
    virtual void ShowJumpRate() = 0;
};

class DesktopHaptics final : public Haptics {
public:
    explicit DesktopHaptics(const ServiceSettings& settings);
    ~DesktopHaptics() override;
    void Play(HapticPreset preset) override;
    int playedCount() const { return m_played; }

private:
    _SDL_GameController* Pad();
    bool m_rumble;
    bool m_subsystem = false;
    _SDL_GameController* m_pad = nullptr;
    int m_played = 0;
};

class DesktopInstallSource final : public InstallSource {
public:
    explicit DesktopInstallSource(const ServiceSettings& settings) : m_name(settings.installerName) {}
    std::string GetPackageInstallerName() const override { return m_name; }

private:
    std::string m_name;
};

class DesktopRatingDialog final : public RatingDialog {
public:
    // opener opens an address and says whether it could; by default SDL_OpenURL.
    explicit DesktopRatingDialog(const ServiceSettings& settings,
                                 std::function<bool(const std::string&)> opener = nullptr);
    void ShowRate() override { Open("rating dialog"); }
    void ShowJumpRate() override { Open("store page"); }

private:
    void Open(const char* what);
    std::string m_url;
    std::function<bool(const std::string&)> m_opener;
};

}  // namespace host
