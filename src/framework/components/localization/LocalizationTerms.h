// LocalizationTerms: the localization facility's term table.
//
// Terms are translated per language; a language is known by its name
// ("English (United States)") and code ("en-US"). The rows come from the
// configuration table LocalizationTermConfig (one row per term and language
// code), read when the facility is first asked after the tables loaded.
// A translation may carry named parameters "${name}", filled from
// SetParameter when the term is read. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/DataTableAsset.h"

namespace GameFrame {

struct LocalizationTermConfigInfo : IDataRow {
    int32_t ID = 0;
    std::string Term;
    std::string LanguageCode;  // "en-US", "zh-CN", ...
    std::string Text;
    int32_t Id() const override { return ID; }
};
struct LocalizationTermConfig : BaseConfigurationTable<LocalizationTermConfigInfo> {};

class LocalizationTerms {
public:
    // The process's facility.
    static LocalizationTerms& Instance();

    // Selects the language for the following lookups (applied at once).
    void SetCurrentLanguage(std::string name, std::string code);
    const std::string& CurrentLanguage() const { return m_LanguageName; }
    const std::string& CurrentLanguageCode() const { return m_LanguageCode; }

    void SetParameter(std::string name, std::string value);
    void ClearParameters() { m_Parameters.clear(); }

    // The current language's translation with its parameters filled; none when missing.
    std::optional<std::string> GetTranslation(std::string_view term);
    // Forgets the rows read so far (tests; a reload of the tables).
    void Reset();

private:
    void EnsureLoaded();
    // English until a language is selected, so a language the facility has
    // no texts for still reads something.
    std::string m_LanguageName = "English (United States)";
    std::string m_LanguageCode = "en-US";
    std::map<std::string, std::string, std::less<>> m_Parameters;
    // code -> term -> text
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> m_Terms;
    bool m_Loaded = false;
};

}  // namespace GameFrame
