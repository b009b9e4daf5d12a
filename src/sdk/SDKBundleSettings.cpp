// SDKBundleSettings: reading the asset, the user settings and the environment.
#include "sdk/SDKBundleSettings.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <variant>

#include <nlohmann/json.hpp>

#include "host/assets/JsonText.h"
#include "host/assets/Paths.h"
#include "host/core/Log.h"

namespace {

using json = nlohmann::json;
using BundleSettings = SDKBundleSettings;

using Member = std::variant<bool BundleSettings::*, float BundleSettings::*, std::string BundleSettings::*,
                            BannerColor BundleSettings::*, std::optional<std::string> BundleSettings::*>;

// One row for each setting: its JSON key, the member it fills and, for a secret, its environment
// variable. The asset reader, the user-file reader, the environment reader and SecretFields() all
// work from these rows, so a new setting needs a row here before any of them can see it.
struct Field {
    const char* name;
    Member member;
    // A non-null name does two things: it lets the user file set the field, and it makes
    // ApplyEnvironment look the variable up. Such a row must point to a plain std::string member,
    // because ApplyEnvironment takes that alternative out of the variant and std::get throws on
    // any other.
    const char* env = nullptr;  // set for secrets
};

// The table is built on the first call and then shared, so pointers returned by FindField stay
// valid for the whole run. Keys are matched exactly, including case:
// "OpenInterstitialIntervalTime" starts with a capital, while "interstitialIntervalTime" does not.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields{
        {"enableFPS", &BundleSettings::enableFPS},
        {"gameAnalyticsAndroidGameKey", &BundleSettings::gameAnalyticsAndroidGameKey,
         "MERGEDIG_GAME_ANALYTICS_GAME_KEY"},
        {"gameAnalyticsAndroidSecretKey", &BundleSettings::gameAnalyticsAndroidSecretKey,
         "MERGEDIG_GAME_ANALYTICS_SECRET_KEY"},
        {"gameAnalyticsIosGameKey", &BundleSettings::gameAnalyticsIosGameKey,
         "MERGEDIG_GAME_ANALYTICS_IOS_GAME_KEY"},
        {"gameAnalyticsIosSecretKey", &BundleSettings::gameAnalyticsIosSecretKey,
         "MERGEDIG_GAME_ANALYTICS_IOS_SECRET_KEY"},
        {"facebookAppId", &BundleSettings::facebookAppId},
        {"clientToken", &BundleSettings::clientToken, "MERGEDIG_SOCIAL_CLIENT_TOKEN"},
        {"enableOpenIntervalTime", &BundleSettings::enableOpenIntervalTime},
        {"firstOpenInterstitialIntervalTime", &BundleSettings::firstOpenInterstitialIntervalTime},
        {"OpenInterstitialIntervalTime", &BundleSettings::OpenInterstitialIntervalTime},
        {"interstitialIntervalTime", &BundleSettings::interstitialIntervalTime},
        {"maxSDKKey", &BundleSettings::maxSDKKey, "MERGEDIG_MEDIATION_KEY"},
        {"enableMaxAdReview", &BundleSettings::enableMaxAdReview},
        {"enableDevMode", &BundleSettings::enableDevMode},
        {"enableBanner", &BundleSettings::enableBanner},
        {"enableIOSBanner", &BundleSettings::enableIOSBanner},
        {"androidAdmobAppID", &BundleSettings::androidAdmobAppID},
        {"androidRewardAdUnitID", &BundleSettings::androidRewardAdUnitID},
        {"androidInterstitialAdUnitID", &BundleSettings::androidInterstitialAdUnitID},
        {"androidBannerAdUnitID", &BundleSettings::androidBannerAdUnitID},
        {"iOSAdmobAppID", &BundleSettings::iOSAdmobAppID},
        {"iOSRewardAdUnitID", &BundleSettings::iOSRewardAdUnitID},
        {"iOSInterstitialAdUnitID", &BundleSettings::iOSInterstitialAdUnitID},
        {"iOSBannerAdUnitID", &BundleSettings::iOSBannerAdUnitID},
        {"bannerBGColor", &BundleSettings::bannerBGColor},
        {"SingularAPIkey", &BundleSettings::SingularAPIkey, "MERGEDIG_ATTRIBUTION_KEY"},
        {"SingularSecretkey", &BundleSettings::SingularSecretkey, "MERGEDIG_ATTRIBUTION_SECRET"},
        {"EditorIdfa", &BundleSettings::EditorIdfa},
        {"appVersion", &BundleSettings::appVersion},
    };
    return fields;
}

