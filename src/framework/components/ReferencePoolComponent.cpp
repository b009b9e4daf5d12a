// ReferencePoolComponent: the strict-check setting.
#include "framework/components/ReferencePoolComponent.h"

#include "framework/components/RegisterComponent.h"
#include "framework/core/ReferencePool.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

// Carries a strict-check choice from content into the reference pool's static switch. The field
// table exposes the enum member to content, and Start reduces it to on or off. The getter and
// setter talk to the pool directly, so a later SetEnableStrictCheck call changes the pool but not
// m_EnableStrictCheck.
const host::FieldTable& ReferencePoolComponent::Fields() {
    static const host::FieldTable table{
        EnumField("m_EnableStrictCheck", &ReferencePoolComponent::m_EnableStrictCheck),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(ReferencePoolComponent, "GameFrame.ReferencePoolComponent", GameFrameComponent);

bool ReferencePoolComponent::EnableStrictCheck() const {
    return ReferencePool::EnableStrictCheck();
}

void ReferencePoolComponent::SetEnableStrictCheck(bool enable) {
    ReferencePool::SetEnableStrictCheck(enable);
}

void ReferencePoolComponent::Start() {
#ifdef NDEBUG
    constexpr bool development = false;
#else
    constexpr bool development = true;
#endif
    // A value outside the four names matches no case and leaves the pool's switch as it was.
    switch (m_EnableStrictCheck) {
        case ReferenceStrictCheckType::AlwaysEnable:
            SetEnableStrictCheck(true);
            break;
        case ReferenceStrictCheckType::OnlyEnableWhenDevelopment:
            // On in a build without NDEBUG, off in one with it.
            SetEnableStrictCheck(development);
            break;
        case ReferenceStrictCheckType::OnlyEnableInEditor:
            SetEnableStrictCheck(false);  // there is no editor host
            break;
        case ReferenceStrictCheckType::AlwaysDisable:
            SetEnableStrictCheck(false);
            break;
    }
}

}  // namespace GameFrame
