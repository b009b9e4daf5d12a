// EventComponent: takes its module when created.
#include "framework/components/EventComponent.h"

#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

GAMEFRAME_REGISTER_TYPE(GameFrameComponent, "GameFrame.GameFrameComponent");
GAMEFRAME_REGISTER_TYPE(EventComponent, "GameFrame.EventComponent", GameFrameComponent);
MERGEDIG_REGISTER_COMPONENT(EventComponent, "GameFrame.EventComponent",
                            [](EventComponent&, host::FieldReader&) {});

void EventComponent::Awake() {
    GameFrameComponent::Awake();
    m_EventManager.Get();
}

}  // namespace GameFrame
