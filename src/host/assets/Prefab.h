// Prefab: JSON scenes and prefabs, and Instantiate.
//
// A prefab file holds one object; a scene file holds a list of root objects.
// An object is
//   {"name": "Digger", "active": true, "layer": "Default", "tag": "Untagged",
//    "transform": {"position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z]},
//    "components": [{"type": "Mover", "speed": 2, "target": "../Goal"}, ...],
//    "children": [ ...objects... ]}
// or a reference to a prefab, whose own keys change the instance:
//   {"prefab": "Prefabs/Digger.json", "name": "Digger2", "transform": {...},
//    "overrides": [{"path": "Body", "component": "Tint", "color": "#ff8000"},
//                  {"path": "Body/Hat", "active": false}],
//    "components": [...added...], "children": [...added...]}
// (docs/architecture.md has the full format). Component types come from
// ComponentRegistry; object references are paths relative to the object that
// holds the component and are resolved once the whole tree is built.
//
// Errors never throw: every load returns its problems as messages
// "file: /json/path: what", in the order found, and builds nothing when
// there is any. Nested prefabs are read when the outer file is loaded, so a
// loaded Prefab builds without touching the disk.
//
// Ownership: a built object is a detached tree owned by the caller (no life
// cycle) until it is handed to Scene::Add; Instantiate does that itself.
// The loader caches parsed prefabs by file. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

class GameObject;
class Scene;

struct LoadResult {
    std::vector<std::string> errors;  // "file: /json/path: what"
    bool ok() const { return errors.empty(); }
    // The first problem, or "" when there is none.
    std::string error() const { return errors.empty() ? std::string() : errors.front(); }
    // Every problem, one per line.
    std::string AllErrors() const;
    // Every problem on one line, "; " between them (for a log line the player reads).
    std::string OneLine() const;
};

// A checked prefab: its parsed file and the prefabs it names.
class Prefab {
public:
    const std::string& file() const { return m_file; }
    const nlohmann::json& json() const { return m_json; }

private:
    friend class AssetLoader;
    friend struct PrefabBuilder;
    std::string m_file;
    nlohmann::json m_json;
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> m_uses;
};

struct PrefabLoad : LoadResult {
    std::shared_ptr<const Prefab> prefab;  // null on error
};
struct ObjectBuild : LoadResult {
    std::unique_ptr<GameObject> object;  // detached; null on error
};
struct SceneLoad : LoadResult {
    std::vector<GameObject*> roots;  // attached to the scene, in file order
};

class AssetLoader {
public:
    // root: the folder that file names are relative to (Paths::AssetRoot()).
    explicit AssetLoader(std::filesystem::path root);
    ~AssetLoader();
    const std::filesystem::path& root() const { return m_root; }

    // Reads and checks a prefab (building it once), and every prefab it names.
    // Later loads of the same file come from the cache.
    PrefabLoad LoadPrefab(std::string_view file);
    // The same from text: file names the text in messages; nested prefabs are read from root().
    PrefabLoad LoadPrefabText(std::string_view text, std::string_view file);

    // Loads a scene file and adds its roots to scene in file order (Awake and
    // OnEnable run as each is added). Nothing is added when anything is wrong.
    SceneLoad LoadScene(std::string_view file, Scene& scene);
    SceneLoad LoadSceneText(std::string_view text, std::string_view file, Scene& scene);

    void ClearCache();

private:
    friend struct PrefabBuilder;
    PrefabLoad LoadPrefabJson(nlohmann::json json, const std::string& file);
    SceneLoad LoadSceneJson(const nlohmann::json& json, const std::string& file, Scene& scene);
    std::shared_ptr<const Prefab> Resolve(std::string_view name, const std::string& where,
                                          std::vector<std::string>& errors);
    bool ReadJsonFile(const std::string& file, nlohmann::json& out, std::vector<std::string>& errors);

    std::filesystem::path m_root;
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> m_cache;
    std::vector<std::string> m_loading;  // files being loaded, to catch a prefab that names itself
    size_t m_objectsInLoad = 0;          // objects built by the current load and the loads it made
};

// A detached copy of a loaded prefab.
ObjectBuild BuildPrefab(const Prefab& prefab);
// A copy of a prefab added to scene under parent (nullptr: as a root), awake at once.
// nullptr on error, with the messages in result when given.
GameObject* Instantiate(const Prefab& prefab, Scene& scene, GameObject* parent = nullptr,
                        LoadResult* result = nullptr);

// A detached copy of an object tree: names, tags, layers, active flags, local
// poses and components (through Component::Clone); references to objects
// inside the copied tree are remapped to the copies, others kept. A component
// that cannot be copied is an error.
ObjectBuild CloneObject(const GameObject& original);
// A copy of original added to original's scene (or scene, when given) under
// parent (nullptr: as a root). nullptr on error.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                        LoadResult* result = nullptr, Scene* scene = nullptr);

}  // namespace host
