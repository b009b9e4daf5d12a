// DataNode: one named node of the in-memory data-node tree.
//
// The tree groups related records; a node's FullName ("<Root>.Group1.Item3")
// is the store key of the values kept there. Each node may hold one Variable
// and owns its children; nodes and their variables are pooled, and removing a
// node releases its whole subtree. A name must be non-empty and hold none of
// the path separators ".", "/" and "\\". Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ReferencePool.h"
#include "framework/core/Variable.h"

namespace GameFrame {

class DataNode final : public IReference {
public:
    static constexpr std::string_view PathSplitSeparator = "./\\";
    static constexpr std::string_view RootName = "<Root>";

    // Raises "Name of data node is invalid." for a bad name.
    static DataNode* Create(std::string_view name, DataNode* parent);
    static bool IsValidName(std::string_view name);

    const std::string& Name() const { return m_Name; }
    std::string FullName() const;
    DataNode* Parent() const { return m_Parent; }
    int32_t ChildCount() const { return static_cast<int32_t>(m_Childs.size()); }

    template <class T>
    T* GetData() const {
        return dynamic_cast<T*>(m_Data);
    }
    Variable* GetData() const { return m_Data; }
    bool HasData() const { return m_Data != nullptr; }
    // Keeps data here, releasing what was kept before to the reference pool.
    void SetData(Variable* data);

    DataNode* GetChild(int32_t index) const;
    DataNode* GetChild(std::string_view name) const;
    DataNode* GetOrAddChild(std::string_view name);
    const std::vector<DataNode*>& GetAllChild() const { return m_Childs; }
    void RemoveChild(int32_t index);
    void RemoveChild(std::string_view name);
    // Releases the data and every child; keeps the node itself.
    void ClearData();

    std::string ToString() const;
    // The data's text, or empty.
    std::string ToDataString() const;

    void Clear() override;

private:
    std::string m_Name;
    Variable* m_Data = nullptr;
    DataNode* m_Parent = nullptr;
    std::vector<DataNode*> m_Childs;
};

}  // namespace GameFrame
