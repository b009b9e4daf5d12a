// SettingComponent: the scene's handle on the settings (SettingManager).
//
// When created it makes the child object "Setting Helper" with a
// DefaultSettingHelper and installs it, so settings live in the host
// preferences store. Every operation forwards to the manager.
//
// SaveSettings() is where saved values read and write: this component's
// manager while one is in the scene with a helper, otherwise a shared
// DefaultSettingHelper over the same store (so data can be saved before the
// scene is up and while it is torn down). Main thread only.
#pragma once

#include "framework/components/GameFrameComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/SettingManager.h"

namespace GameFrame {

class DefaultSettingHelper;

class SettingComponent : public GameFrameComponent {
public:
    int32_t Count() { return m_SettingManager->Count(); }
    bool Save() { return m_SettingManager->Save(); }
    std::vector<std::string> GetAllSettingNames() { return m_SettingManager->GetAllSettingNames(); }
    bool HasSetting(std::string_view n) { return m_SettingManager->HasSetting(n); }
    bool RemoveSetting(std::string_view n) { return m_SettingManager->RemoveSetting(n); }
    void RemoveAllSettings() { m_SettingManager->RemoveAllSettings(); }
    bool GetBool(std::string_view n, bool d = false) { return m_SettingManager->GetBool(n, d); }
    void SetBool(std::string_view n, bool v) { m_SettingManager->SetBool(n, v); }
    int32_t GetInt(std::string_view n, int32_t d = 0) { return m_SettingManager->GetInt(n, d); }
    void SetInt(std::string_view n, int32_t v) { m_SettingManager->SetInt(n, v); }
    float GetFloat(std::string_view n, float d = 0) { return m_SettingManager->GetFloat(n, d); }
    void SetFloat(std::string_view n, float v) { m_SettingManager->SetFloat(n, v); }
    std::string GetString(std::string_view n, std::string_view d = {}) {
        return m_SettingManager->GetString(n, d);
    }
    void SetString(std::string_view n, std::string_view v) { m_SettingManager->SetString(n, v); }
    int64_t GetLong(std::string_view n, int64_t d = 0) { return m_SettingManager->GetLong(n, d); }
    void SetLong(std::string_view n, int64_t v) { m_SettingManager->SetLong(n, v); }
    double GetDouble(std::string_view n, double d = 0) { return m_SettingManager->GetDouble(n, d); }
    void SetDouble(std::string_view n, double v) { m_SettingManager->SetDouble(n, v); }

    ISettingManager* Manager() { return m_SettingManager.Get(); }
    // The manager while the core that made it is alive; never creates one.
    ISettingManager* PeekManager() const { return m_SettingManager.Peek(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ModuleRef<ISettingManager> m_SettingManager;
    DefaultSettingHelper* m_SettingHelper = nullptr;
};

// The settings that saved values use (see above).
ISettingHelper& SaveSettings();

}  // namespace GameFrame