// A plain scan of the table; null means that the key is not a setting, which the callers report as
// a problem and not as a failure.
const Field* FindField(std::string_view name) {
    for (const Field& f : Fields())
        if (name == f.name) return &f;
    return nullptr;
}

// rfind with position 0 can only match at the start, so "//note" is a comment key while "a//b" is
// looked up as a setting.
bool IsComment(const std::string& key) {
    return key.rfind("//", 0) == 0;
}

// Sets one field from a JSON value; a message when the value has the wrong kind.
std::string Apply(BundleSettings& s, const Field& f, const json& v) {
    // The variant's alternative picks the branch at compile time, so the member's own type decides
    // which JSON kind is accepted. Each branch checks the value before it assigns, which is why a
    // refused value leaves the field as it was. An empty return means success.
    return std::visit(
        [&](auto member) -> std::string {
            using M = std::remove_reference_t<decltype(s.*member)>;
            // M has its reference removed first, because s.*member is an lvalue and would
            // otherwise match none of these types. The last else takes what remains, BannerColor;
            // a new alternative in Member needs its own branch before it.
            if constexpr (std::is_same_v<M, bool>) {
                if (!v.is_boolean()) return "expected true or false";
                s.*member = v.get<bool>();
            } else if constexpr (std::is_same_v<M, float>) {
                if (!v.is_number()) return "expected a number";
                const double d = v.get<double>();
                // Written as !(d >= 0) so that a NaN would be refused as well. The check is made
                // on the double, before the narrowing: 0 and 1e9 pass, -1 and 2e9 do not.
                if (!(d >= 0) || d > 1e9) return "expected a number of seconds from 0";
                s.*member = static_cast<float>(d);
            } else if constexpr (std::is_same_v<M, std::string>) {
                if (!v.is_string()) return "expected a text";
                s.*member = v.get<std::string>();
            } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
                // Null is a legal value only for this kind: it clears the field, whereas a null
                // given to any other kind is refused.
                if (v.is_null())
                    s.*member = std::nullopt;
                else if (v.is_string())
                    s.*member = v.get<std::string>();
                else
                    return "expected a text or null";
            } else {
                if (!v.is_array() || (v.size() != 3 && v.size() != 4))
                    return "expected [r, g, b] or [r, g, b, a]";
                // Alpha starts at 1, so [0.2, 0.4, 0.6] gives an opaque colour. The components are
                // gathered here first: [0, 0, 2] fails on its third entry without having touched
                // the member.
                float c[4] = {1, 1, 1, 1};
                for (size_t i = 0; i < v.size(); ++i) {
                    if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1)
                        return "expected colour components from 0 to 1";
                    c[i] = v[i].get<float>();
                }
                s.*member = BannerColor{c[0], c[1], c[2], c[3]};
            }
            return {};
        },
        f.member);
}

// Shared first step of the asset and the user file. Whatever goes wrong is added to problems with
// where in front, and nullopt tells the caller that there is no object to read.
std::optional<json> ParseObject(std::string_view text, const std::string& where,
                                std::vector<std::string>& problems) {
    host::JsonTextOptions options;
    options.comments = true;
    host::JsonText parsed = host::ParseJsonText(text, where, options);
    // An out-of-range number is null now: that setting is refused on its own.
    for (const std::string& p : parsed.problems) problems.push_back(p);
    if (!parsed.ok) {
        problems.push_back(where + ": not valid JSON: " + parsed.error);
        return std::nullopt;
    }
    json doc = std::move(parsed.value);
    if (!doc.is_object()) {
        problems.push_back(where + ": expected a JSON object");
        return std::nullopt;
    }
    return doc;
}

