// DataComponent: building the module list from the scene setting.
#include "framework/components/DataComponent.h"

#include <nlohmann/json.hpp>

#include "framework/components/RegisterComponent.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

namespace {
// "dataItems": [{"enable": bool, "dataTypeName": text}, ...].
bool ReadDataItems(host::FieldReader& r, std::string_view key, std::vector<DataItem>& out) {
    // at() throws on a missing key, so this reader may run only when the setting is present.
    const nlohmann::json& list = r.json().at(std::string(key));
    if (!list.is_array()) {
        r.Fail(key, "expected an array of {\"enable\", \"dataTypeName\"} objects");
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& item = list[i];
        const std::string where = "item " + std::to_string(i) + ": ";
        // The order of these tests matters: indexing a const json object by a key it lacks is
        // undefined, so contains() has to pass first.
        if (!item.is_object() || !item.contains("dataTypeName") || !item["dataTypeName"].is_string()) {
            r.Fail(key, where + "expected an object with a text \"dataTypeName\"");
            return false;
        }
        DataItem d;
        d.dataTypeName = item["dataTypeName"].get<std::string>();
        // An entry without the flag keeps DataItem's default, so {"dataTypeName": "DataScore"}
        // counts as enabled.
        if (item.contains("enable")) {
            if (!item["enable"].is_boolean()) {
                r.Fail(key, where + "\"enable\" must be true or false");
                return false;
            }
            d.enable = item["enable"].get<bool>();
        }
        out.push_back(std::move(d));
    }
    return true;
}
}  // namespace

const host::FieldTable& DataComponent::Fields() {
    static const host::FieldTable table{
        host::Field("dataItems", &DataComponent::dataItems).Read(ReadDataItems),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(DataComponent, "GameFrame.DataComponent", GameFrameComponent);

// "dataItems": [{"enable": true, "dataTypeName": "DataScore"}, ...]

void DataComponent::Awake() {
    GameFrameComponent::Awake();
    m_DataManager.Get();
}

void DataComponent::Start() {
    // Instances gather here first, so a failure part way reaches the manager with nothing: if the
    // second of three names is unknown, the return destroys the first instance along with this
    // vector.
    std::vector<std::unique_ptr<Data>> built;
    for (const DataItem& item : dataItems) {
        // Skipped before the lookup, so a disabled entry may name a type that does not exist.
        if (!item.enable) continue;
        const Type* type = Type::Find(item.dataTypeName);
        if (!type) {
            Log::Error("Can not find data type '{0}'.", item.dataTypeName);
            return;
        }
        std::unique_ptr<Data> data = type->CreateInstance<Data>();
        if (!data) {
            Log::Error("Can not create data instance '{0}'.", item.dataTypeName);
            return;
        }
        built.push_back(std::move(data));
    }
    IDataManager* manager = m_DataManager.Get();
    // Ownership passes to the manager here, in list order; initialisation waits until the last
    // module has been handed over.
    for (auto& data : built) manager->AddData(std::move(data), 0);
    manager->InitAllData();
}

}  // namespace GameFrame
