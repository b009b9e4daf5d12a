// Every shipped scene, prefab and UI layout made of host components loads,
// with the asset root set up as the game sets it (sprites are then found
// under its Sprites folder). Content that names framework, game or app
// components (the boot scene) needs those layers linked: the app's tests
// load it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "host/assets/ComponentRegistry.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/Sprite.h"

namespace {

namespace fs = std::filesystem;

// Whether every component type that a content file (or a prefab it names)
// uses is registered in this executable. Unreadable files count as host
// content, so the loader reports them.
bool NamesOnlyRegisteredComponents(const fs::path& root, const std::string& file,
                                   std::set<std::string>& seen) {
    if (!seen.insert(file).second) return true;
    std::ifstream in(root / file);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return true;
    bool ok = true;
    auto walk = [&](auto&& self, const nlohmann::json& j) -> void {
        if (j.is_object()) {
            if (auto it = j.find("prefab"); it != j.end() && it->is_string())
                ok = ok && NamesOnlyRegisteredComponents(root, it->get<std::string>(), seen);
            if (auto it = j.find("components"); it != j.end() && it->is_array())
                for (const auto& c : *it)
                    if (c.is_object() && c.contains("type") && c["type"].is_string() &&
                        !host::ComponentRegistry::Find(c["type"].get<std::string>()))
                        ok = false;
        }
        if (j.is_structured())
            for (const auto& v : j) self(self, v);
    };
    walk(walk, doc);
    return ok;
}

class ShippedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedRoot = host::Paths::AssetRoot();
        // As the game does at start: the asset root, and the sprite library following it.
        host::ui::SpriteLibrary::SetDirectory("");
        host::Paths::SetAssetRoot(root);
    }
    void TearDown() override {
        host::Paths::SetAssetRoot(m_savedRoot);
        host::ui::SpriteLibrary::SetDirectory("");  // forgets the sprites read here
    }

    const fs::path root = MERGEDIG_ASSETS_DIR;

private:
    fs::path m_savedRoot;
};

TEST_F(ShippedAssets, EveryScenePrefabAndLayoutLoadsAndBuilds) {
    host::AssetLoader loader(root);
    int checked = 0;
    for (const char* folder : {"Scenes", "Prefabs", "UI"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::set<std::string> seen;
            if (!NamesOnlyRegisteredComponents(root, file, seen)) continue;
            SCOPED_TRACE(file);
            host::Engine engine;
            if (std::string(folder) == "Scenes") {
                host::SceneLoad s = loader.LoadScene(file, engine.scene());
                EXPECT_TRUE(s.ok()) << s.AllErrors();
            } else {
                host::PrefabLoad p = loader.LoadPrefab(file);
                ASSERT_TRUE(p.ok()) << p.AllErrors();
                host::ObjectBuild b = host::BuildPrefab(*p.prefab);
                EXPECT_TRUE(b.ok()) << b.AllErrors();
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 3) << "at least the demo prefabs";
}

// What a shipped layout that names a sprite meets: the sprite comes from the
// asset root's Sprites folder, 9-slice border included.
TEST_F(ShippedAssets, ALayoutThatNamesASpriteFindsItUnderTheAssetRoot) {
    host::AssetLoader loader(root);
    auto p = loader.LoadPrefabText(R"({"name": "Panel", "layer": "UI", "components": [
        {"type": "RectTransform"}, {"type": "Image", "sprite": "UISprite", "imageType": "Sliced"}]})",
                                   "UI/Panel.json");
    ASSERT_TRUE(p.ok()) << p.AllErrors();
    host::ObjectBuild b = host::BuildPrefab(*p.prefab);
    ASSERT_TRUE(b.ok()) << b.AllErrors();
    const auto* image = b.object->GetComponent<host::ui::Image>();
    ASSERT_TRUE(image && image->sprite());
    EXPECT_EQ(image->sprite()->border, glm::vec4(12.0f));
}

}  // namespace
