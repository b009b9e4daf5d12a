// The shipped configuration tables: every asset in assets/Config loads with
// no complaint once every layer's table types are linked, as in the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/components/DataTableComponent.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/GameFrameEntry.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/store/Preferences.h"

TEST(ShippedConfig, EveryTableAssetLoadsWithoutComplaint) {
    auto store = host::Preferences::InMemory();
    host::Preferences::SetCurrent(store.get());
    {
        host::ScopedLogCapture log;
        host::Engine engine;
        auto* tables =
            engine.scene().CreateGameObject("DataTable")->AddComponent<GameFrame::DataTableComponent>();
        const int32_t count =
            tables->LoadAllDataTables(std::filesystem::path(MERGEDIG_ASSETS_DIR) / "Config");
        EXPECT_GE(count, 9);
        for (auto& r : log->Records()) EXPECT_LT(r.level, host::LogLevel::Warning) << r.message;
        EXPECT_TRUE(tables->HasDataTable<GameFrame::UIFormConfigInfo>());
        EXPECT_TRUE(tables->HasDataTable<GameFrame::EntitiesConfigInfo>());
    }
    GameFrame::GameFrameEntry::Shutdown();
    host::Preferences::SetCurrent(nullptr);
}
