// FsmComponent: takes its module when created.
#include "framework/components/FsmComponent.h"

#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

GAMEFRAME_REGISTER_TYPE(FsmComponent, "GameFrame.FsmComponent", GameFrameComponent);
MERGEDIG_REGISTER_COMPONENT(FsmComponent, "GameFrame.FsmComponent", [](FsmComponent&, host::FieldReader&) {});

void FsmComponent::Awake() {
    GameFrameComponent::Awake();
    m_FsmManager.Get();
}

}  // namespace GameFrame
