// contact_sheet: renders every model of the entity table and the worlds as
// a player sees them, into PNGs, so the look can be judged without playing.
//
//   SDL_VIDEODRIVER=offscreen contact_sheet --sheet DIR [--assets DIR] [--only TEXT]
//   SDL_VIDEODRIVER=offscreen contact_sheet --screens --sheet DIR [--only FORM] [--windowed WxH]
//                                           [--language en|zh]
//
// --screens writes the game's screens instead (Screens.h): every form over a
// running world, in English and Chinese.
//
// Writes, for each world look L: World{L}_start.png (a new game: the pit's
// top layer with some ore, cracks and dug bricks, the first plot finished,
// the second half built, visitors and diggers about, framed like the game
// camera at 450 x 800), World{L}_start_750.png (the same at 750 x 1334) and
// World{L}_end.png (every building finished, the end-of-world view);
// Bricks_{L}.png (every group: intact, three crack stages, seven ores and a
// block), Humans.png, Characters.png (levels 1 to 10 in two rows),
// Characters_dig.png (the dig clip at its strike, with dust and a load of
// pieces on the back), Characters_build.png (the throw, one in its shaft
// box), Effects.png (the spawn and merge flashes), Material.png and
// Buildings_{L}.png (the ten finished models of a look, and one plot under
// construction at a quarter, half and three quarters). Models are placed by this tool the way the game's code
// places them; nothing of the game's logic runs.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/anim/Animator.h"
#include "host/anim/ParticleSystem.h"
#include "host/assets/ComponentRegistry.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/render/Camera.h"
#include "host/render/Image.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderHost.h"

#include "Screens.h"

namespace fs = std::filesystem;

namespace {

// The game camera: looks down at 45 degrees with a slight yaw (Main.json).
constexpr float kPitch = 45.0f;
constexpr float kYaw = 12.0f;
constexpr float kBrick = 1.9f, kLayer = 0.4f;

class Sheet {
public:
    Sheet(fs::path assets, fs::path out)
        : m_assets(std::move(assets)), m_out(std::move(out)), m_loader(m_assets) {}

    bool Open(int w, int h) {
        // One engine at a time: the old one leaves before the new one becomes current.
        m_video.reset();
        m_engine.reset();
        m_engine = std::make_unique<host::Engine>();
        host::RenderOptions o;
        o.window.width = w;
        o.window.height = h;
        o.window.vsync = false;
        o.window.aspect = {w, h};
        std::string error;
        m_video = host::RenderHost::Create(*m_engine, o, error);
        if (!m_video) std::cerr << error << "\n";
        return m_video != nullptr;
    }

    bool LoadTable() {
        std::ifstream in(m_assets / "Config/EntitiesConfig.json");
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("tableList")) {
            std::cerr << "Config/EntitiesConfig.json: cannot be read\n";
            return false;
        }
        for (const auto& row : j["tableList"]) m_prefabs[row.value("Name", "")] = row.value("Prefab", "");
        return true;
    }

    // A new copy of the named entity's prefab in the scene, or nullptr (reported).
    host::GameObject* Spawn(const std::string& name, glm::vec3 pos, float yaw = 0.0f,
                            host::GameObject* parent = nullptr) {
        auto it = m_prefabs.find(name);
        if (it == m_prefabs.end()) {
            std::cerr << name << ": no row in the entity table\n";
            ++m_errors;
            return nullptr;
        }
        auto& cached = m_cache[name];
        if (!cached) {
            std::ifstream in(m_assets / it->second);
            nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            if (j.is_discarded()) {
                std::cerr << it->second << ": not valid JSON\n";
                ++m_errors;
                return nullptr;
            }
            DropUnknown(j, it->second);
            auto p = m_loader.LoadPrefabText(j.dump(), it->second);
            if (!p.ok()) {
                std::cerr << p.AllErrors() << "\n";
                ++m_errors;
                return nullptr;
            }
            cached = p.prefab;
        }
        host::ObjectBuild b = host::BuildPrefab(*cached);
        if (!b.ok()) {
            std::cerr << b.AllErrors() << "\n";
            ++m_errors;
            return nullptr;
        }
        host::GameObject* o = m_engine->scene().Add(std::move(b.object), parent);
        o->transform().SetLocalPosition(pos);
        o->transform().SetLocalEulerAngles({0, yaw, 0});
        return o;
    }

