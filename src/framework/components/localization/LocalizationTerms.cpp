// LocalizationTerms: the term rows and parameter filling.
#include "framework/components/localization/LocalizationTerms.h"

#include "framework/components/DataTableComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/core/GameFrameLog.h"

namespace GameFrame {

// Answers lookups from a two-level map, language code and then term, which is filled from the
// configuration table by the first lookup that finds that table available. Choosing a language
// changes only which inner map is searched, so switching needs no reload. Parameters are filled in
// on each read, so a new value shows up the next time a term is read, not in strings already
// handed out.
GAMEFRAME_REGISTER_TABLE(LocalizationTermConfig, "GameFrame.LocalizationTermConfig",
                         "GameFrame.LocalizationTermConfigInfo",
                         TableField("ID", &LocalizationTermConfigInfo::ID),
                         TableField("Term", &LocalizationTermConfigInfo::Term),
                         TableField("LanguageCode", &LocalizationTermConfigInfo::LanguageCode),
                         TableField("Text", &LocalizationTermConfigInfo::Text));

LocalizationTerms& LocalizationTerms::Instance() {
    static LocalizationTerms terms;
    return terms;
}

void LocalizationTerms::SetCurrentLanguage(std::string name, std::string code) {
    m_LanguageName = std::move(name);
    m_LanguageCode = std::move(code);
}

void LocalizationTerms::SetParameter(std::string name, std::string value) {
    m_Parameters[std::move(name)] = std::move(value);
}

// Drops only the rows; the language and the parameters stay. Clearing m_Loaded is what makes the
// next lookup read the table again; otherwise every term would count as missing.
void LocalizationTerms::Reset() {
    m_Terms.clear();
    m_Loaded = false;
}

void LocalizationTerms::EnsureLoaded() {
    if (m_Loaded) return;
    DataTableComponent* tables = GameEntry::GetComponent<DataTableComponent>();
    IDataTable<LocalizationTermConfigInfo>* table =
        tables ? tables->GetDataTable<LocalizationTermConfigInfo>() : nullptr;
    if (!table) return;  // not loaded yet: asked again next time
    // An empty table counts as loaded too, so it is not asked again until Reset.
    m_Loaded = true;
    for (const LocalizationTermConfigInfo* row : table->GetAllDataRows()) {
        auto& texts = m_Terms[row->LanguageCode];
        // emplace leaves an existing entry alone, so the first row wins. The same term under
        // another code lands in another inner map and is no duplicate.
        if (!texts.emplace(row->Term, row->Text).second)
            Log::Error("Localization term '{0}' ({1}) appears twice; row {2} is left out.", row->Term,
                       row->LanguageCode, row->ID);
    }
}

std::optional<std::string> LocalizationTerms::GetTranslation(std::string_view term) {
    EnsureLoaded();
    // Only the code selects the texts, and a term missing under it is not looked up in another
    // language.
    auto lang = m_Terms.find(m_LanguageCode);
    if (lang == m_Terms.end()) return std::nullopt;
    auto it = lang->second.find(term);
    if (it == lang->second.end()) return std::nullopt;
    // Filled in on a copy, so the stored text keeps its placeholders for later reads.
    std::string text = it->second;
    // "${name}" -> its value; unknown names stay as they are.
    for (size_t at = text.find("${"); at != std::string::npos; at = text.find("${", at)) {
        // In "Hi ${name}!" at is 3 and close is 9, so the name is the 4 characters from 5. With
        // the value "Bob", 7 characters are replaced and the search goes on at 6.
        const size_t close = text.find('}', at + 2);
        if (close == std::string::npos) break;
        auto p = m_Parameters.find(std::string_view(text).substr(at + 2, close - at - 2));
        if (p == m_Parameters.end()) {
            at = close + 1;
            continue;
        }
        text.replace(at, close - at + 1, p->second);
        // Skips the inserted value, so a "${...}" inside it is not expanded and a value naming
        // itself cannot loop forever.
        at += p->second.size();
    }
    return text;
}

}  // namespace GameFrame
