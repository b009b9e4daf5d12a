// DataNodeManager: path resolution over the tree.
#include "framework/core/DataNodeManager.h"

#include <vector>

#include "framework/core/Type.h"

namespace GameFrame {

// Resolves separator-split paths to nodes by walking down from a start node, or from m_Root when
// none is given. Lookups stop at the first missing piece, while GetOrAddNode and SetData create
// what is missing. Shutdown hands the root back to the pool and ends use of the tree.
GAMEFRAME_REGISTER_INTERFACE(IDataNodeManager, "GameFrame.IDataNodeManager");
GAMEFRAME_REGISTER_TYPE(DataNodeManager, "GameFrame.DataNodeManager", GameFrameModule, IDataNodeManager);

namespace {
template <class F>
void ForEachPiece(std::string_view path, F&& f) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of(DataNode::PathSplitSeparator, start);
        if (end == std::string_view::npos) end = path.size();
        // For "a//b" the pieces are "a" (0 to 1), an empty one at 2 that is skipped, and "b" (3 to
        // 4); start then becomes 5, past the size of 4, and the loop ends. The callback returns
        // false to stop early.
        if (end > start && !f(path.substr(start, end - start))) return;
        start = end + 1;
    }
}
}  // namespace

DataNodeManager::DataNodeManager() : m_Root(DataNode::Create(DataNode::RootName, nullptr)) {}

DataNodeManager::~DataNodeManager() {
    Shutdown();
}

void DataNodeManager::Shutdown() {
    // The destructor calls Shutdown again, so a second call must do nothing.
    if (!m_Root) return;
    DataNode* root = m_Root;
    m_Root = nullptr;
    ReferencePool::Release(root);
}

DataNode* DataNodeManager::GetNode(std::string_view path, DataNode* node) const {
    DataNode* current = node ? node : m_Root;
    ForEachPiece(path, [&](std::string_view piece) {
        current = current ? current->GetChild(piece) : nullptr;
        return current != nullptr;
    });
    // A path with no pieces, such as "" or "/", gives the start node itself.
    return current;
}

DataNode* DataNodeManager::GetOrAddNode(std::string_view path, DataNode* node) {
    DataNode* current = node ? node : m_Root;
    ForEachPiece(path, [&](std::string_view piece) {
        current = current->GetOrAddChild(piece);
        return true;
    });
    return current;
}

void DataNodeManager::RemoveNode(std::string_view path, DataNode* node) {
    DataNode* current = GetNode(path, node);
    if (!current) return;
    DataNode* parent = current->Parent();
    // The root has no parent and is never removed. An empty path with a given node removes that
    // node.
    if (!parent) return;
    parent->RemoveChild(std::string_view(current->Name()));
}

Variable* DataNodeManager::GetData(std::string_view path, DataNode* node) const {
    DataNode* current = GetNode(path, node);
    return current ? current->GetData() : nullptr;
}

void DataNodeManager::SetData(std::string_view path, Variable* data, DataNode* node) {
    // Null data still creates the node, and drops whatever it kept.
    GetOrAddNode(path, node)->SetData(data);
}

void DataNodeManager::Clear() {
    if (m_Root) m_Root->ClearData();
}

}  // namespace GameFrame
