// SettingManager: argument checks in front of the helper.
#include "framework/core/SettingManager.h"

#include "framework/core/GameFrameException.h"
#include "framework/core/Type.h"

namespace GameFrame {

// Forwards each settings call to the installed helper after checking the arguments. Calls that
// take a name pass through the Helper overload that checks it, the others through the plain one,
// so a missing helper raises the same error everywhere. The manager stores no values itself, and a
// helper must be set before the first such call.
GAMEFRAME_REGISTER_INTERFACE(ISettingHelper, "GameFrame.ISettingHelper");
GAMEFRAME_REGISTER_INTERFACE(ISettingManager, "GameFrame.ISettingManager", ISettingHelper);
GAMEFRAME_REGISTER_TYPE(SettingManager, "GameFrame.SettingManager", GameFrameModule, ISettingManager);

void SettingManager::Shutdown() {
    // Only the pointer is dropped, as the manager does not own the helper. Settings calls after
    // this raise the missing helper error.
    m_SettingHelper = nullptr;
}

void SettingManager::SetSettingHelper(ISettingHelper* settingHelper) {
    // Null is accepted here and shows up only at the next settings call.
    m_SettingHelper = settingHelper;
}

ISettingHelper& SettingManager::Helper() {
    if (!m_SettingHelper) throw GameFrameException("Setting helper is invalid.");
    return *m_SettingHelper;
}

ISettingHelper& SettingManager::Helper(std::string_view settingName) {
    // The name is the caller's fault whatever the setup: it is checked first.
    if (settingName.empty()) throw GameFrameException("Setting name is invalid.");
    // With no helper set, GetInt("", 5) therefore reports the name, while GetInt("a", 5) reports
    // the helper.
    return Helper();
}

int32_t SettingManager::Count() {
    return Helper().Count();
}
bool SettingManager::Load() {
    return Helper().Load();
}
bool SettingManager::Save() {
    return Helper().Save();
}
std::vector<std::string> SettingManager::GetAllSettingNames() {
    return Helper().GetAllSettingNames();
}
bool SettingManager::HasSetting(std::string_view n) {
    return Helper(n).HasSetting(n);
}
bool SettingManager::RemoveSetting(std::string_view n) {
    return Helper(n).RemoveSetting(n);
}
void SettingManager::RemoveAllSettings() {
    Helper().RemoveAllSettings();
}
bool SettingManager::GetBool(std::string_view n, bool d) {
    // The default goes to the helper unchanged, as in the other getters; the helper decides when
    // it applies.
    return Helper(n).GetBool(n, d);
}
void SettingManager::SetBool(std::string_view n, bool v) {
    Helper(n).SetBool(n, v);
}
int32_t SettingManager::GetInt(std::string_view n, int32_t d) {
    return Helper(n).GetInt(n, d);
}
void SettingManager::SetInt(std::string_view n, int32_t v) {
    Helper(n).SetInt(n, v);
}
float SettingManager::GetFloat(std::string_view n, float d) {
    return Helper(n).GetFloat(n, d);
}
void SettingManager::SetFloat(std::string_view n, float v) {
    Helper(n).SetFloat(n, v);
}
std::string SettingManager::GetString(std::string_view n, std::string_view d) {
    return Helper(n).GetString(n, d);
}
void SettingManager::SetString(std::string_view n, std::string_view v) {
    Helper(n).SetString(n, v);
}
int64_t SettingManager::GetLong(std::string_view n, int64_t d) {
    return Helper(n).GetLong(n, d);
}
void SettingManager::SetLong(std::string_view n, int64_t v) {
    Helper(n).SetLong(n, v);
}
double SettingManager::GetDouble(std::string_view n, double d) {
    return Helper(n).GetDouble(n, d);
}
void SettingManager::SetDouble(std::string_view n, double v) {
    Helper(n).SetDouble(n, v);
}

}  // namespace GameFrame
