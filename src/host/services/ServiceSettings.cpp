// ServiceSettings: file and environment.
#include "host/services/ServiceSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "host/assets/JsonText.h"
#include "host/core/Log.h"

namespace host {

namespace {

using nlohmann::json;

struct Reader {
    ServiceSettings& s;
    std::string where;
    void Problem(const std::string& key, const std::string& what) {
        s.problems.push_back(fmt::format("{}: {}: {}", where, key, what));
    }
    void Number(const json& j, const char* key, double& out, double lo, double hi) {
        // The key must be known to exist before j[key]: on a const json, operator[] does not
        // insert, and looking up a missing key is undefined behaviour.
        if (!j.contains(key)) return;
        const json& v = j[key];
        // The type test has to come first, since get<double>() throws on a value that is not a
        // number. Whole numbers pass too, so 2 is as good as 2.0, and both bounds are allowed.
        if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
            return Problem(key, fmt::format("expected a number from {} to {}", lo, hi));
        out = v.get<double>();
    }
    void Integer(const json& j, const char* key, int64_t& out, int64_t lo, int64_t hi) {
        if (!j.contains(key)) return;
        const json& v = j[key];
        // A number written with a fraction is not an integer to the JSON library, so 50.0 is
        // refused where 50 is taken. An unsigned value above INT64_MAX turns negative in
        // get<int64_t>() and falls below a lower bound of 0.
        if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi)
            return Problem(key, fmt::format("expected a whole number from {} to {}", lo, hi));
        out = v.get<int64_t>();
    }
    void Bool(const json& j, const char* key, bool& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_boolean()) return Problem(key, "expected true or false");
        out = j[key].get<bool>();
    }
    void Text(const json& j, const char* key, std::string& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_string()) return Problem(key, "expected a text");
        out = j[key].get<std::string>();
    }
};

// Shared by the file and the environment so both accept the same words. The match is exact, case
// included.
bool ValidConsent(const std::string& s) {
    return s == "notRequired" || s == "obtained" || s == "required" || s == "error";
}

// Used only to report unknown keys. A setting read in ApplyJson but left out here would still be
// applied, yet reported as unknown.
const char* const kKeys[] = {"seed",
                             "adInitDelay",
                             "adLoadDelay",
                             "adFillRate",
                             "interstitialSeconds",
                             "rewardedSeconds",
                             "adAutoClose",
                             "interstitialValueMicros",
                             "rewardedValueMicros",
                             "bannerValueMicros",
                             "adCurrency",
                             "bannerHeight",
                             "consentStatus",
                             "consentDelay",
                             "installerName",
                             "ratingUrl",
                             "gamepadRumble"};

}  // namespace

// Works on top of whatever the object already holds: keys missing from the text keep their current
// values. Problems are collected, not thrown or logged; Load logs them.
void ServiceSettings::ApplyJson(const std::string& text, const std::string& where) {
    JsonText parsed = ParseJsonText(text, where);
    // An out-of-range number is null now: its setting keeps the default below.
    for (const std::string& p : parsed.problems) problems.push_back(p);
    json j = std::move(parsed.value);
    // Valid JSON of another kind, such as an array or a bare number, stops here too, because the
    // readers below look keys up by name.
    if (!parsed.ok || !j.is_object()) {
        problems.push_back(where + ": not a JSON object; the defaults are used");
        return;
    }
    Reader r{*this, where};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        // Compares text, as std::string against const char*, not pointers. An unknown key is only
        // reported; the known ones beside it are still read.
        for (const char* k : kKeys) known = known || it.key() == k;
        if (!known) r.Problem(it.key(), "unknown setting");
    }
    if (j.contains("seed")) {
        int64_t v = 0;
        r.Integer(j, "seed", v, 0, INT64_MAX);
        if (j["seed"].is_number_integer() && v >= 0) seed = static_cast<uint64_t>(v);
    }
    r.Number(j, "adInitDelay", adInitDelay, 0, 3600);
    r.Number(j, "adLoadDelay", adLoadDelay, 0, 3600);
    r.Number(j, "adFillRate", adFillRate, 0, 1);
    r.Number(j, "interstitialSeconds", interstitialSeconds, 0, 600);
    r.Number(j, "rewardedSeconds", rewardedSeconds, 0, 600);
    r.Bool(j, "adAutoClose", adAutoClose);
    r.Integer(j, "interstitialValueMicros", interstitialValueMicros, 0, INT64_MAX);
    r.Integer(j, "rewardedValueMicros", rewardedValueMicros, 0, INT64_MAX);
    r.Integer(j, "bannerValueMicros", bannerValueMicros, 0, INT64_MAX);
    r.Text(j, "adCurrency", adCurrency);
    // Integer writes an int64_t, so the int field goes through a copy. The range 1 to 1000 makes
    // the cast back lossless; with 2000 in the file the copy keeps the old height, 50 by default.
    int64_t banner = bannerHeight;
    r.Integer(j, "bannerHeight", banner, 1, 1000);
    bannerHeight = static_cast<int>(banner);
    // Starts from the current status, so a missing or non-text entry leaves a valid word here and
    // adds no second message. Only a text outside the four words reaches the else branch.
    std::string consent = consentStatus;
    r.Text(j, "consentStatus", consent);
    if (ValidConsent(consent))
        consentStatus = consent;
    else
        r.Problem("consentStatus", "expected \"notRequired\", \"obtained\", \"required\" or \"error\"");
    r.Number(j, "consentDelay", consentDelay, 0, 3600);
    r.Text(j, "installerName", installerName);
    r.Text(j, "ratingUrl", ratingUrl);
    r.Bool(j, "gamepadRumble", gamepadRumble);
}

