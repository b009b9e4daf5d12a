// Every shipped layout and prefab, with the game's components registered:
// each binding resolves every path and each button marker has its button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/LogGuard.h"
#include "framework/components/ui/BindingCheck.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/core/Log.h"

namespace {

namespace fs = std::filesystem;

TEST(GameLayouts, EveryShippedLayoutAndPrefabResolvesEveryBinding) {
    const fs::path root = MERGEDIG_ASSETS_DIR;
    const fs::path old = host::Paths::AssetRoot();
    host::Paths::SetAssetRoot(root);
    host::AssetLoader loader(root);
    host::ScopedLogCapture quiet;  // resolution errors are also logged; the test reports them itself
    int checked = 0;
    for (const char* folder : {"UI", "Prefabs"}) {
        for (auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            SCOPED_TRACE(file);
            for (const std::string& p : GameFrame::BindingCheck::CheckFile(loader, file)) ADD_FAILURE() << p;
            ++checked;
        }
    }
    host::Paths::SetAssetRoot(old);
    EXPECT_GE(checked, 7) << "the screens' layouts at least";
}

}  // namespace