    // Components of types this program does not link are left out (and named once), so the look of
    // a model can be judged before the code that drives it exists.
    void DropUnknown(nlohmann::json& node, const std::string& file) {
        if (auto c = node.find("components"); c != node.end() && c->is_array()) {
            for (auto it = c->begin(); it != c->end();) {
                const std::string type = it->value("type", "");
                if (!type.empty() && !host::ComponentRegistry::Find(type)) {
                    if (m_unknown.insert(type).second)
                        std::cerr << file << ": component type " << type << " is not linked; left out\n";
                    it = c->erase(it);
                } else {
                    ++it;
                }
            }
        }
        if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
            for (auto& k : *ch) DropUnknown(k, file);
    }

    host::Camera* GameCamera(glm::vec3 focus, float size) {
        host::GameObject* c = m_engine->scene().CreateGameObject("Main Camera");
        c->transform().SetLocalEulerAngles({kPitch, kYaw, 0});
        c->transform().SetLocalPosition(focus - c->transform().forward() * 60.0f);
        auto* cam = c->AddComponent<host::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = size;
        cam->farClipPlane = 200.0f;
        cam->backgroundColor = {0.66f, 0.85f, 0.96f, 1};
        return cam;
    }

    void KeyLight() {
        host::GameObject* l = m_engine->scene().CreateGameObject("Directional Light");
        l->transform().SetLocalEulerAngles({50, 70, 0});
        auto* light = l->AddComponent<host::Light>();
        light->color = {1.0f, 0.92f, 0.78f};
        light->intensity = 0.9f;
        light->ambient = {0.36f, 0.42f, 0.52f};
        light->groundAmbient = glm::vec3(0.26f, 0.22f, 0.17f);
    }

    bool Shoot(const std::string& file) {
        bool ok = false;
        const fs::path path = m_out / file;
        m_video->RequestScreenshot(path.string(), 0);
        m_video->onScreenshot = [&](bool good, const std::string& what) {
            ok = good;
            if (!good) std::cerr << what << "\n";
        };
        // A couple of frames: animators and particles take their first pose.
        for (int i = 0; i < 3; ++i) m_engine->Step(1.0 / 30.0);
        if (ok)
            std::cout << "wrote " << path.string() << "\n";
        else
            ++m_errors;
        return ok;
    }

    static void Show(host::GameObject* root, const std::string& path, bool on) {
        if (!root) return;
        if (host::GameObject* o = root->Find(path)) o->SetActive(on);
    }
    // Of the children of `path` only the index-th stays on.
    static void Only(host::GameObject* root, const std::string& path, int index) {
        host::GameObject* o = root ? root->Find(path) : nullptr;
        if (!o) return;
        o->SetActive(true);
        for (size_t i = 0; i < o->children().size(); ++i)
            o->children()[i]->SetActive(static_cast<int>(i) == index);
    }
    static void DissolveAt(host::GameObject* root, float height) {
        for (auto* mr : root->GetComponentsInChildren<host::MeshRenderer>(true))
            if (mr->sharedMaterial()->DissolveThreshold())
                mr->material().SetFloat(host::Material::DefaultDissolveProperty, height);
    }

