// DataNodeVariable: a data record that lives at its own node of the tree.
//
// Create<T>(key, parent) takes a T from the reference pool and keeps it as
// the data of the node `key` under `parent` (the root when null), releasing
// any record kept there before. The record's saved values use its node's
// FullName as their store key, so "Item3" under "<Root>.Group1" saves under
// "<Root>.Group1.Item3...". Subclasses override ToDataString and extend
// Clear (calling the base) to release their saved values.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/DataNode.h"
#include "framework/core/DataNodeManager.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/Variable.h"

namespace GameFrame {

class DataNodeVariable : public Variable {
public:
    std::string saveKey;
    DataNode* ParentDataNode = nullptr;

    const std::string& Key() const { return saveKey; }
    // The record's own node (made when missing).
    DataNode* SelfDataNode() const;
    virtual std::string ToDataString() const { return std::string(); }
    std::string ToString() const override { return ToDataString(); }
    void Clear() override { ParentDataNode = nullptr; }

    template <class T>
    static T* Create(std::string_view key, DataNode* parentNode) {
        static_assert(std::is_base_of_v<DataNodeVariable, T>);
        T* record = ReferencePool::Acquire<T>();
        record->saveKey = std::string(key);
        record->ParentDataNode = parentNode;
        Nodes().GetOrAddNode(key, parentNode)->SetData(record);
        return record;
    }

private:
    static IDataNodeManager& Nodes();
};

}  // namespace GameFrame
