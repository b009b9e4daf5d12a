// Every layout in assets/UI and every prefab in assets/Prefabs builds and
// resolves every binding path; the framework tables name files that exist.
#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include <filesystem>

#include "common/ScratchDir.h"
#include "framework/components/ui/BindingCheck.h"
#include "framework/components/ui/UIFormLogic.h"
#include "framework/core/DataTableAsset.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/Type.h"
#include "host/assets/ComponentRegistry.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/core/Log.h"

namespace fwtest {

namespace fs = std::filesystem;
using namespace GameFrame;

// A file that names component types of a later layer (the game's screens) is
// that layer's to check; the framework checks every file it can build.
// Sprites are found under the asset root, as in play.
class ShippedLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        m_Old = host::Paths::AssetRoot();
        host::Paths::SetAssetRoot(MERGEDIG_ASSETS_DIR);
    }
    void TearDown() override { host::Paths::SetAssetRoot(m_Old); }

private:
    fs::path m_Old;
};

// A nested prefab with game types fails to load here too; that prefab is checked on its own below.
bool NamesUnknownTypes(const std::vector<std::string>& problems) {
    for (const std::string& p : problems)
        if (p.find("unknown component type") == std::string::npos &&
            p.find("did not load") == std::string::npos)
            return false;
    return !problems.empty();
}

TEST_F(ShippedLayouts, EveryLayoutAndPrefabResolvesEveryBindingPath) {
    const fs::path root = MERGEDIG_ASSETS_DIR;
    host::AssetLoader loader(root);
    host::ScopedLogCapture quiet;  // resolution errors are also logged; the test reports them itself
    int checked = 0;
    for (const char* folder : {"UI", "Prefabs"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            SCOPED_TRACE(file);
            const std::vector<std::string> problems = BindingCheck::CheckFile(loader, file);
            if (NamesUnknownTypes(problems)) continue;
            for (const std::string& p : problems) ADD_FAILURE() << p;
            ++checked;
        }
    }
    EXPECT_GE(checked, 2) << "at least the sample form and the sample entity";
}

TEST_F(ShippedLayouts, TheFrameworkTablesNameFilesThatLoad) {
    const fs::path root = MERGEDIG_ASSETS_DIR;
    host::AssetLoader loader(root);
    host::ScopedLogCapture quiet;
    auto forms = TableAssets::LoadFile(root / "Config/UIFormConfig.json");
    ASSERT_NE(forms, nullptr);
    for (auto& row : forms->tableList) {
        const auto& r = static_cast<const UIFormConfigInfo&>(*row);
        SCOPED_TRACE(r.FormName);
        const Type* type = Type::Find(r.FormName);
        if (type) {
            EXPECT_TRUE(type->Is(Type::Of<UIFormLogic>())) << "not a form logic";
        }
        const host::PrefabLoad load = loader.LoadPrefab(r.PrefabPath);
        EXPECT_TRUE(load.ok() || NamesUnknownTypes(load.errors)) << load.AllErrors();
    }
    auto entities = TableAssets::LoadFile(root / "Config/EntitiesConfig.json");
    ASSERT_NE(entities, nullptr);
    for (auto& row : entities->tableList) {
        const auto& r = static_cast<const EntitiesConfigInfo&>(*row);
        SCOPED_TRACE(r.Name);
        const host::PrefabLoad load = loader.LoadPrefab(r.Prefab);
        EXPECT_TRUE(load.ok() || NamesUnknownTypes(load.errors)) << load.AllErrors();
    }
}

TEST_F(ShippedLayouts, TheCheckFindsBrokenPathsStrayMarkersAndMissingWindowSettings) {
    testsupport::ExpectErrorLog("UI binding 'GameFrame.SampleFormBind' on 'Broken'");
    testing_support::ScratchDir dir;
    dir.Write("UI/Broken.json", R"({"name": "Broken", "components": [{"type": "GameFrame.SampleFormBind"}],
      "children": [{"name": "Panel", "children": [
        {"name": "lb_Title", "components": [{"type": "Text"}]},
        {"name": "btn_Ok", "components": [{"type": "Image"}, {"type": "GameFrame.AutoAddListenerButton"}]}]}]})");
    host::AssetLoader loader(dir.path());
    host::ScopedLogCapture quiet;
    const std::vector<std::string> problems = BindingCheck::CheckFile(loader, "UI/Broken.json");
    auto has = [&](const std::string& part) {
        for (const std::string& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("no GameFrame.WindowInfo"));
    EXPECT_TRUE(has("path 'Panel/btn_Ok' has no component of the bound type"));
    EXPECT_TRUE(has("path 'Panel/btn_Close' is not found"));
    EXPECT_TRUE(has("button marker on 'Broken/Panel/btn_Ok' has no Button"));
    EXPECT_FALSE(has("lb_Title"));
}

}  // namespace fwtest
