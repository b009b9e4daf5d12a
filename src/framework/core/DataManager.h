// DataManager: owns the player's data modules, initialises, loads and ticks them.
//
// Modules are kept in descending priority (order of addition among equals);
// Init, Load and the tick follow that order, Shutdown runs in reverse. Only
// modules whose Load has marked them loaded are ticked. The manager owns the
// modules from AddData until Shutdown. Main thread only.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/Enum.h"
#include "framework/core/GameFrameException.h"
#include "framework/core/GameFrameModule.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"

namespace GameFrame {

class IData {
public:
    virtual ~IData() = default;
    virtual bool IsLoaded() const = 0;
    virtual std::string_view Name() const = 0;
    virtual void Init() = 0;
    virtual void Load() = 0;
    virtual void Shutdown() = 0;
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
};

// Base of every data module. A module's Load reads its saved values and then
// calls SetIsLoaded(true).
class Data : public IData {
public:
    bool IsLoaded() const override { return m_IsLoaded; }
    void SetIsLoaded(bool loaded) { m_IsLoaded = loaded; }
    // The name of the module's type without namespace ("DataScore" for "Game.DataScore").
    std::string_view Name() const override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {}

private:
    bool m_IsLoaded = false;
};

enum class DataStatus : int32_t { None = 0, Inited = 1, Preloaded = 2, Loaded = 3, Unloaded = 4 };
GAMEFRAME_ENUM_NAMES(DataStatus, None, Inited, Preloaded, Loaded, Unloaded)

class DataInfo {
public:
    DataInfo(std::unique_ptr<Data> data, const Type* type, int32_t priority)
        : m_Data(std::move(data)), m_Type(type), m_Priority(priority) {}
    Data* GetData() const { return m_Data.get(); }
    const Type* DataType() const { return m_Type; }
    DataStatus Status() const { return m_Status; }
    void SetStatus(DataStatus status) { m_Status = status; }
    int32_t Priority() const { return m_Priority; }

private:
    friend class DataManager;
    std::unique_ptr<Data> m_Data;
    const Type* m_Type;
    DataStatus m_Status = DataStatus::None;
    int32_t m_Priority;
};

class IDataManager {
public:
    virtual ~IDataManager() = default;
    // Changes whenever a module is added or removed (lookups may be kept until then).
    uint64_t Revision() const { return m_Revision; }
    virtual int32_t DataCount() const = 0;
    virtual void AddData(std::unique_ptr<Data> data) = 0;
    virtual void AddData(std::unique_ptr<Data> data, int32_t priority) = 0;
    // Registered under dataType (the module's own type for the other forms).
    virtual void AddData(std::unique_ptr<Data> data, const Type* dataType, int32_t priority) = 0;
    // A new module of a registered type.
    virtual Data* AddData(const Type* dataType, int32_t priority = 0) = 0;
    virtual Data* GetData(const Type* dataType) const = 0;
    // The first module, in list order, whose Name is name; nullptr when none.
    virtual Data* GetData(std::string_view name) const = 0;
    virtual bool HasData(const Type* dataType) const = 0;
    virtual bool HasData(std::string_view name) const = 0;
    virtual std::vector<Data*> GetAllData() const = 0;
    virtual void GetAllData(std::vector<Data*>& result) const = 0;
    // Hands the module back to the caller; nullptr when it was not added.
    virtual std::unique_ptr<Data> RemoveData(const Type* dataType) = 0;
    virtual std::unique_ptr<Data> RemoveData(Data* data) = 0;
    virtual void InitAllData() = 0;
    virtual void LoadAllData() = 0;

    template <class T>
    T* AddData(int32_t priority = 0) {
        static_assert(std::is_base_of_v<Data, T>);
        if (HasData(Type::Of<T>()))
            throw GameFrameException(
                Text::Format("Data Type '{0}' is already exist.", Type::Of<T>()->FullName()));
        if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
            throw GameFrameException(Text::Format("Can not create data '{0}'.", Type::Of<T>()->FullName()));
        } else {
            auto data = std::make_unique<T>();
            T* raw = data.get();
            AddData(std::move(data), Type::Of<T>(), priority);
            return raw;
        }
    }
    template <class T>
    T* GetData() const {
        return static_cast<T*>(GetData(Type::Of<T>()));
    }
    template <class T>
    bool HasData() const {
        return HasData(Type::Of<T>());
    }
    template <class T>
    std::unique_ptr<Data> RemoveData() {
        return RemoveData(Type::Of<T>());
    }

protected:
    uint64_t m_Revision = 0;
};

class DataManager final : public GameFrameModule, public IDataManager {
public:
    ~DataManager() override;
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    using IDataManager::AddData;
    using IDataManager::GetData;
    using IDataManager::HasData;
    using IDataManager::RemoveData;

    int32_t DataCount() const override { return static_cast<int32_t>(m_linkedListDataInfos.size()); }
    void AddData(std::unique_ptr<Data> data) override { AddData(std::move(data), 0); }
    void AddData(std::unique_ptr<Data> data, int32_t priority) override;
    void AddData(std::unique_ptr<Data> data, const Type* dataType, int32_t priority) override;
    Data* AddData(const Type* dataType, int32_t priority = 0) override;
    // Raises "Data Type '{0}' is not exist." when the type was not added.
    Data* GetData(const Type* dataType) const override;
    Data* GetData(std::string_view name) const override;
    bool HasData(const Type* dataType) const override;
    bool HasData(std::string_view name) const override;
    std::vector<Data*> GetAllData() const override;
    void GetAllData(std::vector<Data*>& result) const override;
    std::unique_ptr<Data> RemoveData(const Type* dataType) override;
    std::unique_ptr<Data> RemoveData(Data* data) override;
    void InitAllData() override;
    void LoadAllData() override;

    // The infos in list order (for inspection).
    const std::list<DataInfo>& DataInfos() const { return m_linkedListDataInfos; }

private:
    std::unordered_map<std::type_index, DataInfo*> m_dicDataInfos;
    std::list<DataInfo> m_linkedListDataInfos;
};

}  // namespace GameFrame