    // One brick in a given look: -1 intact, 0..2 a crack stage, 10..16 an ore; block: scaled up.
    host::GameObject* Brick(int look, int group, glm::vec3 pos, int look_, host::GameObject* parent = nullptr,
                            glm::vec3 scale = glm::vec3(1.0f), float yaw = 0.0f) {
        host::GameObject* b =
            Spawn("Brick_" + std::to_string(look) + "_" + std::to_string(group), pos, yaw, parent);
        if (!b) return nullptr;
        b->transform().SetLocalScale(scale);
        const bool block = scale.x > 1.5f;
        Show(b, "Shadow", block);
        Show(b, "GoldEffect", false);
        Show(b, "original", look_ < 0 || look_ >= 10);
        if (look_ >= 0 && look_ < 10)
            Only(b, "cracked", look_);
        else
            Show(b, "cracked", false);
        if (look_ >= 10)
            Only(b, "ore", look_ - 10);
        else
            Show(b, "ore", false);
        return b;
    }

    void BrickSheet(int look) {
        if (!Open(1200, 800)) return;
        KeyLight();
        // Rows: groups 0..5 (top to bottom on screen: nearest first). Columns: intact, cracks 0..2, ores
        // 0..6.
        for (int g = 0; g < 6; ++g) {
            const float z = static_cast<float>(5 - g) * 2.6f;
            for (int c = 0; c < 11; ++c) {
                const int kind = c == 0 ? -1 : c <= 3 ? c - 1 : 10 + c - 4;
                Brick(look, g, {static_cast<float>(c) * 2.3f, 0, z}, kind);
            }
            Brick(look, g, {11 * 2.3f + 1.8f, 0, z}, -1, nullptr, {1.6f, 1.5f, 1.2f});
        }
        GameCamera({14.2f, 0, 6.0f}, 9.5f);
        Shoot("Bricks_" + std::to_string(look) + ".png");
    }

    void PeopleSheet() {
        if (!Open(800, 600)) return;
        KeyLight();
        Ground({0, 0, 0}, {30, 1, 30});
        for (int i = 0; i < 4; ++i) Spawn("Human" + std::to_string(i + 1), {-3.0f + 2.0f * i, 0, 0}, 0);
        GameCamera({0, 0.8f, 0}, 3.2f);
        Shoot("Humans.png");

        m_engine->scene().Clear();
        KeyLight();
        Ground({0, 0, 0}, {40, 1, 40});
        for (int l = 1; l <= 10; ++l) {
            const int row = (l - 1) / 5, col = (l - 1) % 5;
            Spawn("Character_" + std::to_string(l), {-5.0f + 2.5f * col, 0, row == 0 ? 0.0f : 3.2f}, 0);
        }
        GameCamera({0, 0.8f, 1.6f}, 5.5f);
        Shoot("Characters.png");

        m_engine->scene().Clear();
        KeyLight();
        Ground({0, 0, 0}, {10, 1, 10});
        for (int i = 0; i < 5; ++i)
            Spawn("Material", {-1.0f + 0.5f * i, 0, static_cast<float>(i % 2) * 0.4f}, 20.0f * i);
        GameCamera({0, 0.2f, 0}, 1.2f);
        Shoot("Material.png");
    }

    // Characters playing a clip: each animator is stepped to the given time of the clip.
    void ClipSheet(const std::string& file, const char* parameter, const char* clip, float at, bool load,
                   bool box) {
        if (!Open(800, 600)) return;
        KeyLight();
        Ground({0, 0, 0}, {40, 1, 40});
        for (int l = 1; l <= 10; ++l) {
            const int row = (l - 1) / 5, col = (l - 1) % 5;
            host::GameObject* c = Spawn("Character_" + std::to_string(l),
                                        {-5.0f + 2.5f * col, 0, row == 0 ? 0.0f : 3.2f}, 200.0f);
            if (!c) continue;
            if (box && l % 4 == 1) Show(c, "Box", true);
            if (load)
                if (host::GameObject* slots = c->Find("MaterialPoint"))
                    for (size_t i = 0; i < std::min<size_t>(slots->children().size(), 2 + l / 2); ++i)
                        Spawn("Material", glm::vec3(0.0f), 15.0f * static_cast<float>(i),
                              slots->children()[i].get());
            if (auto* anim = c->GetComponent<host::Animator>()) {
                anim->SetBool(parameter, true);
                anim->Play(clip, at);
                anim->Advance(0.0f);
            }
            if (host::GameObject* dust = c->Find("DigEffect"); dust && load)
                if (auto* p = dust->GetComponent<host::ParticleSystem>()) {
                    p->Play();
                    p->Simulate(0.12f);
                }
        }
        GameCamera({0, 0.8f, 1.6f}, 5.5f);
        Shoot(file);
    }

