// DataTableComponent: the scene's handle on the configuration tables.
//
// LoadAllDataTables reads every table asset of the assets' "Config" folder
// at once (file-name order) and turns each into the table of its row type;
// problems in the files are logged with file, row and field, and a second
// asset of a row type already loaded is refused with "Already exist data
// table '{0}'." (logged). Lookups that find nothing yield null. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "framework/components/GameFrameComponent.h"
#include "framework/core/DataTable.h"
#include "framework/core/DataTableAsset.h"
#include "framework/core/GameFrameEntry.h"

namespace GameFrame {

class DataTableComponent : public GameFrameComponent {
public:
    int32_t Count() { return m_DataTableManager->Count(); }

    // Turns one loaded asset into the data table of its row type (empty name).
    void LoadDataTable(const TableAsset* tableInfo);
    // Loads every asset of configFolder; returns how many assets were read.
    int32_t LoadAllDataTables(const std::filesystem::path& configFolder);
    // The same for a list of asset files, one after another.
    int32_t LoadDataTables(const std::vector<std::filesystem::path>& files);

    template <class T>
    IDataTable<T>* GetDataTable(std::string_view name = {}) {
        return m_DataTableManager->GetDataTable<T>(name);
    }
    template <class T>
    bool HasDataTable(std::string_view name = {}) {
        return m_DataTableManager->HasDataTable<T>(name);
    }
    bool HasDataTable(const Type* dataRowType, std::string_view name = {}) {
        return m_DataTableManager->HasDataTable(dataRowType, name);
    }
    // The row with that id, or null (no table, no row).
    template <class T>
    const T* GetDataTableRow(int32_t id) {
        IDataTable<T>* table = GetDataTable<T>();
        return table ? table->GetDataRow(id) : nullptr;
    }
    // As GetDataTableRow, but an id above the row count n is folded into 1..n first.
    template <class T>
    const T* GetDataTableRowCanCyclic(int32_t id) {
        IDataTable<T>* table = GetDataTable<T>();
        if (!table || table->Count() == 0) return nullptr;
        const int32_t n = table->Count();
        if (id > n) id = (id - 1) % n + 1;
        return table->GetDataRow(id);
    }
    template <class T>
    IDataTable<T>* CreateDataTable(std::string_view name = {}) {
        return m_DataTableManager->CreateDataTable<T>(name);
    }
    DataTableBase* CreateDataTable(const Type* dataRowType, std::string_view name = {}) {
        return m_DataTableManager->CreateDataTable(dataRowType, name);
    }
    template <class T>
    bool DestroyDataTable(std::string_view name = {}) {
        return m_DataTableManager->DestroyDataTable<T>(name);
    }
    bool DestroyDataTable(const Type* dataRowType, std::string_view name = {}) {
        return m_DataTableManager->DestroyDataTable(dataRowType, name);
    }

    IDataTableManager* Manager() { return m_DataTableManager.Get(); }

protected:
    void Awake() override;

private:
    ModuleRef<IDataTableManager> m_DataTableManager;
};

}  // namespace GameFrame
