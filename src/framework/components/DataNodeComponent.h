// DataNodeComponent: the scene's handle on the data-node tree.
//
// Forwards to DataNodeManager; see there for paths. Main thread only.
#pragma once

#include "framework/components/GameFrameComponent.h"
#include "framework/core/DataNodeManager.h"
#include "framework/core/GameFrameEntry.h"

namespace GameFrame {

// Gives scene code access to the data-node tree by passing each call on to one shared module
// reference, keeping no nodes or data of its own. A path is resolved by the manager, together with
// the optional node argument.
class DataNodeComponent : public GameFrameComponent {
public:
    DataNode* Root() { return m_DataNodeManager->Root(); }
    DataNode* GetNode(std::string_view path, DataNode* node = nullptr) {
        return m_DataNodeManager->GetNode(path, node);
    }
    DataNode* GetOrAddNode(std::string_view path, DataNode* node = nullptr) {
        return m_DataNodeManager->GetOrAddNode(path, node);
    }
    void RemoveNode(std::string_view path, DataNode* node = nullptr) {
        m_DataNodeManager->RemoveNode(path, node);
    }
    // T appears only in the return type, so callers must spell it out: GetData<T>(path).
    template <class T>
    T* GetData(std::string_view path, DataNode* node = nullptr) {
        return m_DataNodeManager->GetData<T>(path, node);
    }
    // Here T is deduced from the pointer's static type.
    template <class T>
    void SetData(std::string_view path, T* data, DataNode* node = nullptr) {
        m_DataNodeManager->SetData(path, data, node);
    }
    void Clear() { m_DataNodeManager->Clear(); }

protected:
    void Awake() override;

private:
    ModuleRef<IDataNodeManager> m_DataNodeManager;
};

}  // namespace GameFrame
