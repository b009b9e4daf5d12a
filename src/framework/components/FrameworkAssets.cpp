// FrameworkAssets: one cached loader per asset root.
#include "framework/components/FrameworkAssets.h"

#include "framework/core/GameFrameLog.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"

namespace GameFrame {

host::AssetLoader& FrameworkAssets::Loader() {
    static std::unique_ptr<host::AssetLoader> loader;
    if (!loader || loader->root() != host::Paths::AssetRoot())
        loader = std::make_unique<host::AssetLoader>(host::Paths::AssetRoot());
    return *loader;
}

std::shared_ptr<const host::Prefab> FrameworkAssets::LoadPrefab(std::string_view file,
                                                                std::string_view what) {
    host::PrefabLoad load = Loader().LoadPrefab(file);
    if (!load.ok()) {
        Log::Error("{0} '{1}' can not be loaded: {2}", what, file, load.AllErrors());
        return nullptr;
    }
    return load.prefab;
}

}  // namespace GameFrame
