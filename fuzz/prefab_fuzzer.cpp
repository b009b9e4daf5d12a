// Scenes, prefabs and UI layouts: the loader's check build, a second build of
// what it accepted, a copy of that (Instantiate of an object), and a scene
// load. Nested prefab references read the shipped assets.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "host/assets/Prefab.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One loader for the run: the shipped prefabs the inputs name are read once.
    static host::AssetLoader loader(fuzzsupport::AssetsDir());
    const std::string_view text = fuzzsupport::Text(data, size);

    host::PrefabLoad load = loader.LoadPrefabText(text, "Prefabs/Fuzz.json");
    fuzzsupport::Expect(load.ok() == (load.prefab != nullptr),
                        "a prefab load is ok exactly when it gives a prefab");
    if (load.prefab) {
        host::ObjectBuild built = host::BuildPrefab(*load.prefab);
        if (!built.ok()) fuzzsupport::Fail("a checked prefab did not build again: " + built.error());
        host::ObjectBuild copy = host::CloneObject(*built.object);
        fuzzsupport::Expect(copy.ok() == (copy.object != nullptr),
                            "a copy is ok exactly when it gives an object");
    }

    if (text.find("\"objects\"") != std::string_view::npos) {
        host::Scene scene("Fuzz");
        host::SceneLoad sceneLoad = loader.LoadSceneText(text, "Scenes/Fuzz.json", scene);
        fuzzsupport::Expect(sceneLoad.ok() || scene.roots().empty(), "a failed scene load adds nothing");
    }
    return 0;
}
