// LocalizationComponent: the helper and the lookups.
#include "framework/components/localization/LocalizationComponent.h"

#include "framework/components/RegisterComponent.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

// Connects the scene to the localization manager: Awake makes the configured helper, hands it over
// and sets the starting language, and OnDestroy withdraws it. The component owns the helper while
// the manager works with a plain pointer to it. Loading and text lookups first ask Ready, so
// without a helper LoadData does nothing and the lookups answer with a marked key.
const host::FieldTable& LocalizationComponent::Fields() {
    static const host::FieldTable table{
        host::Field("m_LocalizationHelperTypeName", &LocalizationComponent::m_LocalizationHelperTypeName),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(LocalizationComponent, "GameFrame.LocalizationComponent", GameFrameComponent);

LocalizationComponent::LocalizationComponent() = default;
LocalizationComponent::~LocalizationComponent() = default;

void LocalizationComponent::Awake() {
    GameFrameComponent::Awake();
    ILocalizationManager* manager = m_LocalizationManager.Get();
    const Type* type = Type::Find(m_LocalizationHelperTypeName);
    // An unregistered name and a type that cannot be created both end as a null helper, so the one
    // check below covers both.
    m_Helper = type ? type->CreateInstance<ILocalizationHelper>() : nullptr;
    if (!m_Helper) {
        Log::Error("Can not create localization helper.");
        return;
    }
    // Only a plain pointer is passed and m_Helper keeps ownership, so the helper must stay alive
    // for as long as the manager holds it.
    manager->SetLocalizationHelper(m_Helper.get());
    manager->SetLanguage(manager->SystemLanguage());
}

void LocalizationComponent::OnDestroy() {
    // Withdraws the helper only if the manager still uses this one, so a helper set by someone
    // else in the meantime stays. This has to happen before m_Helper is destroyed, or the manager
    // would keep a dangling pointer.
    if (ILocalizationManager* manager = m_LocalizationManager.Peek())
        if (manager->LocalizationHelper() == m_Helper.get()) manager->SetLocalizationHelper(nullptr);
    GameFrameComponent::OnDestroy();
}

// False until Awake has made a helper, and still false after it failed to.
bool LocalizationComponent::Ready() const {
    return m_Helper != nullptr;
}

void LocalizationComponent::LoadData() {
    if (!Ready()) return;
    m_LocalizationManager->LoadData();
}

std::string LocalizationComponent::GetString(std::string_view key) {
    // A key "Title" comes back as "<NoKey>Title", the same form LocalizationHelperBase gives for a
    // key it cannot find.
    if (!Ready()) return Text::Format("<NoKey>{0}", key);
    return m_LocalizationManager->GetString(key);
}

std::string LocalizationComponent::GetString(std::string_view key, const Text::FormatArg& arg0) {
    if (!Ready()) return Text::Format("<NoKey>{0}", key);
    const Text::FormatArg args[] = {arg0};
    // The false says that the arguments were passed one by one; the vector overload passes true.
    return m_LocalizationManager->GetString(key, args, false);
}

std::string LocalizationComponent::GetString(std::string_view key, const Text::FormatArg& arg0,
                                             const Text::FormatArg& arg1) {
    if (!Ready()) return Text::Format("<NoKey>{0}", key);
    const Text::FormatArg args[] = {arg0, arg1};
    return m_LocalizationManager->GetString(key, args, false);
}

std::string LocalizationComponent::GetString(std::string_view key, const Text::FormatArg& arg0,
                                             const Text::FormatArg& arg1, const Text::FormatArg& arg2) {
    if (!Ready()) return Text::Format("<NoKey>{0}", key);
    const Text::FormatArg args[] = {arg0, arg1, arg2};
    return m_LocalizationManager->GetString(key, args, false);
}

std::string LocalizationComponent::GetString(std::string_view key, const std::vector<Text::FormatArg>& args) {
    if (!Ready()) return Text::Format("<NoKey>{0}", key);
    // An empty vector still goes to the overload with arguments, not to the key-only one.
    return m_LocalizationManager->GetString(key, args, true);
}

}  // namespace GameFrame
