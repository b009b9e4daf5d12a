// LocalizationManager: the language and the helper.
#include "framework/core/LocalizationManager.h"

#include "framework/core/GameFrameException.h"
#include "framework/core/Type.h"

namespace GameFrame {

// Holds the chosen language and passes loading and lookups to a helper it does not own, which must
// be set before either is used.
GAMEFRAME_REGISTER_INTERFACE(ILocalizationHelper, "GameFrame.ILocalizationHelper");
GAMEFRAME_REGISTER_INTERFACE(ILocalizationManager, "GameFrame.ILocalizationManager");
GAMEFRAME_REGISTER_TYPE(LocalizationManager, "GameFrame.LocalizationManager", GameFrameModule,
                        ILocalizationManager);

// Shutdown clears the helper, so these calls throw again afterwards until another is set.
ILocalizationHelper* LocalizationManager::Helper() const {
    if (!m_Helper) throw GameFrameException("You must set localization helper first.");
    return m_Helper;
}

// Reads m_Helper directly, because this query must also answer before a helper is set.
Language LocalizationManager::SystemLanguage() const {
    return m_Helper ? m_Helper->SystemLanguage() : Language::English;
}

// SetLanguage only stores its value; the helper learns of a new language here.
void LocalizationManager::LoadData() {
    Helper()->LoadLocalization(m_Language);
}

std::string LocalizationManager::GetString(std::string_view key) {
    return Helper()->GetString(key);
}

std::string LocalizationManager::GetString(std::string_view key, std::span<const Text::FormatArg> args,
                                           bool asArray) {
    return Helper()->GetString(key, args, asArray);
}

}  // namespace GameFrame
