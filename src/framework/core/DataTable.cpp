// DataTable: the manager's table map and the row-type factories.
#include "framework/core/DataTable.h"

#include <algorithm>
#include <mutex>

namespace GameFrame {

// Keeps data tables in a map keyed by row type and name, with a second list that remembers
// creation order. Tables are made through a process-wide registry of factories, so a caller
// holding only a Type can create one once its row type has been registered. The map owns the
// tables and m_Order only points at them, so both must change together.
GAMEFRAME_REGISTER_INTERFACE(IDataRow, "GameFrame.IDataRow");
GAMEFRAME_REGISTER_INTERFACE(IDataTableManager, "GameFrame.IDataTableManager");
GAMEFRAME_REGISTER_TYPE(DataTableManager, "GameFrame.DataTableManager", GameFrameModule, IDataTableManager);

namespace {
struct Factories {
    std::mutex mutex;
    std::unordered_map<std::type_index, IDataTableManager::RowFactory> byType;
};
Factories& RowFactories() {
    // Built on first use, so registration works during static initialization, and never deleted,
    // so it stays usable while other statics are destroyed.
    static Factories* f = new Factories();
    return *f;
}
}  // namespace

std::string DataTableFullName(const Type* rowType, std::string_view name) {
    std::string full = rowType ? rowType->FullName() : std::string();
    if (!name.empty()) {
        full.push_back('.');
        full.append(name);
    }
    return full;
}

void IDataTableManager::RegisterRowFactory(const Type* rowType, RowFactory factory) {
    Factories& f = RowFactories();
    std::lock_guard lock(f.mutex);
    // Registering again overwrites the entry, which lets the CreateDataTable template register on
    // each call.
    f.byType[rowType->CppType()] = factory;
}

IDataTableManager::RowFactory IDataTableManager::FindRowFactory(const Type* rowType) {
    Factories& f = RowFactories();
    std::lock_guard lock(f.mutex);
    auto it = f.byType.find(rowType->CppType());
    return it == f.byType.end() ? nullptr : it->second;
}

void DataTableManager::Shutdown() {
    // The raw pointers go first, since clearing the map destroys the tables they point to.
    m_Order.clear();
    m_DataTables.clear();
}

bool DataTableManager::HasDataTable(const Type* dataRowType, std::string_view name) const {
    return GetDataTable(dataRowType, name) != nullptr;
}

DataTableBase* DataTableManager::GetDataTable(const Type* dataRowType, std::string_view name) const {
    if (!dataRowType) throw GameFrameException("Data row type is invalid.");
    auto it = m_DataTables.find(Key(dataRowType->CppType(), std::string(name)));
    return it == m_DataTables.end() ? nullptr : it->second.get();
}

std::vector<DataTableBase*> DataTableManager::GetAllDataTables() const {
    // Returns a copy, so the caller can create or destroy tables while looping over it; pointers
    // to destroyed tables in that copy do dangle.
    return m_Order;
}

DataTableBase* DataTableManager::CreateDataTable(const Type* dataRowType, std::string_view name) {
    if (!dataRowType) throw GameFrameException("Data row type is invalid.");
    // Null means that RegisterRowType has not run for this type.
    RowFactory factory = FindRowFactory(dataRowType);
    if (!factory)
        throw GameFrameException(Text::Format("Data row type '{0}' is invalid.", dataRowType->FullName()));
    Key key(dataRowType->CppType(), std::string(name));
    if (m_DataTables.count(key))
        throw GameFrameException(
            Text::Format("Already exist data table '{0}'.", DataTableFullName(dataRowType, name)));
    auto table = factory(dataRowType, std::string(name));
    // Taken before the move below, which leaves table empty.
    DataTableBase* raw = table.get();
    m_DataTables.emplace(std::move(key), std::move(table));
    m_Order.push_back(raw);
    return raw;
}

bool DataTableManager::DestroyDataTable(const Type* dataRowType, std::string_view name) {
    if (!dataRowType) throw GameFrameException("Data row type is invalid.");
    auto it = m_DataTables.find(Key(dataRowType->CppType(), std::string(name)));
    if (it == m_DataTables.end()) return false;
    // Must come before the map erase, which destroys the table and invalidates the iterator.
    m_Order.erase(std::remove(m_Order.begin(), m_Order.end(), it->second.get()), m_Order.end());
    m_DataTables.erase(it);
    return true;
}

}  // namespace GameFrame
