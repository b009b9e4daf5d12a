// ServiceSettings: how the desktop stand-ins behave.
//
// Read from a JSON file (the app uses <config dir>/services.json) and then
// from environment variables, which win. Unknown keys and bad values are
// reported with the file and key and the default is kept. A missing file is
// not an error. Every value has a default that makes the stand-ins behave
// like a well-filled ad network with no consent form.
//
//   key                      environment variable             default
//   seed                     MERGEDIG_SERVICES_SEED           the game's seed
//   adInitDelay              MERGEDIG_AD_INIT_DELAY           0.5 s
//   adLoadDelay              MERGEDIG_AD_LOAD_DELAY           2 s
//   adFillRate               MERGEDIG_AD_FILL_RATE            1 (0..1)
//   interstitialSeconds      MERGEDIG_AD_INTERSTITIAL_SECONDS 5 s countdown
//   rewardedSeconds          MERGEDIG_AD_REWARDED_SECONDS     15 s countdown
//   adAutoClose              MERGEDIG_AD_AUTO_CLOSE           true: closes itself when the countdown ends
//   interstitialValueMicros  —                                 20000
//   rewardedValueMicros      —                                 40000
//   bannerValueMicros        —                                 1000
//   adCurrency               —                                 "USD"
//   bannerHeight             —                                 50 px
//   consentStatus            MERGEDIG_CONSENT_STATUS          "notRequired" | "obtained" | "required" | "error"
//   consentDelay             —                                 0 s
//   installerName            MERGEDIG_INSTALLER_NAME          ""
//   ratingUrl                MERGEDIG_RATING_URL              "" (then the rating dialog only logs)
//   gamepadRumble            MERGEDIG_GAMEPAD_RUMBLE          true
//
// Nothing here is a secret; the service keys live in the bundle's settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct ServiceSettings {
    std::optional<uint64_t> seed;
    double adInitDelay = 0.5;
    double adLoadDelay = 2.0;
    double adFillRate = 1.0;
    double interstitialSeconds = 5.0;
    double rewardedSeconds = 15.0;
    bool adAutoClose = true;
    int64_t interstitialValueMicros = 20000;
    int64_t rewardedValueMicros = 40000;
    int64_t bannerValueMicros = 1000;
    std::string adCurrency = "USD";
    int bannerHeight = 50;
    std::string consentStatus = "notRequired";
    double consentDelay = 0.0;
    std::string installerName;
    std::string ratingUrl;
    bool gamepadRumble = true;

    // Problems found while reading ("services.json: adFillRate: expected a number from 0 to 1").
    std::vector<std::string> problems;

    // Defaults, then the file at path (when it exists), then the environment.
    static ServiceSettings Load(const std::string& path);
    // Applies a JSON text; `where` names it in problems.
    void ApplyJson(const std::string& text, const std::string& where);
    // Applies the environment variables listed above.
    void ApplyEnvironment();
    // The seed to use: the configured one, or the fallback.
    uint64_t SeedOr(uint64_t fallback) const { return seed.value_or(fallback); }
};

}  // namespace host
