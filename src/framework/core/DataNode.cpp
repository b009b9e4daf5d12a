// DataNode: names, children and the kept record.
#include "framework/core/DataNode.h"

#include "framework/core/GameFrameException.h"
#include "framework/core/Type.h"

namespace GameFrame {

// Builds and tears down a tree of pooled nodes, each with a name, at most one Variable and a list
// of children. Create takes a node from ReferencePool and GetOrAddChild links it under its parent.
// Ownership runs downward from there, while m_Parent is a plain back pointer that FullName climbs.
GAMEFRAME_REGISTER_TYPE(Variable, "GameFrame.Variable", IReference);
GAMEFRAME_REGISTER_TYPE(DataNode, "GameFrame.DataNode", IReference);

bool DataNode::IsValidName(std::string_view name) {
    return !name.empty() && name.find_first_of(PathSplitSeparator) == std::string_view::npos;
}

DataNode* DataNode::Create(std::string_view name, DataNode* parent) {
    if (!IsValidName(name)) throw GameFrameException("Name of data node is invalid.");
    DataNode* node = ReferencePool::Acquire<DataNode>();
    node->m_Name = std::string(name);
    node->m_Parent = parent;
    return node;
}

// Climbs to the root on each call and joins with '.', whichever separator the caller's path used.
std::string DataNode::FullName() const {
    if (!m_Parent) return m_Name;
    std::string out = m_Parent->FullName();
    out.push_back('.');
    out += m_Name;
    return out;
}

void DataNode::SetData(Variable* data) {
    // Storing the variable already kept must not release it, or the node would hold a released
    // object.
    if (m_Data == data) return;
    Variable* old = m_Data;
    m_Data = data;
    if (old) ReferencePool::Release(old);
}

DataNode* DataNode::GetChild(int32_t index) const {
    return index >= 0 && index < ChildCount() ? m_Childs[static_cast<size_t>(index)] : nullptr;
}

DataNode* DataNode::GetChild(std::string_view name) const {
    for (DataNode* c : m_Childs)
        if (c->m_Name == name) return c;
    return nullptr;
}

DataNode* DataNode::GetOrAddChild(std::string_view name) {
    // A bad name matches no child, so it reaches Create, which throws before m_Childs changes.
    if (DataNode* c = GetChild(name)) return c;
    DataNode* c = Create(name, this);
    m_Childs.push_back(c);
    return c;
}

void DataNode::RemoveChild(int32_t index) {
    DataNode* c = GetChild(index);
    if (!c) return;
    // Later children move down one index, so a loop that removes by index should run backwards.
    m_Childs.erase(m_Childs.begin() + index);
    ReferencePool::Release(c);
}

void DataNode::RemoveChild(std::string_view name) {
    for (size_t i = 0; i < m_Childs.size(); ++i)
        if (m_Childs[i]->m_Name == name) {
            // The name may be a view of this child's own m_Name, as in
            // DataNodeManager::RemoveNode, so it is not read after the release.
            DataNode* c = m_Childs[i];
            m_Childs.erase(m_Childs.begin() + static_cast<std::ptrdiff_t>(i));
            ReferencePool::Release(c);
            return;
        }
}

void DataNode::ClearData() {
    SetData(nullptr);
    std::vector<DataNode*> children;
    // The swap empties m_Childs before the first release, so this node never lists a released
    // child.
    children.swap(m_Childs);
    for (DataNode* c : children) ReferencePool::Release(c);
}

std::string DataNode::ToDataString() const {
    return m_Data ? m_Data->ToString() : std::string();
}

std::string DataNode::ToString() const {
    return FullName() + ": " + ToDataString();
}

void DataNode::Clear() {
    ClearData();
    m_Name.clear();
    m_Parent = nullptr;
}

}  // namespace GameFrame
