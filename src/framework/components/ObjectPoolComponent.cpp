// ObjectPoolComponent: takes its module when created.
#include "framework/components/ObjectPoolComponent.h"

#include "framework/components/RegisterComponent.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

// Registers the component type for content and, on Awake, joins the GameEntry list before fetching
// the pool manager module.
GAMEFRAME_REGISTER_COMPONENT(ObjectPoolComponent, "GameFrame.ObjectPoolComponent", GameFrameComponent);

void ObjectPoolComponent::Awake() {
    GameFrameComponent::Awake();
    m_ObjectPoolManager.Get();
}

}  // namespace GameFrame
