// LocalizationHelpers: the two helpers the localization component can use.
//
// DefaultLocalizationHelper keeps m_Dictionary, key -> text of the loaded
// language, filled from the language table (LanguageConfigInfo) by
// LoadLocalization: the column named after the language, or the English
// column when the table has none for it. A key that appears twice keeps its
// first row's text and logs an error naming both rows.
// I2LocalizationHelper reads the terms of the localization facility
// (LocalizationTerms): ChineseSimplified selects "Chinese (Simplified)" /
// "zh-CN", English "English (United States)" / "en-US"; other languages
// leave the facility as it is (it starts in English). Its device mapping
// covers Afrikaans to SerboCroatian of the device list, Chinese and
// ChineseSimplified; any other device language reads English.
//
// Both: a missing key yields "<NoKey>{key}"; a text that does not format
// with its arguments yields "<Error>key,format,arguments...,error" (the
// argument array form lists every argument). Main thread only.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/components/localization/DeviceLanguage.h"
#include "framework/core/LocalizationManager.h"

namespace GameFrame {

class LocalizationHelperBase : public ILocalizationHelper {
public:
    std::string GetString(std::string_view key) override;
    std::string GetString(std::string_view key, std::span<const Text::FormatArg> args, bool asArray) override;

protected:
    // The text of a key; none when missing. Raises "Key is invalid." for an empty key.
    virtual std::optional<std::string> RawString(std::string_view key) = 0;
};

class DefaultLocalizationHelper final : public LocalizationHelperBase {
public:
    std::map<std::string, std::string, std::less<>> m_Dictionary;

    Language SystemLanguage() const override;
    void LoadLocalization(Language language) override;
    // Raises "Key is invalid." for an empty key; none for a missing one.
    std::optional<std::string> GetRawString(std::string_view key) const;

    // The language the default helper reports for a device language.
    static Language MapDeviceLanguage(DeviceLanguage device);

protected:
    std::optional<std::string> RawString(std::string_view key) override { return GetRawString(key); }
};

class I2LocalizationHelper final : public LocalizationHelperBase {
public:
    I2LocalizationHelper();
    Language SystemLanguage() const override;
    void LoadLocalization(Language language) override;

    static Language MapDeviceLanguage(DeviceLanguage device);

protected:
    std::optional<std::string> RawString(std::string_view key) override;
};

}  // namespace GameFrame
