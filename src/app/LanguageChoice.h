// LanguageChoice: the language the player asked for, over the system's.
//
// The game shows English or Simplified Chinese. By default the system's
// locale decides (as a device's language would); `--language NAME` or the
// "language" entry of the user settings file (<config dir>/settings.json,
// {"language": "zh"}) overrides it, the flag first. NAME is "en" / "en-US"
// / "English" or "zh" / "zh-CN" / "zh-Hans" / "Chinese" (any case). The
// choice stands in for the device's language while the run lasts
// (GameFrame::SetDeviceLanguageProvider), so the localization component
// takes it up as it would the system's, after a restart too.
// Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "framework/components/localization/DeviceLanguage.h"

// The device language of a name the player may give; none for anything else.
std::optional<GameFrame::DeviceLanguage> ParseLanguageChoice(std::string_view name);

// The "language" entry of a settings file; "" when the file or the entry is
// missing. A file that cannot be read as JSON or an entry that is not a
// text logs a warning naming the file and gives "".
std::string LanguageFromSettings(const std::filesystem::path& settingsFile);

// For one run: the flag's language (already checked), else the settings
// file's, stands in for the device's; the destructor puts the locale back.
// A settings entry that names no language of the game is a warning and the
// system's language stays.
class LanguageChoiceScope {
public:
    LanguageChoiceScope(const std::string& flag, const std::filesystem::path& settingsFile);
    ~LanguageChoiceScope();
    LanguageChoiceScope(const LanguageChoiceScope&) = delete;
    LanguageChoiceScope& operator=(const LanguageChoiceScope&) = delete;

    // The language chosen; none when the system's stands.
    std::optional<GameFrame::DeviceLanguage> chosen;
};
