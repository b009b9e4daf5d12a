// DataNodeVariable: the record's node in the framework's tree.
#include "framework/components/DataNodeVariable.h"

namespace GameFrame {

GAMEFRAME_REGISTER_TYPE(DataNodeVariable, "GameFrame.DataNodeVariable", Variable);

IDataNodeManager& DataNodeVariable::Nodes() {
    return *GameFrameEntry::GetModule<IDataNodeManager>();
}

DataNode* DataNodeVariable::SelfDataNode() const {
    return Nodes().GetOrAddNode(saveKey, ParentDataNode);
}

}  // namespace GameFrame
