// DataManager: the ordered list of data modules.
#include "framework/core/DataManager.h"

namespace GameFrame {

// Keeps data modules in an owning list sorted by priority, next to a map from type to list node
// for direct lookup. AddData fills both and the removal paths empty both, so each map pointer
// refers to a live node; a std::list keeps node addresses stable while others come and go.
// InitAllData, LoadAllData and Update walk the list forwards, while lookup by name scans it.
// Adding, removing and Shutdown raise m_Revision, which tells holders of a looked-up pointer to
// fetch it again.
GAMEFRAME_REGISTER_INTERFACE(IData, "GameFrame.IData");
GAMEFRAME_REGISTER_TYPE(Data, "GameFrame.Data", IData);
GAMEFRAME_REGISTER_INTERFACE(IDataManager, "GameFrame.IDataManager");
GAMEFRAME_REGISTER_TYPE(DataManager, "GameFrame.DataManager", GameFrameModule, IDataManager);

// typeid on the dereferenced object yields the most derived class, so one implementation serves
// all modules.
std::string_view Data::Name() const {
    return Type::Of(typeid(*this))->Name();
}

DataManager::~DataManager() {
    // Modules not shut down by Shutdown go in reverse order too.
    while (!m_linkedListDataInfos.empty()) m_linkedListDataInfos.pop_back();
}

void DataManager::AddData(std::unique_ptr<Data> data, int32_t priority) {
    if (!data) throw GameFrameException("Can not add null data");
    const Data& d = *data;
    const Type* type = Type::Of(typeid(d));
    AddData(std::move(data), type, priority);
}

void DataManager::AddData(std::unique_ptr<Data> data, const Type* dataType, int32_t priority) {
    if (!data) throw GameFrameException("Can not add null data");
    const Data& d = *data;
    if (!dataType) dataType = Type::Of(typeid(d));
    // The key is dataType, not necessarily the module's own class. On a duplicate the throw also
    // destroys the passed module, since this call already owns it.
    if (m_dicDataInfos.count(dataType->CppType()))
        throw GameFrameException(Text::Format("Data Type '{0}' is already exist.", dataType->FullName()));
    // Stops at the first lower priority: with 10, 5, 0 in the list, a new 5 passes 10 and 5 and
    // lands before 0.
    auto it = m_linkedListDataInfos.begin();
    while (it != m_linkedListDataInfos.end() && it->m_Priority >= priority) ++it;
    auto placed = m_linkedListDataInfos.emplace(it, std::move(data), dataType, priority);
    m_dicDataInfos[dataType->CppType()] = &*placed;
    ++m_Revision;
}

Data* DataManager::AddData(const Type* dataType, int32_t priority) {
    if (!dataType) throw GameFrameException("Can not add null data");
    // Checked before CreateInstance so that a duplicate never constructs a second module.
    if (HasData(dataType))
        throw GameFrameException(Text::Format("Data Type '{0}' is already exist.", dataType->FullName()));
    std::unique_ptr<Data> data = dataType->CreateInstance<Data>();
    if (!data) throw GameFrameException(Text::Format("Can not create data '{0}'.", dataType->FullName()));
    Data* raw = data.get();
    AddData(std::move(data), dataType, priority);
    return raw;
}

// A null type takes the same path as an unknown one and throws; call HasData first where absence
// is normal.
Data* DataManager::GetData(const Type* dataType) const {
    auto it = dataType ? m_dicDataInfos.find(dataType->CppType()) : m_dicDataInfos.end();
    if (it == m_dicDataInfos.end())
        throw GameFrameException(
            Text::Format("Data Type '{0}' is not exist.", dataType ? dataType->FullName() : std::string()));
    return it->second->GetData();
}

Data* DataManager::GetData(std::string_view name) const {
    if (name.empty()) throw GameFrameException("Param data name invaild.");
    for (const DataInfo& info : m_linkedListDataInfos)
        if (info.GetData()->Name() == name) return info.GetData();
    return nullptr;
}

bool DataManager::HasData(const Type* dataType) const {
    return dataType && m_dicDataInfos.count(dataType->CppType()) > 0;
}

// An empty name throws here too, through GetData.
bool DataManager::HasData(std::string_view name) const {
    return GetData(name) != nullptr;
}

std::vector<Data*> DataManager::GetAllData() const {
    std::vector<Data*> out;
    GetAllData(out);
    return out;
}

void DataManager::GetAllData(std::vector<Data*>& result) const {
    result.clear();
    for (const DataInfo& info : m_linkedListDataInfos) result.push_back(info.GetData());
}

std::unique_ptr<Data> DataManager::RemoveData(const Type* dataType) {
    if (!dataType) return nullptr;
    auto it = m_dicDataInfos.find(dataType->CppType());
    if (it == m_dicDataInfos.end()) return nullptr;
    DataInfo* info = it->second;
    m_dicDataInfos.erase(it);
    ++m_Revision;
    for (auto li = m_linkedListDataInfos.begin(); li != m_linkedListDataInfos.end(); ++li)
        if (&*li == info) {
            // Ownership must leave the node before the erase, which would otherwise destroy the
            // module. Shutdown is not called on it.
            std::unique_ptr<Data> out = std::move(li->m_Data);
            m_linkedListDataInfos.erase(li);
            return out;
        }
    return nullptr;
}

std::unique_ptr<Data> DataManager::RemoveData(Data* data) {
    // Returning at once matters: RemoveData erases the map entry this loop stands on.
    for (auto& [type, info] : m_dicDataInfos)
        if (info->GetData() == data) return RemoveData(info->DataType());
    return nullptr;
}

void DataManager::InitAllData() {
    // A module added from within Init is still reached in this pass if its priority is not above
    // the current one's.
    for (DataInfo& info : m_linkedListDataInfos) {
        info.GetData()->Init();
        info.SetStatus(DataStatus::Inited);
    }
}

void DataManager::LoadAllData() {
    for (DataInfo& info : m_linkedListDataInfos) {
        info.GetData()->Load();
        info.SetStatus(DataStatus::Loaded);
    }
}

void DataManager::Update(float elapseSeconds, float realElapseSeconds) {
    // Tests the module's own flag, not the DataStatus that LoadAllData sets.
    for (DataInfo& info : m_linkedListDataInfos)
        if (info.GetData()->IsLoaded()) info.GetData()->OnUpdate(elapseSeconds, realElapseSeconds);
}

void DataManager::Shutdown() {
    // All modules are shut down before any is destroyed, so they can still look each other up
    // meanwhile.
    for (auto it = m_linkedListDataInfos.rbegin(); it != m_linkedListDataInfos.rend(); ++it) {
        it->GetData()->Shutdown();
        it->SetStatus(DataStatus::Unloaded);
    }
    m_dicDataInfos.clear();
    while (!m_linkedListDataInfos.empty()) m_linkedListDataInfos.pop_back();
    ++m_Revision;
}

}  // namespace GameFrame
