// DeviceLanguage: the language the device (the desktop session) is set to.
//
// The list is the device's own: one entry per language a device reports,
// in alphabetical order, then the two written forms of Chinese and Unknown.
// On the desktop the language comes from the locale variables LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG (the first that is set): "zh_CN.UTF-8" is
// ChineseSimplified, "zh_TW" ChineseTraditional, "pt_BR" Portuguese, "C" or
// nothing Unknown. Tests and tools replace the source with
// SetDeviceLanguageProvider. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "framework/core/Enum.h"

namespace GameFrame {

enum class DeviceLanguage : int32_t {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};
GAMEFRAME_ENUM_NAMES(DeviceLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese,
                     Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew,
                     Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian,
                     Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian,
                     Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
                     ChineseTraditional, Unknown)

// The device's language now.
DeviceLanguage CurrentDeviceLanguage();
// nullptr puts the locale variables back.
void SetDeviceLanguageProvider(std::function<DeviceLanguage()> provider);
// A POSIX locale name ("pt_BR.UTF-8", "zh_CN", "de") as a device language.
DeviceLanguage DeviceLanguageFromLocale(std::string_view locale);

}  // namespace GameFrame