// Nullopt means that the file could not be opened; a file that opens but is empty gives an empty
// string, which goes on to the parser.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool SDKBundleSettings::ApplyAsset(std::string_view text, const std::string& where) {
    std::optional<json> doc = ParseObject(text, where, problems);
    // Stopping here leaves every setting untouched; only problems has grown.
    if (!doc) return false;
    for (auto& [key, value] : doc->items()) {
        if (IsComment(key)) continue;
        const Field* f = FindField(key);
        if (!f) {
            problems.push_back(where + ": " + key + ": unknown setting");
            continue;
        }
        if (std::string why = Apply(*this, *f, value); !why.empty())
            problems.push_back(where + ": " + key + ": " + why);
    }
    // True even when single settings were refused, since those keep their earlier value and are
    // listed in problems. Load treats only a false result as a broken asset.
    return true;
}

void SDKBundleSettings::ApplyUserSettings(std::string_view text, const std::string& where) {
    std::optional<json> doc = ParseObject(text, where, problems);
    // A user file without the section is normal and adds no problem. The contains test has to come
    // first, because operator[] on a non-const object would insert a null under the missing key.
    if (!doc || !doc->contains("sdkBundle")) return;
    const json& section = (*doc)["sdkBundle"];
    if (!section.is_object()) {
        problems.push_back(where + ": sdkBundle: expected a JSON object");
        return;
    }
    for (auto& [key, value] : section.items()) {
        if (IsComment(key)) continue;
        const Field* f = FindField(key);
        // Two refusals share this branch: a key that is not in the table, and a known one without
        // an environment name. So "maxSDKKey" is accepted here, while "enableBanner" is reported
        // and skipped.
        if (!f || !f->env) {
            problems.push_back(
                where + ": sdkBundle/" + key +
                (f ? ": only the service keys may be set here; the rest is in the settings asset"
                   : ": unknown setting"));
            continue;
        }
        if (std::string why = Apply(*this, *f, value); !why.empty())
            problems.push_back(where + ": sdkBundle/" + key + ": " + why);
    }
}

void SDKBundleSettings::ApplyEnvironment(const EnvLookup& env) {
    for (const Field& f : Fields()) {
        if (!f.env) continue;
        // A lookup passed in replaces the process environment completely; a name it does not know
        // is not looked up with getenv afterwards.
        const char* v = env ? env(f.env) : std::getenv(f.env);
        // A variable that is set but empty counts as not set, so it cannot blank a key that the
        // asset or the user file supplied.
        if (v && *v) this->*std::get<std::string BundleSettings::*>(f.member) = v;
    }
}

std::optional<SDKBundleSettings> SDKBundleSettings::Load(const EnvLookup& env) {
    SDKBundleSettings s;
    const std::filesystem::path asset = host::Paths::Asset(std::string(SETTING_RESOURCES_PATH) + ".json");
    std::optional<std::string> text = ReadFile(asset);
    if (!text) return std::nullopt;
    // The failure is handled before the user file and the environment are read, so these cannot
    // stand in for a broken asset.
    if (!s.ApplyAsset(*text, asset.string())) {
        // A broken asset is no asset; the caller says so after these lines.
        for (const std::string& p : s.problems) host::Log::Error(p);
        return std::nullopt;
    }
    // Without a config folder the user file is skipped, but the environment below still applies.
    if (!host::Paths::Data().config.empty()) {
        const std::filesystem::path user = host::Paths::ConfigFile("settings.json");
        if (std::optional<std::string> u = ReadFile(user)) s.ApplyUserSettings(*u, user.string());
    }
    // This comes last because each step overwrites the one before: a key present in the asset, the
    // user file and the environment ends up with the environment's value.
    s.ApplyEnvironment(env);
    // By now a problem concerns one setting or the user file and the settings are still usable,
    // hence a warning where the broken asset above logs errors.
    for (const std::string& p : s.problems) host::Log::Warning(p);
    return s;
}

const std::vector<std::string>& SDKBundleSettings::SecretFields() {
    // Collected once from the table, in table order, so the list follows the rows that carry an
    // environment name.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Field& f : Fields())
            if (f.env) out.emplace_back(f.name);
        return out;
    }();
    return names;
}
