// ReferencePoolComponent: the strict-check setting.
#include "framework/components/ReferencePoolComponent.h"

#include "framework/core/ReferencePool.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

GAMEFRAME_REGISTER_TYPE(ReferencePoolComponent, "GameFrame.ReferencePoolComponent", GameFrameComponent);
MERGEDIG_REGISTER_COMPONENT(ReferencePoolComponent, "GameFrame.ReferencePoolComponent",
                            [](ReferencePoolComponent& c, host::FieldReader& r) {
                                std::string mode;
                                if (r.Read("m_EnableStrictCheck", mode) &&
                                    !TryParseEnum(mode, c.m_EnableStrictCheck))
                                    r.Fail("m_EnableStrictCheck",
                                           "not a ReferenceStrictCheckType member: " + mode);
                            });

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
    switch (m_EnableStrictCheck) {
        case ReferenceStrictCheckType::AlwaysEnable:
            SetEnableStrictCheck(true);
            break;
        case ReferenceStrictCheckType::OnlyEnableWhenDevelopment:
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
