// BindingCheck: checks a layout or prefab file the way play would use it.
//
// Builds the file and reports, as "file: what" texts: load errors, every
// binding path that does not resolve, every button marker without a Button
// or without a binding, and, for a UI layout (under UI/), a root without
// WindowInfo. Tests run it over every file of assets/UI and assets/Prefabs
// so that a broken path fails in CI rather than in play.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {
class AssetLoader;
}

namespace GameFrame {

class BindingCheck {
public:
    static std::vector<std::string> CheckFile(host::AssetLoader& loader, std::string_view file);
};

}  // namespace GameFrame
