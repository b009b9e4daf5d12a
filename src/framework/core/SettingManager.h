// SettingManager: named settings kept by a pluggable helper.
//
// The helper decides where values live and how each type is encoded; the
// game uses DefaultSettingHelper over the preferences store. The manager only
// checks its arguments: an empty name is "Setting name is invalid." (checked
// first), no helper "Setting helper is invalid.". Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/GameFrameModule.h"

namespace GameFrame {

class ISettingHelper {
public:
    virtual ~ISettingHelper() = default;
    virtual int32_t Count() = 0;
    virtual bool Load() = 0;
    // Flushes to disk.
    virtual bool Save() = 0;
    virtual std::vector<std::string> GetAllSettingNames() = 0;
    virtual bool HasSetting(std::string_view settingName) = 0;
    virtual bool RemoveSetting(std::string_view settingName) = 0;
    virtual void RemoveAllSettings() = 0;
    virtual bool GetBool(std::string_view settingName, bool defaultValue) = 0;
    virtual void SetBool(std::string_view settingName, bool value) = 0;
    virtual int32_t GetInt(std::string_view settingName, int32_t defaultValue) = 0;
    virtual void SetInt(std::string_view settingName, int32_t value) = 0;
    virtual float GetFloat(std::string_view settingName, float defaultValue) = 0;
    virtual void SetFloat(std::string_view settingName, float value) = 0;
    virtual std::string GetString(std::string_view settingName, std::string_view defaultValue) = 0;
    virtual void SetString(std::string_view settingName, std::string_view value) = 0;
    virtual int64_t GetLong(std::string_view settingName, int64_t defaultValue) = 0;
    virtual void SetLong(std::string_view settingName, int64_t value) = 0;
    virtual double GetDouble(std::string_view settingName, double defaultValue) = 0;
    virtual void SetDouble(std::string_view settingName, double value) = 0;
};

class ISettingManager : public ISettingHelper {
public:
    virtual void SetSettingHelper(ISettingHelper* settingHelper) = 0;
    virtual ISettingHelper* GetSettingHelper() const = 0;
};

class SettingManager final : public GameFrameModule, public ISettingManager {
public:
    void Update(float, float) override {}
    void Shutdown() override;
    // Everything may write a setting while it shuts down, the tree included.
    int32_t ShutdownLast() const override { return 2; }

    void SetSettingHelper(ISettingHelper* settingHelper) override;
    ISettingHelper* GetSettingHelper() const override { return m_SettingHelper; }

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
    ISettingHelper& Helper();
    ISettingHelper& Helper(std::string_view settingName);
    ISettingHelper* m_SettingHelper = nullptr;
};

}  // namespace GameFrame
