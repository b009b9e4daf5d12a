// ObjectPoolComponent: takes its module when created.
#include "framework/components/ObjectPoolComponent.h"

#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

GAMEFRAME_REGISTER_TYPE(ObjectPoolComponent, "GameFrame.ObjectPoolComponent", GameFrameComponent);
MERGEDIG_REGISTER_COMPONENT(ObjectPoolComponent, "GameFrame.ObjectPoolComponent",
                            [](ObjectPoolComponent&, host::FieldReader&) {});

void ObjectPoolComponent::Awake() {
    GameFrameComponent::Awake();
    m_ObjectPoolManager.Get();
}

}  // namespace GameFrame
