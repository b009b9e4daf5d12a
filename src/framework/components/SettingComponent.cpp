// SettingComponent: helper creation and the saved values' route to the store.
#include "framework/components/SettingComponent.h"

#include "framework/components/DefaultSettingHelper.h"
#include "framework/components/RegisterComponent.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"

namespace GameFrame {

GAMEFRAME_REGISTER_COMPONENT(SettingComponent, "GameFrame.SettingComponent", GameFrameComponent);

namespace {
SettingComponent* g_current = nullptr;
}

void SettingComponent::Awake() {
    GameFrameComponent::Awake();
    ISettingManager* manager = m_SettingManager.Get();
    host::GameObject* helperObject = gameObject()->CreateChild("Setting Helper");
    m_SettingHelper = helperObject->AddComponent<DefaultSettingHelper>();
    manager->SetSettingHelper(m_SettingHelper);
    if (!g_current) g_current = this;
}

void SettingComponent::Start() {
    if (!m_SettingManager->Load()) Log::Error("Load settings failure.");
}

void SettingComponent::OnDestroy() {
    if (g_current == this) g_current = nullptr;
    if (ISettingManager* manager = m_SettingManager.Peek();
        manager && manager->GetSettingHelper() == m_SettingHelper)
        manager->SetSettingHelper(nullptr);
    m_SettingHelper = nullptr;
    GameFrameComponent::OnDestroy();
}

ISettingHelper& SaveSettings() {
    if (g_current)
        if (ISettingManager* manager = g_current->PeekManager(); manager && manager->GetSettingHelper())
            return *manager;
    // The fallback goes through a manager of its own, so an empty key is refused
    // with the same message whether or not the scene is up.
    // Never destroyed: saves may come during static teardown.
    static SettingManager* fallback = [] {
        auto* m = new SettingManager();
        m->SetSettingHelper(new DefaultSettingHelper());
        return m;
    }();
    return *fallback;
}

}  // namespace GameFrame
