// FsmComponent: takes its module when created.
#include "framework/components/FsmComponent.h"

#include "framework/components/RegisterComponent.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

GAMEFRAME_REGISTER_COMPONENT(FsmComponent, "GameFrame.FsmComponent", GameFrameComponent);

void FsmComponent::Awake() {
    GameFrameComponent::Awake();
    m_FsmManager.Get();
}

}  // namespace GameFrame
