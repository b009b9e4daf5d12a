// EventComponent: takes its module when created.
#include "framework/components/EventComponent.h"

#include "framework/components/RegisterComponent.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

// Registers the shared base type here as well as this component, whose Awake takes the event
// module up front, after the base class's own Awake.
GAMEFRAME_REGISTER_TYPE(GameFrameComponent, "GameFrame.GameFrameComponent");
GAMEFRAME_REGISTER_COMPONENT(EventComponent, "GameFrame.EventComponent", GameFrameComponent);

void EventComponent::Awake() {
    GameFrameComponent::Awake();
    m_EventManager.Get();
}

}  // namespace GameFrame
