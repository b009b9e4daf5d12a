// DataTable: read-only tables of game data rows, one table per row type.
//
// Rows implement IDataRow (an Id). A table keeps its rows keyed by Id and in
// order of addition; tables are keyed by (row type, name), and the tables
// made by the loader have the empty name. Tables are filled at preload and
// only read afterwards. The manager owns the tables; rows are shared with
// the asset they came from and handed out as const pointers that stay valid
// until the table is destroyed. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/GameFrameException.h"
#include "framework/core/GameFrameModule.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"

namespace GameFrame {

class IDataRow {
public:
    virtual ~IDataRow() = default;
    virtual int32_t Id() const = 0;
};

// "GameFrame.UIFormConfigInfo", or "GameFrame.UIFormConfigInfo.name" for a named table.
std::string DataTableFullName(const Type* rowType, std::string_view name);

class DataTableBase {
public:
    DataTableBase(const Type* rowType, std::string name) : m_Type(rowType), m_Name(std::move(name)) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    const std::string& Name() const { return m_Name; }
    std::string FullName() const { return DataTableFullName(m_Type, m_Name); }
    const Type* RowType() const { return m_Type; }

    virtual int32_t Count() const = 0;
    virtual bool HasDataRow(int32_t id) const = 0;
    virtual const IDataRow* GetDataRowBase(int32_t id) const = 0;
    // Raises "Already exist '{0}' in data table '{1}'." for a used id, and
    // "Data row type '{0}' is invalid." for a row of another type.
    virtual void AddDataRowBase(std::shared_ptr<const IDataRow> row) = 0;
    virtual bool RemoveDataRow(int32_t id) = 0;
    virtual void RemoveAllDataRows() = 0;

private:
    const Type* m_Type;
    std::string m_Name;
};

template <class T>
class IDataTable : public DataTableBase {
public:
    using Condition = std::function<bool(const T&)>;
    using DataTableBase::DataTableBase;

    const T* operator[](int32_t id) const { return GetDataRow(id); }
    virtual const T* GetDataRow(int32_t id) const = 0;
    // The first row, in order of addition, for which condition holds.
    virtual const T* GetDataRow(const Condition& condition) const = 0;
    virtual std::vector<const T*> GetDataRows(const Condition& condition) const = 0;
    virtual std::vector<const T*> GetAllDataRows() const = 0;
    virtual void AddDataRow(std::shared_ptr<const T> row) = 0;
    void AddDataRow(T row) { AddDataRow(std::make_shared<const T>(std::move(row))); }
};

template <class T>
class DataTable final : public IDataTable<T> {
public:
    using typename IDataTable<T>::Condition;
    using IDataTable<T>::AddDataRow;
    using IDataTable<T>::GetDataRow;
    DataTable(const Type* rowType, std::string name) : IDataTable<T>(rowType, std::move(name)) {}

