// DataNodeComponent: takes its module when created.
#include "framework/components/DataNodeComponent.h"

#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

GAMEFRAME_REGISTER_TYPE(DataNodeComponent, "GameFrame.DataNodeComponent", GameFrameComponent);
MERGEDIG_REGISTER_COMPONENT(DataNodeComponent, "GameFrame.DataNodeComponent",
                            [](DataNodeComponent&, host::FieldReader&) {});

void DataNodeComponent::Awake() {
    GameFrameComponent::Awake();
    m_DataNodeManager.Get();
}

}  // namespace GameFrame
