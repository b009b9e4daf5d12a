// GiftComponent: the helper.
#include "framework/components/services/GiftComponent.h"

#include "framework/components/RegisterComponent.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"

namespace GameFrame {

// Creates a gift helper by type name, gives it to a child object as a component and lends the
// manager a plain pointer to it. Start makes that link and OnDestroy takes it back, so the manager
// does not keep this component's helper after it is gone.
GAMEFRAME_REGISTER_TYPE(DefaultGiftHelper, "GameFrame.DefaultGiftHelper", IGiftHelper);
const host::FieldTable& GiftComponent::Fields() {
    static const host::FieldTable table{
        host::Field("m_HelperTypeName", &GiftComponent::m_HelperTypeName),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(GiftComponent, "GameFrame.GiftComponent", GameFrameComponent);

void GiftComponent::Awake() {
    GameFrameComponent::Awake();
    if (!m_GiftManager.Get()) Log::Fatal("Gift manager is invalid.");
}

void GiftComponent::Start() {
    // A helper is a component (it lives on "Gift Helper") that serves IGiftHelper.
    const Type* type = Type::Find(m_HelperTypeName);
    std::unique_ptr<IGiftHelper> helper = type ? type->CreateInstance<IGiftHelper>() : nullptr;
    auto* component = helper ? dynamic_cast<host::Component*>(helper.get()) : nullptr;
    // Null here covers an unknown type name, a failed creation and a helper that is no component;
    // in the last case the unique_ptr deletes it.
    if (!component) {
        Log::Error("Can not create flyGoldHelper.");
        return;
    }
    // Both pointers name one object, so ownership must leave the helper pointer before the child
    // takes it as a component.
    m_Helper = helper.release();
    gameObject()->CreateChild("Gift Helper")->AddComponent(std::unique_ptr<host::Component>(component));
    m_GiftManager->SetGiftHelper(m_Helper);
}

void GiftComponent::OnDestroy() {
    // Cleared only while the manager still holds this helper, so one set later by other code
    // stays.
    if (IGiftManager* manager = m_GiftManager.Peek())
        if (manager->GiftHelper() == m_Helper) manager->SetGiftHelper(nullptr);
    m_Helper = nullptr;
    GameFrameComponent::OnDestroy();
}

}  // namespace GameFrame
