// FrameworkAssets: the prefab loader the framework's components share.
//
// Entity templates and form layouts are JSON prefabs under the assets
// folder (host::Paths::AssetRoot()); one loader caches them for the run, and
// the files that failed to load. A change of the asset root (tests) starts a
// fresh cache. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace host {
class AssetLoader;
class Prefab;
}  // namespace host

namespace GameFrame {

class FrameworkAssets {
public:
    static host::AssetLoader& Loader();
    // The prefab at a path relative to the assets folder; nullptr with every
    // problem logged as an error after `what` (which names the caller's purpose),
    // once: a file that failed gives nullptr quietly for the rest of the run.
    static std::shared_ptr<const host::Prefab> LoadPrefab(std::string_view file, std::string_view what);
};

}  // namespace GameFrame
