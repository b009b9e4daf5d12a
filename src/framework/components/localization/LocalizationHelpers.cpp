// LocalizationHelpers: lookups, formatting and the two sources of texts.
#include "framework/components/localization/LocalizationHelpers.h"

#include "framework/components/DataTableComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/localization/LocalizationTerms.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/GameFrameException.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"

namespace GameFrame {

// Turns text keys into texts for the localization manager, with two helpers over one shared base.
// The base fetches the raw text through RawString, formats it and turns a missing key or a failed
// format into a marked string. The default helper serves texts from m_Dictionary, which each
// LoadLocalization rebuilds from the language table. The I2 helper holds no texts itself: it
// selects a language in the shared LocalizationTerms and asks that for translations. Each helper
// has its own mapping from device language to text language.
GAMEFRAME_REGISTER_TYPE(DefaultLocalizationHelper, "GameFrame.DefaultLocalizationHelper",
                        ILocalizationHelper);
GAMEFRAME_REGISTER_TYPE(I2LocalizationHelper, "GameFrame.I2LocalizationHelper", ILocalizationHelper);

namespace {
std::string ArgText(const Text::FormatArg& a) {
    std::string out;
    a.AppendTo(out, {});
    return out;
}
}  // namespace

std::string LocalizationHelperBase::GetString(std::string_view key) {
    std::optional<std::string> raw = RawString(key);
    // The text is returned unformatted, so any placeholder in it stays as written.
    return raw ? *raw : Text::Format("<NoKey>{0}", key);
}

std::string LocalizationHelperBase::GetString(std::string_view key, std::span<const Text::FormatArg> args,
                                              bool asArray) {
    // Fetched outside the try block: an exception from the lookup reaches the caller, and only
    // formatting errors become an "<Error>" text.
    std::optional<std::string> raw = RawString(key);
    if (!raw) return Text::Format("<NoKey>{0}", key);
    try {
        // If this throws for key "Score" with the text "{0}/{1}" and the argument 5, the result is
        // "<Error>Score,{0}/{1},5," followed by the error message.
        return Text::FormatArgs(*raw, args);
    } catch (const std::exception& e) {
        // key, format, every argument, the error.
        std::string out = "<Error>" + std::string(key) + "," + *raw;
        // The one-to-three-argument forms and the array form list the same fields.
        for (const Text::FormatArg& a : args) out += "," + ArgText(a);
        return out + "," + e.what();
    }
}

Language DefaultLocalizationHelper::MapDeviceLanguage(DeviceLanguage device) {
    switch (device) {
        case DeviceLanguage::Chinese:
        case DeviceLanguage::ChineseSimplified:
            return Language::ChineseSimplified;
        case DeviceLanguage::ChineseTraditional:
            return Language::ChineseTraditional;
        case DeviceLanguage::Portuguese:
            return Language::PortuguesePortugal;
        case DeviceLanguage::Unknown:
            // Differs from the I2 helper, which answers English for an unknown device language.
            return Language::Unspecified;
        default:
            break;
    }
    Language language = Language::English;
    // The two enums are matched by the spelling of their names, not by value, so renaming an entry
    // in either one changes the mapping without a compile error.
    TryParseEnum(EnumName(device), language);
    return language;
}

Language DefaultLocalizationHelper::SystemLanguage() const {
    return MapDeviceLanguage(CurrentDeviceLanguage());
}

void DefaultLocalizationHelper::LoadLocalization(Language language) {
    // Cleared before the table is looked up, so when there is no table the dictionary ends up
    // empty instead of keeping the previous language.
    m_Dictionary.clear();
    DataTableComponent* tables = GameEntry::GetComponent<DataTableComponent>();
    IDataTable<LanguageConfigInfo>* table = tables ? tables->GetDataTable<LanguageConfigInfo>() : nullptr;
    if (!table) return;
    // The row type has the columns ChineseSimplified and English; any other language reads English.
    const bool chinese = language == Language::ChineseSimplified;
    // Remembers which row supplied each key, only so that the error below can name it.
    std::map<std::string, int32_t, std::less<>> rowOf;
    for (const LanguageConfigInfo* row : table->GetAllDataRows()) {
        const std::string& text = chinese ? row->ChineseSimplified : row->English;
        // emplace leaves an existing entry alone. If rows 3 and 8 both have the key "Ok", the text
        // of row 3 stays and the log names row 8 as the duplicate.
        auto [it, added] = m_Dictionary.emplace(row->Key, text);
        if (!added) {
            Log::Error("Language key '{0}' of row {1} is already used by row {2}; the first text is kept.",
                       row->Key, row->ID, rowOf[row->Key]);
            continue;
        }
        rowOf[row->Key] = row->ID;
    }
}

std::optional<std::string> DefaultLocalizationHelper::GetRawString(std::string_view key) const {
    // An empty key is an error of the caller and throws, while an unknown key is an ordinary miss
    // and gives nullopt.
    if (key.empty()) throw GameFrameException("Key is invalid.");
    auto it = m_Dictionary.find(key);
    if (it == m_Dictionary.end()) return std::nullopt;
    return it->second;
}

I2LocalizationHelper::I2LocalizationHelper() {
    // The terms are shared by the whole process, so making another helper resets them for an
    // existing one as well.
    LocalizationTerms::Instance().Reset();
}

Language I2LocalizationHelper::MapDeviceLanguage(DeviceLanguage device) {
    // A device set to Simplified Chinese (every zh_CN desktop) reads the
    // Chinese texts, although its entry lies past the facility's range.
    if (device == DeviceLanguage::Chinese || device == DeviceLanguage::ChineseSimplified)
        return Language::ChineseSimplified;
    // Relies on the declaration order of DeviceLanguage: everything after SerboCroatian reads
    // English, so Spanish, ChineseTraditional and Unknown stop here while Polish goes on to the
    // name match. ChineseSimplified also lies past this bound, which is why it is tested first.
    if (device > DeviceLanguage::SerboCroatian) return Language::English;
    if (device == DeviceLanguage::Portuguese) return Language::PortuguesePortugal;
    Language language = Language::English;
    TryParseEnum(EnumName(device), language);
    return language;
}

Language I2LocalizationHelper::SystemLanguage() const {
    return MapDeviceLanguage(CurrentDeviceLanguage());
}

void I2LocalizationHelper::LoadLocalization(Language language) {
    // Only these two languages switch the terms; for another one the call changes nothing and the
    // language selected before stays current.
    if (language == Language::ChineseSimplified)
        LocalizationTerms::Instance().SetCurrentLanguage("Chinese (Simplified)", "zh-CN");
    else if (language == Language::English)
        LocalizationTerms::Instance().SetCurrentLanguage("English (United States)", "en-US");
}

std::optional<std::string> I2LocalizationHelper::RawString(std::string_view key) {
    return LocalizationTerms::Instance().GetTranslation(key);
}

}  // namespace GameFrame