    // The spawn flash (levels 1-4) and the bigger one (5-10), caught early in their bursts.
    void EffectSheet() {
        if (!Open(800, 400)) return;
        KeyLight();
        Ground({0, 0, 0}, {40, 1, 40});
        const int levels[] = {1, 6};
        for (int i = 0; i < 2; ++i) {
            host::GameObject* c =
                Spawn("Character_" + std::to_string(levels[i]), {-2.0f + 4.0f * i, 0, 0}, 200.0f);
            host::GameObject* flash = c ? c->Find("ShowEffect/SpawnFlash") : nullptr;
            if (!flash) continue;
            flash->SetActive(true);
            for (auto* p : flash->GetComponentsInChildren<host::ParticleSystem>(true)) {
                p->Play();
                p->Simulate(0.18f);
            }
        }
        GameCamera({0, 0.8f, 0}, 3.0f);
        Shoot("Effects.png");
    }

    // The ten finished buildings of a look in two rows, and a plot of the world under construction at a
    // quarter, half and three quarters of its height in front.
    void BuildingSheet(int look) {
        if (!Open(1200, 800)) return;
        KeyLight();
        Ground({0, 0, 4}, {90, 1, 60});
        for (int i = 0; i < 10; ++i) {
            const int row = i / 5, col = i % 5;
            Spawn("Build_" + std::to_string(look) + "_" + std::to_string(i),
                  {-17.0f + 8.5f * col, 0, 18.0f - 8.0f * row}, 0.0f);
        }
        for (int k = 0; k < 3; ++k) {
            host::GameObject* w = Spawn("World" + std::to_string(look), {0, -200, 0});
            host::GameObject* plot = w ? w->Find("Plots/Plot4") : nullptr;
            if (!plot) continue;
            plot->SetParent(nullptr, false);
            plot->transform().SetLocalPosition({-10.0f + 10.0f * k, 0, -1.0f});
            host::Destroy(w);
            Show(plot, "Builded", false);
            Show(plot, "BuildUI", false);
            Show(plot, "Marker", true);
            host::GameObject* b = plot->Find("Building");
            if (!b) continue;
            b->SetActive(true);
            // The top of the model: the highest corner of its parts (the model stands on y = 0).
            float top = 0.0f;
            if (host::GameObject* model = b->Find("Model"))
                for (auto* mr : model->GetComponentsInChildren<host::MeshRenderer>(true)) {
                    const glm::mat4& m = mr->transform()->localToWorldMatrix();
                    for (int c = 0; c < 8; ++c) {
                        const glm::vec3 corner(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f,
                                               c & 4 ? 0.5f : -0.5f);
                        top = std::max(top, (m * glm::vec4(corner, 1.0f)).y);
                    }
                }
            DissolveAt(b, (0.25f + 0.25f * k) * top);
        }
        GameCamera({0, 1.5f, 8.0f}, 15.0f);
        Shoot("Buildings_" + std::to_string(look) + ".png");
    }

    void Ground(glm::vec3 pos, glm::vec3 size) {
        host::GameObject* g = m_engine->scene().CreateGameObject("Ground");
        g->transform().SetLocalPosition(pos - glm::vec3(0, size.y * 0.5f, 0));
        g->transform().SetLocalScale(size);
        g->AddComponent<host::MeshFilter>()->mesh = host::PrimitiveType::RoundedBox;
        g->AddComponent<host::MeshRenderer>()->material().color = {0.55f, 0.72f, 0.5f, 1};
    }

