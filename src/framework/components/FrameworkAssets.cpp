// FrameworkAssets: one cached loader per asset root.
#include "framework/components/FrameworkAssets.h"

#include <set>
#include <string>

#include "framework/core/GameFrameLog.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"

namespace GameFrame {

namespace {

struct Cache {
    std::unique_ptr<host::AssetLoader> loader;
    // Files that failed to load: said once, not read again for the run. A
    // broken character model would otherwise be read, refused and logged
    // again every time a character is shown.
    std::set<std::string, std::less<>> failed;
};

Cache& TheCache() {
    static Cache cache;
    if (!cache.loader || cache.loader->root() != host::Paths::AssetRoot()) {
        cache.loader = std::make_unique<host::AssetLoader>(host::Paths::AssetRoot());
        cache.failed.clear();
    }
    return cache;
}

}  // namespace

host::AssetLoader& FrameworkAssets::Loader() {
    return *TheCache().loader;
}

std::shared_ptr<const host::Prefab> FrameworkAssets::LoadPrefab(std::string_view file,
                                                                std::string_view what) {
    Cache& cache = TheCache();
    if (cache.failed.count(file)) return nullptr;
    host::PrefabLoad load = cache.loader->LoadPrefab(file);
    if (!load.ok()) {
        Log::Error("{0} '{1}' can not be loaded: {2}", what, file, load.OneLine());
        cache.failed.emplace(file);
        return nullptr;
    }
    return load.prefab;
}

}  // namespace GameFrame
