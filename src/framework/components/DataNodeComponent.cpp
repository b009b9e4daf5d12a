// DataNodeComponent: takes its module when created.
#include "framework/components/DataNodeComponent.h"

#include "framework/components/RegisterComponent.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

GAMEFRAME_REGISTER_COMPONENT(DataNodeComponent, "GameFrame.DataNodeComponent", GameFrameComponent);

void DataNodeComponent::Awake() {
    GameFrameComponent::Awake();
    m_DataNodeManager.Get();
}

}  // namespace GameFrame