    // The pit of a new game: layer 0's bricks (some dug, cracked or with ore), a block per deeper group,
    // the filler below.
    void Pit(host::GameObject* world, int look, bool end) {
        host::GameObject* spawn = world->Find("HoleSpawn");
        if (!spawn) {
            std::cerr << "World" << look << ": no HoleSpawn\n";
            ++m_errors;
            return;
        }
        const int cur = end ? 6 : 0;  // the end view: a few layers down
        const int groups[6] = {1, 4, 4, 4, 4, 4};
        int z = 0, placed = 0, g = 0;
        uint32_t seed = 7u + static_cast<uint32_t>(look);
        auto rnd = [&] {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % 1000;
        };
        for (; g < 6; ++g) {
            const int n = groups[g];
            int j = 0;
            while (j < n) {
                if (z < cur) {
                    ++z;
                    ++j;
                } else if (z == cur) {
                    for (int k = 0; k < 8; ++k)
                        for (int l = 0; l < 8; ++l) {
                            const auto r = rnd();
                            if (r < 90) continue;  // dug already
                            int kind = -1;
                            if (r > 900)
                                kind = 10 + static_cast<int>(r % 7);
                            else if (r > 780)
                                kind = static_cast<int>(r % 3);
                            Brick(look, g,
                                  {kBrick * k + kBrick * 0.5f, -kLayer * z, kBrick * l + kBrick * 0.5f}, kind,
                                  spawn, glm::vec3(1.0f), 90.0f * static_cast<float>(r % 4));
                        }
                    ++z;
                    ++j;
                    ++placed;
                } else {
                    const int m = n - j;
                    Brick(look, g, {kBrick * 4, -kLayer * z, kBrick * 4}, -1, spawn,
                          {8.0f, static_cast<float>(m), 8.0f});
                    z += m;
                    placed += m;
                    j = n;
                }
            }
        }
        if (90 - placed > 0)
            Brick(look, 5, {-kBrick * 2, -kLayer * z, -kBrick * 2}, -1, spawn,
                  {20.0f, static_cast<float>(90 - placed), 20.0f});
    }

    void WorldShots(int look) {
        for (int pass = 0; pass < 3; ++pass) {
            const bool end = pass == 2;
            const bool big = pass == 1;
            if (!Open(big ? 750 : 450, big ? 1334 : 800)) return;
            KeyLight();
            host::GameObject* w = Spawn("World" + std::to_string(look), {0, 0, 0});
            if (!w) return;
            Pit(w, look, end);
            std::vector<host::GameObject*> plots;
            if (host::GameObject* p = w->Find("Plots"))
                for (auto& c : p->children()) plots.push_back(c.get());
            for (size_t i = 0; i < plots.size(); ++i) {
                const bool done = end || i == 0;
                const bool building = !end && i == 1;
                Show(plots[i], "Builded", done);
                Show(plots[i], "Building", building);
                Show(plots[i], "BuildUI", false);
                Show(plots[i], "Marker", !done);
                if (building) {
                    host::GameObject* b = plots[i]->Find("Building");
                    DissolveAt(b, 1.6f);
                }
            }
            Show(w, "ShowAllBuildEffect", end);
            // Visitors on the street, diggers by the pit and on the bricks.
            const glm::vec3 visitors[] = {{-0.6f, 0, 12}, {0.8f, 0, 16}, {-0.4f, 0, 21}, {0.6f, 0, 27}};
            for (int i = 0; i < 4; ++i)
                Spawn("Human" + std::to_string(i + 1), visitors[i], i % 2 ? 180.0f : 0.0f);
            const glm::vec3 diggers[] = {{-2, -0.6f, -2}, {1.5f, -0.6f, 0.5f}, {3, -0.6f, -3},
                                         {-4, -0.6f, 2},  {-2, 0, 9.4f},       {2, 0, 9.6f}};
            for (int i = 0; i < 6; ++i)
                Spawn("Character_" + std::to_string(i * 2 % 10 + 1),
                      diggers[i] + glm::vec3(0, end ? -2.4f : 0, 0), 35.0f * i);
            glm::vec3 focus(0, 0, 7.5f);
            if (host::GameObject* f = w->Find(end ? "BuildAllEndSpawn" : "FollowNode"))
                focus = f->transform().position();
            const float aspect = big ? 750.0f / 1334.0f : 450.0f / 800.0f;
            GameCamera(focus, end ? 40.0f : 11.3f / aspect);
            Shoot("World" + std::to_string(look) + (end ? "_end" : big ? "_start_750" : "_start") + ".png");
        }
    }

