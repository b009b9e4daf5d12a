// LocalizationComponent: the scene's handle on the localization manager.
//
// m_LocalizationHelperTypeName picks the helper (a registered type name):
// "GameFrame.DefaultLocalizationHelper" (the default, over the language
// table) or "GameFrame.I2LocalizationHelper" (over the facility's term
// table); a name that cannot be created logs "Can not create localization
// helper." and the component stays inert. The language starts as the
// device's (SystemLanguage). LoadData loads the texts of the current
// language; the preload calls it once after the tables are loaded.
// GetString with one, two or three arguments or an argument array formats
// the text with them (numbered placeholders). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/components/GameFrameComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/LocalizationManager.h"

namespace host {
class FieldTable;
}

namespace GameFrame {

class LocalizationComponent : public GameFrameComponent {
public:
    LocalizationComponent();
    ~LocalizationComponent() override;

    std::string m_LocalizationHelperTypeName = "GameFrame.DefaultLocalizationHelper";

    Language GetLanguage() { return m_LocalizationManager->GetLanguage(); }
    void SetLanguage(Language language) { m_LocalizationManager->SetLanguage(language); }
    Language SystemLanguage() { return m_LocalizationManager->SystemLanguage(); }
    void LoadData();

    std::string GetString(std::string_view key);
    std::string GetString(std::string_view key, const Text::FormatArg& arg0);
    std::string GetString(std::string_view key, const Text::FormatArg& arg0, const Text::FormatArg& arg1);
    std::string GetString(std::string_view key, const Text::FormatArg& arg0, const Text::FormatArg& arg1,
                          const Text::FormatArg& arg2);
    std::string GetString(std::string_view key, const std::vector<Text::FormatArg>& args);

    ILocalizationHelper* Helper() const { return m_Helper.get(); }
    ILocalizationManager* Manager() { return m_LocalizationManager.Get(); }
    static const host::FieldTable& Fields();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Ready() const;
    ModuleRef<ILocalizationManager> m_LocalizationManager;
    std::unique_ptr<ILocalizationHelper> m_Helper;
};

}  // namespace GameFrame
