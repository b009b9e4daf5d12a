// DeviceLanguage: locale names to device languages.
#include "framework/components/localization/DeviceLanguage.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace GameFrame {

namespace {
// Finds the device language from a replaceable provider or, without one, from the locale
// variables. CurrentDeviceLanguage picks the source on each call and stores no result, so a
// changed provider counts at once. A locale name is cut into language and region, Chinese is
// decided by its region, and other languages are looked up in a code table. The provider lives in
// a function-local static that the setter and the reader share.
std::function<DeviceLanguage()>& Provider() {
    static std::function<DeviceLanguage()> provider;
    return provider;
}

struct Code {
    const char* code;
    DeviceLanguage language;
};
// Several codes may share one language: "nb", "nn" and "no" are all Norwegian, and "he" and "iw"
// both Hebrew. The comparison is exact, so codes must be lower case as listed.
constexpr Code kCodes[] = {
    {"af", DeviceLanguage::Afrikaans},     {"ar", DeviceLanguage::Arabic},
    {"eu", DeviceLanguage::Basque},        {"be", DeviceLanguage::Belarusian},
    {"bg", DeviceLanguage::Bulgarian},     {"ca", DeviceLanguage::Catalan},
    {"zh", DeviceLanguage::Chinese},       {"cs", DeviceLanguage::Czech},
    {"da", DeviceLanguage::Danish},        {"nl", DeviceLanguage::Dutch},
    {"en", DeviceLanguage::English},       {"et", DeviceLanguage::Estonian},
    {"fo", DeviceLanguage::Faroese},       {"fi", DeviceLanguage::Finnish},
    {"fr", DeviceLanguage::French},        {"de", DeviceLanguage::German},
    {"el", DeviceLanguage::Greek},         {"he", DeviceLanguage::Hebrew},
    {"iw", DeviceLanguage::Hebrew},        {"hu", DeviceLanguage::Hungarian},
    {"is", DeviceLanguage::Icelandic},     {"id", DeviceLanguage::Indonesian},
    {"it", DeviceLanguage::Italian},       {"ja", DeviceLanguage::Japanese},
    {"ko", DeviceLanguage::Korean},        {"lv", DeviceLanguage::Latvian},
    {"lt", DeviceLanguage::Lithuanian},    {"nb", DeviceLanguage::Norwegian},
    {"nn", DeviceLanguage::Norwegian},     {"no", DeviceLanguage::Norwegian},
    {"pl", DeviceLanguage::Polish},        {"pt", DeviceLanguage::Portuguese},
    {"ro", DeviceLanguage::Romanian},      {"ru", DeviceLanguage::Russian},
    {"sh", DeviceLanguage::SerboCroatian}, {"hr", DeviceLanguage::SerboCroatian},
    {"sr", DeviceLanguage::SerboCroatian}, {"bs", DeviceLanguage::SerboCroatian},
    {"sk", DeviceLanguage::Slovak},        {"sl", DeviceLanguage::Slovenian},
    {"es", DeviceLanguage::Spanish},       {"sv", DeviceLanguage::Swedish},
    {"th", DeviceLanguage::Thai},          {"tr", DeviceLanguage::Turkish},
    {"uk", DeviceLanguage::Ukrainian},     {"vi", DeviceLanguage::Vietnamese},
};
}  // namespace

DeviceLanguage DeviceLanguageFromLocale(std::string_view locale) {
    // "ll_CC.codeset@modifier"; "ll_Script" also appears ("zh_Hans").
    const size_t end = locale.find_first_of(".@");
    // Without a codeset or modifier, end is npos and the whole name is kept. "pt_BR.UTF-8" becomes
    // "pt_BR", then language "pt" and region "BR", which gives Portuguese.
    std::string_view name = locale.substr(0, end);
    const size_t sep = name.find_first_of("_-");
    const std::string_view language = name.substr(0, sep);
    // The npos check is needed because npos + 1 wraps to 0: a plain "de" would otherwise get "de"
    // as its region too.
    const std::string_view region = sep == std::string_view::npos ? std::string_view() : name.substr(sep + 1);
    if (language == "zh") {
        if (region == "CN" || region == "SG" || region == "Hans") return DeviceLanguage::ChineseSimplified;
        if (region == "TW" || region == "HK" || region == "MO" || region == "Hant")
            return DeviceLanguage::ChineseTraditional;
        // A bare "zh" or a region not listed above stays plain Chinese; both localization helpers
        // then turn that into ChineseSimplified.
        return DeviceLanguage::Chinese;
    }
    for (const Code& c : kCodes)
        if (language == c.code) return c.language;
    return DeviceLanguage::Unknown;
}

DeviceLanguage CurrentDeviceLanguage() {
    // An empty std::function tests false, which is how setting nullptr brings the locale variables
    // back.
    if (auto& p = Provider()) return p();
    // The first variable with a non-empty value decides, even when it names no known language:
    // with LC_ALL "C" and LANG "de_DE" the result is Unknown, not German, unless LANGUAGE is set.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // LANGUAGE may list several ("de:en"); the first one counts.
        std::string_view first(value);
        first = first.substr(0, first.find(':'));
        return DeviceLanguageFromLocale(first);
    }
    return DeviceLanguage::Unknown;
}

void SetDeviceLanguageProvider(std::function<DeviceLanguage()> provider) {
    Provider() = std::move(provider);
}

}  // namespace GameFrame
