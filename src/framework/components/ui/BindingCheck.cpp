// BindingCheck: one build of the file, then every binding and marker in it.
#include "framework/components/ui/BindingCheck.h"

#include "framework/components/ui/AutoAddListenerButton.h"
#include "framework/components/ui/UIBindView.h"
#include "framework/components/ui/WindowInfo.h"
#include "host/assets/Prefab.h"
#include "host/core/GameObject.h"
#include "host/ui/Button.h"

namespace GameFrame {

// Builds one prefab file and returns a text for each problem; an empty list means none was found.
// A failed load or build ends the check with that stage's errors, otherwise the bindings and
// markers of the built tree are examined while build keeps it alive.
std::vector<std::string> BindingCheck::CheckFile(host::AssetLoader& loader, std::string_view file) {
    std::vector<std::string> problems;
    const std::string where(file);
    host::PrefabLoad load = loader.LoadPrefab(file);
    if (!load.ok()) return load.errors;
    host::ObjectBuild build = host::BuildPrefab(*load.prefab);
    if (!build.object) return build.errors;
    host::GameObject* root = build.object.get();
    // rfind with position 0 is a prefix test: "UI/SampleForm.json" matches, "Prefabs/UI/A.json"
    // does not.
    if (where.rfind("UI/", 0) == 0 && !root->GetComponent<WindowInfo>())
        problems.push_back(where + ": the layout's root has no GameFrame.WindowInfo");
    for (UIBindView* bind : root->GetComponentsInChildren<UIBindView>(true)) {
        // Fills BindErrors, so it has to run before they are read.
        bind->Resolve();
        for (const std::string& e : bind->BindErrors()) problems.push_back(where + ": " + e);
    }
    for (AutoAddListenerButton* marker : root->GetComponentsInChildren<AutoAddListenerButton>(true)) {
        const std::string path = marker->gameObject()->Path();
        // Looks the Button up directly, because marker->Button() would also log an error.
        if (!marker->gameObject()->GetComponent<host::ui::Button>())
            problems.push_back(where + ": button marker on '" + path + "' has no Button");
        if (!marker->Binding())
            problems.push_back(where + ": button marker on '" + path + "' belongs to no binding");
    }
    return problems;
}

}  // namespace GameFrame
