// DataNodeManager: the data-node tree under the root "<Root>".
//
// Paths are split at ".", "/" and "\\" (empty pieces dropped) and resolved
// from a given node, or from the root when none is given. The manager owns
// the tree until Shutdown. Main thread only.
#pragma once

#include <string_view>

#include "framework/core/DataNode.h"
#include "framework/core/GameFrameModule.h"

namespace GameFrame {

class IDataNodeManager {
public:
    virtual ~IDataNodeManager() = default;
    virtual DataNode* Root() const = 0;
    virtual DataNode* GetNode(std::string_view path, DataNode* node = nullptr) const = 0;
    virtual DataNode* GetOrAddNode(std::string_view path, DataNode* node = nullptr) = 0;
    virtual void RemoveNode(std::string_view path, DataNode* node = nullptr) = 0;
    virtual Variable* GetData(std::string_view path, DataNode* node = nullptr) const = 0;
    // Keeps data at the node of path (made when missing).
    virtual void SetData(std::string_view path, Variable* data, DataNode* node = nullptr) = 0;
    // Releases everything below the root.
    virtual void Clear() = 0;

    template <class T>
    T* GetData(std::string_view path, DataNode* node = nullptr) const {
        return dynamic_cast<T*>(GetData(path, node));
    }
};

class DataNodeManager final : public GameFrameModule, public IDataNodeManager {
public:
    DataNodeManager();
    ~DataNodeManager() override;
    void Update(float, float) override {}
    void Shutdown() override;
    // Modules, entities and forms read their nodes while they shut down.
    int32_t ShutdownLast() const override { return 1; }

    using IDataNodeManager::GetData;
    DataNode* Root() const override { return m_Root; }
    DataNode* GetNode(std::string_view path, DataNode* node = nullptr) const override;
    DataNode* GetOrAddNode(std::string_view path, DataNode* node = nullptr) override;
    void RemoveNode(std::string_view path, DataNode* node = nullptr) override;
    Variable* GetData(std::string_view path, DataNode* node = nullptr) const override;
    void SetData(std::string_view path, Variable* data, DataNode* node = nullptr) override;
    void Clear() override;

private:
    DataNode* m_Root;
};

}  // namespace GameFrame
