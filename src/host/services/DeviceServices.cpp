// Device services on the desktop.
#include "host/services/DeviceServices.h"

#include <algorithm>

#include <SDL.h>

#include <fmt/format.h>

#include "host/camera/CameraNudge.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/net/WebRequests.h"

namespace host {

namespace {

// Turns haptic presets into a view dip and a gamepad rumble, and turns rating requests into an
// opened address or a log line. RumbleOf is the one strength table: Play sends its values to the
// pad, and NudgeOf derives the dip from the same numbers, so editing a row changes both. Pad
// starts SDL's controller support on demand and the destructor undoes it. The Current() lookups
// share DeviceServiceOf, while both rating requests go through Open, which checks the address
// before the opener sees it.
struct Rumble {
    Uint16 low, high;
    Uint32 ms;
};

// Gives the low and high frequency motor strengths (0 to 65535) and the duration in milliseconds.
Rumble RumbleOf(HapticPreset p) {
    switch (p) {
        case HapticPreset::Selection:
            return {0x1000, 0x3000, 20};
        case HapticPreset::Success:
            return {0x4000, 0x6000, 80};
        case HapticPreset::Warning:
            return {0x6000, 0x4000, 120};
        case HapticPreset::Failure:
            return {0x8000, 0x6000, 200};
        case HapticPreset::LightImpact:
            return {0x2000, 0x2000, 30};
        case HapticPreset::MediumImpact:
            return {0x5000, 0x5000, 40};
        case HapticPreset::HeavyImpact:
            return {0x9000, 0x9000, 50};
        case HapticPreset::RigidImpact:
            return {0x3000, 0xA000, 25};
        case HapticPreset::SoftImpact:
            return {0x6000, 0x1000, 60};
    }
    // Reached only by a value outside the enum: no rumble, and NudgeOf then returns its floor of
    // 0.015.
    return {0, 0, 0};
}

// The depth of the view's dip for a preset, in world units: gentle, and deeper for stronger presets.
float NudgeOf(HapticPreset p) {
    const Rumble r = RumbleOf(p);
    // The stronger motor decides. HeavyImpact: 0x9000 is 36864, about 0.5625 of full scale, so
    // 0.015 + 0.0225 = 0.0375. RigidImpact dips deepest, at about 0.040, through its high motor
    // alone.
    return 0.015f + 0.04f * static_cast<float>(std::max(r.low, r.high)) / 65535.0f;
}

// HapticPresetFromName searches this list, so a preset left out of it could not be found by name.
constexpr HapticPreset kPresets[] = {
    HapticPreset::Selection,   HapticPreset::Success,     HapticPreset::Warning,
    HapticPreset::Failure,     HapticPreset::LightImpact, HapticPreset::MediumImpact,
    HapticPreset::HeavyImpact, HapticPreset::RigidImpact, HapticPreset::SoftImpact};

template <class T>
T* DeviceServiceOf() {
    // Without a current engine the result is null, so callers of the Current() functions must
    // check it.
    Engine* e = Engine::Current();
    return e ? e->GetService<T>() : nullptr;
}

}  // namespace

const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return "Selection";
        case HapticPreset::Success:
            return "Success";
        case HapticPreset::Warning:
            return "Warning";
        case HapticPreset::Failure:
            return "Failure";
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::MediumImpact:
            return "MediumImpact";
        case HapticPreset::HeavyImpact:
            return "HeavyImpact";
        case HapticPreset::RigidImpact:
            return "RigidImpact";
        case HapticPreset::SoftImpact:
            return "SoftImpact";
    }
    return "?";
}

// The match is exact and case-sensitive: "Success" is found, while "success" and an empty name
// give nullopt.
std::optional<HapticPreset> HapticPresetFromName(std::string_view name) {
    for (HapticPreset p : kPresets)
        if (name == HapticPresetName(p)) return p;
    return std::nullopt;
}

Haptics* Haptics::Current() {
    return DeviceServiceOf<Haptics>();
}
InstallSource* InstallSource::Current() {
    return DeviceServiceOf<InstallSource>();
}
RatingDialog* RatingDialog::Current() {
    return DeviceServiceOf<RatingDialog>();
}

DesktopHaptics::DesktopHaptics(const ServiceSettings& settings) : m_rumble(settings.gamepadRumble) {}

DesktopHaptics::~DesktopHaptics() {
    // The pad is closed before the subsystem it came from is shut down.
    if (m_pad) SDL_GameControllerClose(m_pad);
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Returns an attached controller or null. A pad already held is reused; without one, each call
// searches again, so a pad plugged in later is picked up.
_SDL_GameController* DesktopHaptics::Pad() {
    if (!m_rumble) return nullptr;
    if (!m_subsystem) {
        // Opened on first use, so runs without haptics never touch the device list.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Debug(std::string("haptics: no gamepad support: ") + SDL_GetError());
            // Switches rumble off for good, so a failed start is not tried again on each Play.
            m_rumble = false;
            return nullptr;
        }
        m_subsystem = true;
    }
    // An unplugged pad leaves a stale handle; dropping it lets the search below choose another
    // one.
    if (m_pad && !SDL_GameControllerGetAttached(m_pad)) {
        SDL_GameControllerClose(m_pad);
        m_pad = nullptr;
    }
    if (!m_pad) {
        SDL_GameControllerUpdate();
        // The loop stops at the first controller that opens; a failed open leaves m_pad null and
        // the next device is tried.
        for (int i = 0; i < SDL_NumJoysticks() && !m_pad; ++i)
            if (SDL_IsGameController(i)) m_pad = SDL_GameControllerOpen(i);
    }
    return m_pad;
}

// The count, the log line and the dip happen for each call, even when rumble is off or no pad is
// attached.
void DesktopHaptics::Play(HapticPreset preset) {
    ++m_played;
    Log::Debug(fmt::format("haptics: {}", HapticPresetName(preset)));
    // No motor on a desktop: the view dips a little instead, more for the stronger presets.
    CameraNudge::Request(NudgeOf(preset));
    if (_SDL_GameController* pad = Pad()) {
        const Rumble r = RumbleOf(preset);
        SDL_GameControllerRumble(pad, r.low, r.high, r.ms);
    }
}

DesktopRatingDialog::DesktopRatingDialog(const ServiceSettings& settings,
                                         std::function<bool(const std::string&)> opener)
    : m_url(settings.ratingUrl), m_opener(std::move(opener)) {
    // SDL_OpenURL returns 0 on success, hence the comparison to get the opener's true-for-success
    // result.
    if (!m_opener) m_opener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

void DesktopRatingDialog::Open(const char* what) {
    if (m_url.empty()) {
        Log::Info(fmt::format("rating: the {} was asked for (no rating address is set)", what));
        return;
    }
    // Only web addresses: the opener would run whatever program a file or
    // custom address is bound to.
    if (m_url.rfind("https://", 0) != 0 && m_url.rfind("http://", 0) != 0) {
        Log::Warning(
            fmt::format("rating: ratingUrl must start with http:// or https://; the {} is not opened", what));
        return;
    }
    // Only the log gets the redacted form; the opener receives the full address.
    Log::Info(fmt::format("rating: opening the {} at {}", what, RedactUrl(m_url)));
    if (!m_opener(m_url))
        Log::Warning(fmt::format("rating: the address could not be opened: {}", SDL_GetError()));
}

}  // namespace host
