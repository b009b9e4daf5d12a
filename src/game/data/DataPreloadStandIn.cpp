// DataPreloadStandIn: tables, slots and data modules loaded once at start.
#include "game/data/DataPreloadStandIn.h"

#include "framework/components/DataTableComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/core/DataManager.h"
#include "framework/core/DataTable.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "host/assets/ComponentRegistry.h"
#include "host/assets/Paths.h"

using GameFrame::Log;

// {"type": "DataPreloadStandIn", "dataTypeNames": ["DataSystem", "DataBuriedEvent"]}
MERGEDIG_REGISTER_COMPONENT(DataPreloadStandIn, "DataPreloadStandIn",
                            [](DataPreloadStandIn& c, host::FieldReader& r) {
                                r.Read("dataTypeNames", c.dataTypeNames);
                                for (const std::string& name : c.dataTypeNames) {
                                    const GameFrame::Type* type = GameFrame::Type::Find(name);
                                    // The null test comes first because the other two use the
                                    // type. A bad name is reported while the fields are read,
                                    // before Start tries to create it.
                                    if (!type || !type->Is(GameFrame::Type::Of<GameFrame::Data>()) ||
                                        !type->CanCreate())
                                        r.Fail("dataTypeNames", "'" + name + "' is not a data module type");
                                }
                            });

void DataPreloadStandIn::Start() {
    if (m_done) return;
    // Set before the work, so a later Start does nothing even when this one returns early.
    m_done = true;
    GameFrame::IDataManager* data = GameFrame::GameFrameEntry::GetModule<GameFrame::IDataManager>();
    for (const std::string& name : dataTypeNames) {
        // Skips modules that are already there, which also covers a name listed twice.
        if (data->HasData(GameFrame::Type::Find(name))) continue;
        const GameFrame::Type* type = GameFrame::Type::Find(name);
        std::unique_ptr<GameFrame::Data> module = type ? type->CreateInstance<GameFrame::Data>() : nullptr;
        if (!module) {
            Log::Error("Can not create data instance '{0}'.", name);
            continue;
        }
        // The pointer is taken before the move, since ownership passes to the data manager and
        // Init is still to be called.
        GameFrame::Data* raw = module.get();
        data->AddData(std::move(module), type, 0);
        raw->Init();
    }
    for (GameFrame::Data* module : data->GetAllData())
        if (module->IsLoaded()) {
            Log::Warning("the data modules are loaded already; the preload stand-in does nothing");
            return;
        }
    auto* tables = GameFrame::GameFrameEntry::GetModule<GameFrame::IDataTableManager>();
    if (tables->Count() == 0) {
        if (auto* component = GameFrame::GameEntry::GetComponent<GameFrame::DataTableComponent>()) {
            component->LoadAllDataTables(host::Paths::Asset("Config"));
        } else
            Log::Error("no data table component: the configuration tables are not loaded");
    }
    // The order matters: InitData's hook looks up the buff and offline modules, so they must have
    // been added above, and it fills their slots before any module's Load runs. The tables come
    // earlier still, so that a Load can read them.
    Lauch::InitData();
    data->LoadAllData();
}
