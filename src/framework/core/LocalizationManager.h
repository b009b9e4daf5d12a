// LocalizationManager: text lookup by key in the current language.
//
// The manager holds the current language and delegates to one helper,
// chosen by the localization component's setting: the built-in helper over
// the language table, or the helper over the term table of the localization
// facility. A missing key never throws: it yields "<NoKey>{key}"; a text
// that does not format with its arguments yields an "<Error>..." text that
// names the key, the format, the arguments and the error.
// Main thread only.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/core/GameFrameModule.h"
#include "framework/core/Language.h"
#include "framework/core/StringFormat.h"

namespace GameFrame {

class ILocalizationHelper {
public:
    virtual ~ILocalizationHelper() = default;
    // The device language as a Language.
    virtual Language SystemLanguage() const = 0;
    virtual void LoadLocalization(Language language) = 0;
    virtual std::string GetString(std::string_view key) = 0;
    // args formatted into the text; asArray picks the error text of the array form.
    virtual std::string GetString(std::string_view key, std::span<const Text::FormatArg> args,
                                  bool asArray) = 0;
};

class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;
    virtual Language GetLanguage() const = 0;
    virtual void SetLanguage(Language language) = 0;
    // English when no helper is set.
    virtual Language SystemLanguage() const = 0;
    virtual void SetLocalizationHelper(ILocalizationHelper* helper) = 0;
    virtual ILocalizationHelper* LocalizationHelper() const = 0;
    // Raises "You must set localization helper first." without a helper.
    virtual void LoadData() = 0;
    virtual std::string GetString(std::string_view key) = 0;
    virtual std::string GetString(std::string_view key, std::span<const Text::FormatArg> args,
                                  bool asArray) = 0;
};

class LocalizationManager final : public GameFrameModule, public ILocalizationManager {
public:
    void Update(float elapseSeconds, float realElapseSeconds) override {}
    void Shutdown() override { m_Helper = nullptr; }

    Language GetLanguage() const override { return m_Language; }
    void SetLanguage(Language language) override { m_Language = language; }
    Language SystemLanguage() const override;
    void SetLocalizationHelper(ILocalizationHelper* helper) override { m_Helper = helper; }
    ILocalizationHelper* LocalizationHelper() const override { return m_Helper; }
    void LoadData() override;
    std::string GetString(std::string_view key) override;
    std::string GetString(std::string_view key, std::span<const Text::FormatArg> args, bool asArray) override;

private:
    ILocalizationHelper* Helper() const;
    ILocalizationHelper* m_Helper = nullptr;
    Language m_Language = Language::Unspecified;
};

}  // namespace GameFrame
