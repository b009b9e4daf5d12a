// DataComponent: builds the data modules named in the scene and gives typed access.
//
// Its scene setting "dataItems" lists the modules by full type name, each
// with an "enable" flag; when the component starts it creates the enabled
// ones in list order, adds them with priority 0 and initialises them. A name
// that is not a registered data type, or cannot be created, is logged and
// nothing is built. Loading (LoadAllData) is the preload's call.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/components/GameFrameComponent.h"
#include "framework/core/DataManager.h"
#include "framework/core/GameFrameEntry.h"

namespace host {
class FieldTable;
}

namespace GameFrame {

struct DataItem {
    bool enable = true;
    std::string dataTypeName;
};

class DataComponent : public GameFrameComponent {
public:
    static const host::FieldTable& Fields();
    std::vector<DataItem> dataItems;

    int32_t DataCount() { return m_DataManager->DataCount(); }
    template <class T>
    T* GetData() {
        return m_DataManager->GetData<T>();
    }
    Data* GetData(std::string_view name) { return m_DataManager->GetData(name); }
    template <class T>
    bool HasData() {
        return m_DataManager->HasData<T>();
    }
    bool HasData(std::string_view name) { return m_DataManager->HasData(name); }
    std::vector<Data*> GetAllData() { return m_DataManager->GetAllData(); }
    void GetAllData(std::vector<Data*>& result) { m_DataManager->GetAllData(result); }
    template <class T>
    T* AddData(int32_t priority = 0) {
        return m_DataManager->AddData<T>(priority);
    }
    void AddData(std::unique_ptr<Data> data, int32_t priority = 0) {
        m_DataManager->AddData(std::move(data), priority);
    }
    template <class T>
    std::unique_ptr<Data> RemoveData() {
        return m_DataManager->RemoveData<T>();
    }
    std::unique_ptr<Data> RemoveData(Data* data) { return m_DataManager->RemoveData(data); }
    void InitAllData() { m_DataManager->InitAllData(); }
    void LoadAllData() { m_DataManager->LoadAllData(); }

    IDataManager* Manager() { return m_DataManager.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    ModuleRef<IDataManager> m_DataManager;
};

}  // namespace GameFrame
