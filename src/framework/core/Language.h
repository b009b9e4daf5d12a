// Language: the languages the localization can name, in their fixed order.
#pragma once

#include <cstdint>

#include "framework/core/Enum.h"

namespace GameFrame {

// Numbers the languages by position: only Unspecified has a written value, and each later
// enumerator is one more than the one before it. A language inserted in the middle therefore
// renumbers all that follow; one put before Estonian would move Estonian from 15 to 16. Adding
// after Vietnamese, as 51, leaves the existing numbers alone. LocalizationManager starts at
// Unspecified and stays there until SetLanguage.
enum class Language : int32_t {
    Unspecified = 0,
    Afrikaans,
    Albanian,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,  // 14
    Estonian,
    Faroese,
    Finnish,
    French,
    Georgian,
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
    Macedonian,
    Malayalam,
    Norwegian,
    Persian,
    Polish,
    PortugueseBrazil,
    PortuguesePortugal,
    Romanian,
    Russian,
    SerboCroatian,
    SerbianCyrillic,
    SerbianLatin,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,  // 50
};
// A second, hand-kept list of the same enumerators in the same order, so a change to the enum has
// to be repeated here.
GAMEFRAME_ENUM_NAMES(Language, Unspecified, Afrikaans, Albanian, Arabic, Basque, Belarusian, Bulgarian,
                     Catalan, ChineseSimplified, ChineseTraditional, Croatian, Czech, Danish, Dutch, English,
                     Estonian, Faroese, Finnish, French, Georgian, German, Greek, Hebrew, Hungarian,
                     Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Macedonian,
                     Malayalam, Norwegian, Persian, Polish, PortugueseBrazil, PortuguesePortugal, Romanian,
                     Russian, SerboCroatian, SerbianCyrillic, SerbianLatin, Slovak, Slovenian, Spanish,
                     Swedish, Thai, Turkish, Ukrainian, Vietnamese)

}  // namespace GameFrame
