// DefaultSettingHelper: settings kept in the host preferences store.
//
// This fixes how every saved value is encoded, which the save files depend on:
//   int, float, string   the store's own types
//   bool                 the store's integer, 1 for true, 0 for false
//   long (int64)         decimal text, as a store string
//   double               the shortest "en-US" text that reads back to the same
//                        value ("1234.5"), as a store string
// A long or double text that does not parse is logged as an error naming the
// key, and the default is used; the game keeps running.
// The store is host::Preferences::Current(); there must be one.
// Main thread only.
#pragma once

#include "framework/core/SettingManager.h"
#include "host/core/Component.h"

namespace host {
class Preferences;
}

namespace GameFrame {

class DefaultSettingHelper : public host::Component, public ISettingHelper {
public:
    int32_t Count() override;
    bool Load() override;
    bool Save() override;
    std::vector<std::string> GetAllSettingNames() override;
    bool HasSetting(std::string_view settingName) override;
    bool RemoveSetting(std::string_view settingName) override;
    void RemoveAllSettings() override;
    bool GetBool(std::string_view settingName, bool defaultValue) override;
    void SetBool(std::string_view settingName, bool value) override;
    int32_t GetInt(std::string_view settingName, int32_t defaultValue) override;
    void SetInt(std::string_view settingName, int32_t value) override;
    float GetFloat(std::string_view settingName, float defaultValue) override;
    void SetFloat(std::string_view settingName, float value) override;
    std::string GetString(std::string_view settingName, std::string_view defaultValue) override;
    void SetString(std::string_view settingName, std::string_view value) override;
    int64_t GetLong(std::string_view settingName, int64_t defaultValue) override;
    void SetLong(std::string_view settingName, int64_t value) override;
    double GetDouble(std::string_view settingName, double defaultValue) override;
    void SetDouble(std::string_view settingName, double value) override;

private:
    static host::Preferences& Store();
};

}  // namespace GameFrame