    int32_t Count() const override { return static_cast<int32_t>(m_Rows.size()); }
    bool HasDataRow(int32_t id) const override { return m_ById.count(id) > 0; }
    const IDataRow* GetDataRowBase(int32_t id) const override { return GetDataRow(id); }
    const T* GetDataRow(int32_t id) const override {
        auto it = m_ById.find(id);
        return it == m_ById.end() ? nullptr : it->second;
    }
    const T* GetDataRow(const Condition& condition) const override {
        for (auto& r : m_Rows)
            if (condition(*r)) return r.get();
        return nullptr;
    }
    std::vector<const T*> GetDataRows(const Condition& condition) const override {
        std::vector<const T*> out;
        for (auto& r : m_Rows)
            if (condition(*r)) out.push_back(r.get());
        return out;
    }
    std::vector<const T*> GetAllDataRows() const override {
        std::vector<const T*> out;
        out.reserve(m_Rows.size());
        for (auto& r : m_Rows) out.push_back(r.get());
        return out;
    }
    void AddDataRow(std::shared_ptr<const T> row) override {
        if (!row)
            throw GameFrameException(
                Text::Format("Data row type '{0}' is invalid.", this->RowType()->FullName()));
        const int32_t id = row->Id();
        if (HasDataRow(id))
            throw GameFrameException(
                Text::Format("Already exist '{0}' in data table '{1}'.", id, this->FullName()));
        m_ById[id] = row.get();
        m_Rows.push_back(std::move(row));
    }
    void AddDataRowBase(std::shared_ptr<const IDataRow> row) override {
        auto typed = std::dynamic_pointer_cast<const T>(row);
        if (!typed)
            throw GameFrameException(
                Text::Format("Data row type '{0}' is invalid.", this->RowType()->FullName()));
        AddDataRow(std::move(typed));
    }
    bool RemoveDataRow(int32_t id) override {
        auto it = m_ById.find(id);
        if (it == m_ById.end()) return false;
        const T* row = it->second;
        m_ById.erase(it);
        std::erase_if(m_Rows, [&](const std::shared_ptr<const T>& r) { return r.get() == row; });
        return true;
    }
    void RemoveAllDataRows() override {
        m_ById.clear();
        m_Rows.clear();
    }

private:
    std::vector<std::shared_ptr<const T>> m_Rows;
    std::unordered_map<int32_t, const T*> m_ById;
};

class IDataTableManager {
public:
    virtual ~IDataTableManager() = default;
    virtual int32_t Count() const = 0;
    virtual bool HasDataTable(const Type* dataRowType, std::string_view name = {}) const = 0;
    virtual DataTableBase* GetDataTable(const Type* dataRowType, std::string_view name = {}) const = 0;
    virtual std::vector<DataTableBase*> GetAllDataTables() const = 0;
    // Raises "Data row type is invalid." (null), "Data row type '{0}' is invalid."
    // (no row type) and "Already exist data table '{0}'.".
    virtual DataTableBase* CreateDataTable(const Type* dataRowType, std::string_view name = {}) = 0;
    virtual bool DestroyDataTable(const Type* dataRowType, std::string_view name = {}) = 0;

    template <class T>
    IDataTable<T>* GetDataTable(std::string_view name = {}) const {
        return static_cast<IDataTable<T>*>(GetDataTable(Type::Of<T>(), name));
    }
    template <class T>
    bool HasDataTable(std::string_view name = {}) const {
        return HasDataTable(Type::Of<T>(), name);
    }
    template <class T>
    IDataTable<T>* CreateDataTable(std::string_view name = {}) {
        RegisterRowType<T>();
        return static_cast<IDataTable<T>*>(CreateDataTable(Type::Of<T>(), name));
    }
    template <class T>
    bool DestroyDataTable(std::string_view name = {}) {
        return DestroyDataTable(Type::Of<T>(), name);
    }

    // Lets tables of row type T be made from its Type alone (the loader's way).
    template <class T>
    static void RegisterRowType() {
        static_assert(std::is_base_of_v<IDataRow, T>, "a row type implements IDataRow");
        RegisterRowFactory(Type::Of<T>(),
                           [](const Type* type, std::string name) -> std::unique_ptr<DataTableBase> {
                               return std::make_unique<DataTable<T>>(type, std::move(name));
                           });
    }
    using RowFactory = std::unique_ptr<DataTableBase> (*)(const Type*, std::string);
    static void RegisterRowFactory(const Type* rowType, RowFactory factory);
    static RowFactory FindRowFactory(const Type* rowType);
};

class DataTableManager final : public GameFrameModule, public IDataTableManager {
public:
    void Update(float, float) override {}
    void Shutdown() override;

    using IDataTableManager::CreateDataTable;
    using IDataTableManager::DestroyDataTable;
    using IDataTableManager::GetDataTable;
    using IDataTableManager::HasDataTable;

    int32_t Count() const override { return static_cast<int32_t>(m_DataTables.size()); }
    bool HasDataTable(const Type* dataRowType, std::string_view name = {}) const override;
    DataTableBase* GetDataTable(const Type* dataRowType, std::string_view name = {}) const override;
    std::vector<DataTableBase*> GetAllDataTables() const override;
    DataTableBase* CreateDataTable(const Type* dataRowType, std::string_view name = {}) override;
    bool DestroyDataTable(const Type* dataRowType, std::string_view name = {}) override;

private:
    using Key = std::pair<std::type_index, std::string>;
    std::map<Key, std::unique_ptr<DataTableBase>> m_DataTables;
    std::vector<DataTableBase*> m_Order;
};

}  // namespace GameFrame
