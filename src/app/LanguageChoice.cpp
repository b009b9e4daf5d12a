// LanguageChoice: names, the settings entry and the run's override.
#include "app/LanguageChoice.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "framework/core/GameFrameLog.h"
#include "host/assets/JsonText.h"

// Turns a language name from the flag or the settings file into a device language and keeps it in
// force for the life of a LanguageChoiceScope. The constructor takes the flag if it is not empty,
// otherwise the text LanguageFromSettings finds, and passes either through ParseLanguageChoice. A
// match is installed as the provider of the device's language, and the destructor takes it out
// again. Names are compared after lowering ASCII letters and turning underscores into hyphens, so
// zh_CN matches zh-cn.
std::optional<GameFrame::DeviceLanguage> ParseLanguageChoice(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    std::replace(lower.begin(), lower.end(), '_', '-');
    for (std::string_view en : {"en", "en-us", "english"})
        if (lower == en) return GameFrame::DeviceLanguage::English;
    for (std::string_view zh : {"zh", "zh-cn", "zh-hans", "chinese", "chinesesimplified"})
        if (lower == zh) return GameFrame::DeviceLanguage::ChineseSimplified;
    return std::nullopt;
}

std::string LanguageFromSettings(const std::filesystem::path& settingsFile) {
    std::ifstream in(settingsFile);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    const host::JsonText doc = host::ParseJsonText(text.str(), settingsFile.string());
    if (!doc.ok) {
        GameFrame::Log::Warning("{0}: {1}; its language setting is not read", settingsFile.string(),
                                doc.error);
        return {};
    }
    if (!doc.value.is_object() || !doc.value.contains("language")) return {};
    // The document is const, and the const operator[] requires the key to exist, which the check
    // above ensures.
    const nlohmann::json& value = doc.value["language"];
    if (!value.is_string()) {
        GameFrame::Log::Warning("{0}: language: expected a text such as \"en\" or \"zh\"",
                                settingsFile.string());
        return {};
    }
    return value.get<std::string>();
}

LanguageChoiceScope::LanguageChoiceScope(const std::string& flag, const std::filesystem::path& settingsFile) {
    if (!flag.empty()) {
        // An unknown flag leaves chosen empty without a warning, and the settings file is not
        // asked.
        chosen = ParseLanguageChoice(flag);
    } else if (const std::string setting = LanguageFromSettings(settingsFile); !setting.empty()) {
        chosen = ParseLanguageChoice(setting);
        if (!chosen)
            GameFrame::Log::Warning(
                "{0}: language: \"{1}\" is not a language of the game (en or zh); the "
                "system's language is used",
                settingsFile.string(), setting);
    }
    if (!chosen) return;
    const GameFrame::DeviceLanguage language = *chosen;
    // The lambda holds its own copy of the language, not a pointer to this scope.
    GameFrame::SetDeviceLanguageProvider([language] { return language; });
    GameFrame::Log::Info("language {0} (chosen over the system's)", GameFrame::EnumName(language));
}

LanguageChoiceScope::~LanguageChoiceScope() {
    // A scope that chose nothing installed no provider, so it leaves the current one alone.
    if (chosen) GameFrame::SetDeviceLanguageProvider(nullptr);
}