// Must run after ApplyJson for the environment to win, as each variable that is accepted
// overwrites its field.
void ServiceSettings::ApplyEnvironment() {
    auto env = [](const char* name) -> const char* {
        const char* v = std::getenv(name);
        // A variable set to nothing counts as unset, so the environment cannot blank a text that
        // the file gave.
        return v && *v ? v : nullptr;
    };
    auto number = [&](const char* name, double& out, double lo, double hi) {
        const char* v = env(name);
        if (!v) return;
        char* end = nullptr;
        const double d = std::strtod(v, &end);
        // end == v means no number was found, and anything left after it is refused as well: "5s"
        // is reported rather than read as 5.
        if (end == v || *end != '\0' || d < lo || d > hi)
            problems.push_back(fmt::format("{}: expected a number from {} to {}", name, lo, hi));
        else
            out = d;
    };
    auto boolean = [&](const char* name, bool& out) {
        const char* v = env(name);
        if (!v) return;
        const std::string s = v;
        // Only these exact spellings count; "True" or "yes" is reported and the earlier value
        // stays.
        if (s == "1" || s == "true")
            out = true;
        else if (s == "0" || s == "false")
            out = false;
        else
            problems.push_back(fmt::format("{}: expected true, false, 1 or 0", name));
    };
    if (const char* v = env("MERGEDIG_SERVICES_SEED")) {
        char* end = nullptr;
        const unsigned long long s = std::strtoull(v, &end, 10);
        if (end == v || *end != '\0')
            problems.push_back("MERGEDIG_SERVICES_SEED: expected a whole number");
        else
            seed = s;
    }
    number("MERGEDIG_AD_INIT_DELAY", adInitDelay, 0, 3600);
    number("MERGEDIG_AD_LOAD_DELAY", adLoadDelay, 0, 3600);
    number("MERGEDIG_AD_FILL_RATE", adFillRate, 0, 1);
    number("MERGEDIG_AD_INTERSTITIAL_SECONDS", interstitialSeconds, 0, 600);
    number("MERGEDIG_AD_REWARDED_SECONDS", rewardedSeconds, 0, 600);
    boolean("MERGEDIG_AD_AUTO_CLOSE", adAutoClose);
    if (const char* v = env("MERGEDIG_CONSENT_STATUS")) {
        if (ValidConsent(v))
            consentStatus = v;
        else
            problems.push_back("MERGEDIG_CONSENT_STATUS: expected notRequired, obtained, required or error");
    }
    if (const char* v = env("MERGEDIG_INSTALLER_NAME")) installerName = v;
    if (const char* v = env("MERGEDIG_RATING_URL")) ratingUrl = v;
    boolean("MERGEDIG_GAMEPAD_RUMBLE", gamepadRumble);
}

// An empty path, or a file that cannot be opened, is skipped without a message, and the
// environment still applies.
ServiceSettings ServiceSettings::Load(const std::string& path) {
    ServiceSettings s;
    if (!path.empty()) {
        std::ifstream in(path);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            s.ApplyJson(text.str(), path);
        }
    }
    s.ApplyEnvironment();
    // Logged once both sources are in, file problems first; the list also stays in the result for
    // the caller.
    for (const auto& p : s.problems) Log::Warning("services settings: " + p);
    return s;
}

}  // namespace host