    int errors() const { return m_errors; }
    bool Reopen() { return Open(450, 800); }

private:
    fs::path m_assets, m_out;
    host::AssetLoader m_loader;
    std::unique_ptr<host::Engine> m_engine;
    std::unique_ptr<host::RenderHost> m_video;
    std::map<std::string, std::string> m_prefabs;
    std::map<std::string, std::shared_ptr<const host::Prefab>> m_cache;
    std::set<std::string> m_unknown;
    int m_errors = 0;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("MergeDig contact sheet: renders every model and the worlds into PNGs");
    std::string assets = MERGEDIG_ASSETS_DIR, out, only;
    app.add_option("--sheet", out, "Folder the PNGs are written to")->required()->type_name("DIR");
    app.add_option("--assets", assets, "The assets folder")->type_name("DIR");
    app.add_option("--only", only, "Only the sheets whose file name contains TEXT")->type_name("TEXT");
    bool screens = false;
    app.add_flag("--screens", screens, "The game's screens over a running world, in English and Chinese");
    std::string windowed = "450x800", language;
    app.add_option("--windowed", windowed,
                   "The window of --screens (files of another size than 450x800 get _W)")
        ->type_name("WxH");
    app.add_option("--language", language, "--screens in one language only")
        ->check(CLI::IsMember({"en", "zh"}));
    CLI11_PARSE(app, argc, argv);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (screens) {
        ScreenSize size;
        if (std::sscanf(windowed.c_str(), "%dx%d", &size.width, &size.height) != 2 || size.width < 100 ||
            size.height < 100 || size.width > 4096 || size.height > 4096) {
            std::cerr << "--windowed: expected WxH (100..4096), got " << windowed << "\n";
            return 2;
        }
        if (size.width != 450 || size.height != 800) size.suffix = "_" + std::to_string(size.width);
        const int problems = RenderScreens(assets, out, only, size, language);
        if (problems > 0) std::cerr << problems << " problem(s)\n";
        return problems > 0 ? 1 : 0;
    }
    host::Paths::SetAssetRoot(assets);
    Sheet sheet(assets, out);
    if (!sheet.LoadTable()) return 1;
    auto want = [&](const std::string& name) { return only.empty() || name.find(only) != std::string::npos; };
    if (!sheet.Reopen()) return 3;
    for (int look = 1; look <= 3; ++look)
        if (want("Bricks_" + std::to_string(look))) sheet.BrickSheet(look);
    if (want("Humans") || want("Characters") || want("Material")) sheet.PeopleSheet();
    if (want("Characters_dig")) sheet.ClipSheet("Characters_dig.png", "IsWork", "Dig", 0.3f, true, false);
    if (want("Characters_build"))
        sheet.ClipSheet("Characters_build.png", "IsBuild", "Build", 0.3f, true, true);
    if (want("Effects")) sheet.EffectSheet();
    for (int look = 1; look <= 3; ++look)
        if (want("Buildings_" + std::to_string(look))) sheet.BuildingSheet(look);
    for (int look = 1; look <= 3; ++look)
        if (want("World" + std::to_string(look))) sheet.WorldShots(look);
    if (sheet.errors() > 0) {
        std::cerr << sheet.errors() << " problem(s)\n";
        return 1;
    }
    return 0;
}
