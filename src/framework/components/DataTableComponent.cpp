// DataTableComponent: turning loaded assets into tables.
#include "framework/components/DataTableComponent.h"

#include "framework/components/RegisterComponent.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

// Turns table assets read from disk into data tables held by the table manager. Both bulk loaders
// go through LoadAssets, which calls LoadDataTable for each asset and logs a framework exception
// without stopping the batch.
GAMEFRAME_REGISTER_COMPONENT(DataTableComponent, "GameFrame.DataTableComponent", GameFrameComponent);

void DataTableComponent::Awake() {
    GameFrameComponent::Awake();
    m_DataTableManager.Get();
}

void DataTableComponent::LoadDataTable(const TableAsset* tableInfo) {
    if (!tableInfo) {
        Log::Error("Data table name is invalid.");
        return;
    }
    // A refusal is thrown from here, so neither the rows nor the success message below are
    // reached, and LoadAssets logs it.
    DataTableBase* table = m_DataTableManager->CreateDataTable(tableInfo->rowType, {});
    for (const auto& row : tableInfo->tableList) table->AddDataRowBase(row);
    Log::Info("load {0} success", tableInfo->name);
}

namespace {
int32_t LoadAssets(DataTableComponent& c, const std::vector<std::unique_ptr<TableAsset>>& assets) {
    for (const auto& asset : assets) {
        try {
            c.LoadDataTable(asset.get());
        } catch (const GameFrameException& e) {
            // The rest of the tables still load; this one is reported with its file.
            Log::Error("{0}: {1}", asset->source, e.what());
        }
    }
    // Counts the assets read, not the tables made: three assets with one refused still give 3.
    return static_cast<int32_t>(assets.size());
}
}  // namespace

int32_t DataTableComponent::LoadAllDataTables(const std::filesystem::path& configFolder) {
    std::vector<std::unique_ptr<TableAsset>> assets = TableAssets::LoadDirectory(configFolder);
    Log::Info("load tableCount:{0}", assets.size());
    return LoadAssets(*this, assets);
}

int32_t DataTableComponent::LoadDataTables(const std::vector<std::filesystem::path>& files) {
    int32_t count = 0;
    for (const auto& f : files) {
        // Holds a single asset per pass, so each one is freed before the next file is read; a file
        // that yields no asset adds 0.
        std::vector<std::unique_ptr<TableAsset>> one;
        if (auto asset = TableAssets::LoadFile(f)) one.push_back(std::move(asset));
        count += LoadAssets(*this, one);
    }
    return count;
}

}  // namespace GameFrame
