// bench_render: one full frame (2,000 lit boxes, 200 UI images, 50 labels)
// against an empty frame (clear and swap) at 450 x 800, in one run; a
// frame of about 4,000 particles in 20 systems, drawn and (a camera that
// does not see their layer) only simulated; and a frame of the first world
// as the game frames it (the prefab, a new game's pit, ten visitors and
// twelve diggers) at 450 x 800 and 750 x 1334, with and without
// multisampling.
//
//   SDL_VIDEODRIVER=offscreen taskset -c 0,1 build/release/bench/bench_render
//
// Frames end with glFinish so the software rasteriser's work is counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/anim/ParticleSystem.h"
#include "host/assets/ComponentRegistry.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Screen.h"
#include "host/render/Camera.h"
#include "host/render/GL.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderHost.h"
#include "host/render/Renderer.h"

#include "host/ui/Canvas.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace {

// CPU time of the whole process, meaningful as a difference between two calls. It adds up the
// threads, so it can exceed wall time: two cores busy for 10 ms count as 20 ms.
double ProcessSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Owns the engine and the window that draws it. Callers must check ok before using video, which is
// null when creation failed; error then holds the reason.
struct Rig {
    std::unique_ptr<host::Engine> engine;
    std::unique_ptr<host::RenderHost> video;
    bool ok = false;
    std::string error;

    explicit Rig(int width = 450, int height = 800, int samples = 4) {
        // The last argument 0 means do not overwrite, so a driver chosen in the environment wins
        // over the offscreen default.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine = std::make_unique<host::Engine>();
        host::RenderOptions o;
        o.window.width = width;
        o.window.height = height;
        // With vsync on, the swap would wait for the display and the times would show its refresh
        // rate.
        o.window.vsync = false;
        // samples < 0: no anti-aliasing at all; 0: the edge pass; more: multisampling.
        o.samples = std::max(samples, 0);
        // Tests the raw argument and not o.samples: -1 and 0 both give o.samples 0, but only 0
        // asks for the edge pass.
        o.postAntiAliasing = samples == 0;
        video = host::RenderHost::Create(*engine, o, error);
        ok = video != nullptr;
    }
    // The render host was created on the engine, so it is taken down while the engine still
    // exists.
    ~Rig() {
        video.reset();
        engine.reset();
    }
    // glFinish blocks until the drawing is done; without it, work could slip out of the measured
    // frame into a later one.
    void Frame() {
        engine->Step(1.0 / 60.0);
        glFinish();
    }
    // Seconds per frame over n frames.
    double Time(int n) {
        // Also serves as a warm-up when the result is dropped. n must be above zero, as it divides
        // the total.
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) Frame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
    }

    void BuildEmpty() {
        auto* cam = engine->scene().CreateGameObject("Camera")->AddComponent<host::Camera>();
        cam->orthographic = true;
    }

    // 20 looping systems at 100 particles a second living 2 s: ~4,000 live
    // particles, all in view, on the "Effects" layer.
    host::Camera* BuildParticles() {
        host::Scene& s = engine->scene();
        host::GameObject* camObj = s.CreateGameObject("Camera");
        // Looking 45 degrees down from 20 up and 20 back puts the origin in the middle of the
        // view.
        camObj->transform().SetLocalPosition({0, 20, -20});
        camObj->transform().SetLocalEulerAngles({45, 0, 0});
        auto* cam = camObj->AddComponent<host::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 14;
        // A layer of their own lets the benchmark hide the particles through the camera's mask
        // while the systems keep simulating.
        const int effects = host::Layers::Define("Effects");
        for (int i = 0; i < 20; ++i) {
            host::GameObject* o = s.CreateGameObject("Sparks");
            o->SetLayer(effects);
            // Five columns from x -6 to 6 and four rows from z -4.5 to 4.5, each 3 units apart.
            o->transform().SetLocalPosition(
                {static_cast<float>(i % 5) * 3.0f - 6.0f, 0, static_cast<float>(i / 5) * 3.0f - 4.5f});
            auto* p = o->AddComponent<host::ParticleSystem>();
            p->rateOverTime = 100;
            // Equal bounds fix the lifetime at 2 s, so each system settles at about 200 live
            // particles and the load stays level.
            p->startLifetime = {2, 2};
            p->startSpeed = {1, 3};
            p->startSize = {0.15f, 0.3f};
            p->startColor = {1, 0.8f, 0.2f, 1};
            p->gravityModifier = 0.2f;
            p->shapeRadius = 0.3f;
            p->simulationSpace = host::ParticleSpace::World;
            p->sizeOverLifetime = {{0, 1}, {1, 0.3f}};
            p->colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 0.3f, 0.1f, 0}}};
            // Each system gets its own fixed seed, so the systems differ from one another but
            // repeat from run to run.
            p->seed = static_cast<uint64_t>(i + 1);
        }
        // Handed back so the caller can change the culling mask between measurements.
        return cam;
    }

    void BuildFull() {
        host::Scene& s = engine->scene();
        host::GameObject* camObj = s.CreateGameObject("Camera");
        camObj->transform().SetLocalPosition({0, 20, -20});
        camObj->transform().SetLocalEulerAngles({45, 0, 0});
        auto* cam = camObj->AddComponent<host::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 14;
        host::GameObject* light = s.CreateGameObject("Light");
        light->transform().SetLocalEulerAngles({50, -30, 0});
        light->AddComponent<host::Light>();
        // 2,000 boxes: a 50 x 40 pit of bricks, some turned, in a few colours.
        for (int i = 0; i < 2000; ++i) {
            host::GameObject* b = s.CreateGameObject("Brick");
            // All inside the view (half width 7.9 units), so culling drops none.
            float x = static_cast<float>(i % 50) * 0.3f - 7.35f, z = static_cast<float>(i / 50) * 0.3f - 6.0f;
            // The columns run from x -7.35 to 7.35 and the rows from z -6 to 5.7; the height
            // cycles through 0, 0.1 and 0.2.
            b->transform().SetLocalPosition({x, static_cast<float>(i % 3) * 0.1f, z});
            b->transform().SetLocalScale({0.27f, 0.2f, 0.27f});
            if (i % 7 == 0) b->transform().SetLocalEulerAngles({0, 30, 0});
            b->AddComponent<host::MeshFilter>()->mesh = host::PrimitiveType::Box;
            auto& m = b->AddComponent<host::MeshRenderer>()->material();
            // Five reds and three blues cycle independently, which gives 15 different colours over
            // the boxes.
            m.color = {0.4f + 0.1f * static_cast<float>(i % 5), 0.3f,
                       0.2f + 0.15f * static_cast<float>(i % 3), 1};
            // Twenty boxes (0, 100, up to 1900) set the dissolve property themselves, so the frame
            // also holds materials with a property of their own.
            if (i % 100 == 0) m.SetFloat(host::Material::DefaultDissolveProperty, 0.0f);
        }
        host::GameObject* canvasObj = s.CreateGameObject("Canvas");
        auto* canvas = canvasObj->AddComponent<host::ui::Canvas>();
        (void)canvas;
        auto* scaler = canvasObj->AddComponent<host::ui::CanvasScaler>();
        // Expand takes the smaller of the two ratios: 450/750 is 0.6 and 800/1334 is about 0.5997,
        // so the canvas is about 750 x 1334 units and the positions below can be read in reference
        // units.
        scaler->uiScaleMode = host::ui::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {750, 1334};
        scaler->screenMatchMode = host::ui::ScreenMatchMode::Expand;
        for (int i = 0; i < 200; ++i) {
            host::GameObject* o = canvasObj->CreateChild("Image");
            auto* rt = o->AddComponent<host::ui::RectTransform>();
            // Both anchors sit in the lower left corner, so the size is absolute and the position
            // counts from that corner.
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetSizeDelta({60, 40});
            // Ten columns and twenty rows, from (40, 40) to (670, 1180). Steps of 70 and 60
            // against a size of 60 x 40 keep the images from overlapping.
            rt->SetAnchoredPosition(
                {40.0f + static_cast<float>(i % 10) * 70.0f, 40.0f + static_cast<float>(i / 10) * 60.0f});
            auto* img = o->AddComponent<host::ui::Image>();
            img->SetColor({0.2f, 0.5f + 0.02f * static_cast<float>(i % 10), 0.9f, 0.8f});
            // Fifty of the images are partly filled, so the frame has both kinds of image
            // geometry.
            if (i % 4 == 0) {
                img->type = host::ui::ImageType::Filled;
                img->fillMethod = host::ui::FillMethod::Horizontal;
                img->SetFillAmount(0.3f);
            }
        }
        for (int i = 0; i < 50; ++i) {
            host::GameObject* o = canvasObj->CreateChild("Label");
            auto* rt = o->AddComponent<host::ui::RectTransform>();
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetSizeDelta({220, 40});
            // Three columns and seventeen rows, from (130, 60) to (610, 1260), so the labels lie
            // over the images and reach past them.
            rt->SetAnchoredPosition(
                {130.0f + static_cast<float>(i % 3) * 240.0f, 60.0f + static_cast<float>(i / 3) * 75.0f});
            auto* t = o->AddComponent<host::ui::Text>();
            // The texts alternate between colour markup and Chinese characters, so both tag
            // handling and a wider set of glyphs are part of the load.
            t->SetText(i % 2 ? "Gold <color=#ffcc00>12.5K</color>" : "金币 1.5M");
            t->SetFontSize(28);
            t->alignment = host::ui::TextAnchor::MiddleCenter;
        }
    }
};

void BM_EmptyFrame(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    rig.BuildEmpty();
    // Frames that are not counted, so first-use costs stay out of the figure.
    rig.Time(10);
    for (auto _ : state) rig.Frame();
    // With UseRealTime the rate is taken over wall time, so this is frames per second as seen from
    // outside.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_FullFrame(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    rig.BuildEmpty();
    rig.Time(10);
    // The empty frame is timed in the same window and process, so the ratio below compares like
    // with like.
    const double empty = rig.Time(200);
    // Removes the empty scene's camera as well; otherwise it would draw alongside the one
    // BuildFull adds.
    rig.engine->scene().Clear();
    rig.BuildFull();
    rig.Time(10);  // first frames lay out labels and upload glyphs
    // Timed by hand next to the library's own clock because the ratio to the empty frame needs the
    // figure inside this function.
    auto t0 = std::chrono::steady_clock::now();
    const double c0 = ProcessSeconds();
    for (auto _ : state) rig.Frame();
    // Seconds of CPU time to milliseconds a frame: 1.2 s over 100 frames gives 12.
    state.counters["cpu_all_ms"] = (ProcessSeconds() - c0) * 1e3 / static_cast<double>(state.iterations());
    const double full = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                        static_cast<double>(state.iterations());
    const auto& st = rig.video->renderer().stats();
    state.counters["fps"] = 1.0 / full;
    state.counters["empty_fps"] = 1.0 / empty;
    // How many times longer the full frame takes: 8 ms against an empty 2 ms gives 4.
    state.counters["ratio_to_empty"] = full / empty;
    state.counters["world_draws"] = st.drawCalls;
    state.counters["ui_draws"] = st.uiDrawCalls;
    state.counters["objects"] = st.instances;
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_ParticleFrame(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    rig.BuildEmpty();
    rig.Time(10);
    const double empty = rig.Time(200);
    rig.engine->scene().Clear();
    host::Camera* cam = rig.BuildParticles();
    rig.Time(150);  // 2.5 s: births and deaths balance
    // The same frames with a camera that does not see the effects: simulation only.
    cam->cullingMask = host::Layers::Mask({"Default"});
    // Still includes the clear and swap of an otherwise empty frame, so sim_only_ms is more than
    // the bare particle update.
    const double simulated = rig.Time(200);
    cam->cullingMask = host::Layers::Everything;
    // Lets drawing of the particles get going again before the clock starts.
    rig.Time(5);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) rig.Frame();
    const double drawn = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                         static_cast<double>(state.iterations());
    const auto& st = rig.video->renderer().stats();
    state.counters["fps"] = 1.0 / drawn;
    state.counters["empty_fps"] = 1.0 / empty;
    state.counters["sim_only_ms"] = simulated * 1e3;
    // The simulation and the clear and swap are in both times and cancel out: 9 ms drawn less 3 ms
    // simulated leaves 6 ms for drawing.
    state.counters["draw_ms"] = (drawn - simulated) * 1e3;
    state.counters["world_draws"] = st.drawCalls;
    state.counters["particles"] = st.particles;
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// A prefab's tree with the game's logic components left out: the frame
// measures drawing, not the game.
// With g_blobShadows the world's projector (ProjectionComponent) stays, and with it the blob shadows.
bool g_blobShadows = false;
// Reads the prefab's JSON, strips it, loads the rest and places a new copy under the parent, or at
// the scene's root if there is none. Returns null when the file can't be parsed, loaded or built.
host::GameObject* SpawnLooks(host::Engine& engine, const std::string& file, glm::vec3 pos, glm::vec3 scale,
                             host::GameObject* parent = nullptr) {
    // Static, so a prefab is read and stripped once for the whole run, across rigs. The key
    // carries the shadow setting because the stripped trees differ. A failed load leaves a null
    // entry, which is tried again on the next call.
    static std::map<std::string, std::shared_ptr<const host::Prefab>> cache;
    auto& prefab = cache[file + (g_blobShadows ? "#shadows" : "")];
    if (!prefab) {
        std::ifstream in(std::string(MERGEDIG_ASSETS_DIR) + "/" + file);
        // The last argument turns exceptions off: a missing or malformed file gives a discarded
        // value, tested on the next line.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) return nullptr;
        // A std::function because the lambda has to call itself for the children. Nodes stay even
        // when they lose all their components, so child transforms and lookups by name still work.
        std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& node) {
            if (auto c = node.find("components"); c != node.end())
                for (auto it = c->begin(); it != c->end();) {
                    const std::string type = it->value("type", "");
                    const bool keep = type == "MeshFilter" || type == "MeshRenderer" ||
                                      type == "HoleShadow" || type == "Animator" ||
                                      type == "ParticleSystem" ||
                                      (g_blobShadows && type == "ProjectionComponent");
                    // erase returns the element after the removed one, so the iterator steps
                    // forward only when the component is kept.
                    it = keep ? it + 1 : c->erase(it);
                }
            if (auto ch = node.find("children"); ch != node.end())
                for (auto& k : *ch) strip(k);
        };
        strip(j);
        host::AssetLoader loader(MERGEDIG_ASSETS_DIR);
        auto p = loader.LoadPrefabText(j.dump(), file);
        if (!p.ok()) return nullptr;
        prefab = p.prefab;
    }
    // The cached prefab is shared and const; each call builds a separate tree from it.
    host::ObjectBuild b = host::BuildPrefab(*prefab);
    if (!b.ok()) return nullptr;
    // The scene takes ownership here, so the returned pointer is only borrowed and ends with the
    // scene.
    host::GameObject* o = engine.scene().Add(std::move(b.object), parent);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalScale(scale);
    return o;
}

// World 1 as a new game shows it: the pit's 64 top bricks, a block for each deeper group and the
// filler, the first plot finished, ten visitors on the street and twelve diggers, under the game
// camera (45 degrees down, framed to the world's width 11.3).
bool BuildWorld(host::Engine& engine, float aspect) {
    // Set before the first spawn, so that asset paths looked up while the prefabs are built start
    // from the right folder.
    host::Paths::SetAssetRoot(MERGEDIG_ASSETS_DIR);
    host::Scene& s = engine.scene();
    host::GameObject* light = s.CreateGameObject("Directional Light");
    light->transform().SetLocalEulerAngles({50, 70, 0});
    auto* l = light->AddComponent<host::Light>();
    l->color = {1.0f, 0.92f, 0.78f};
    l->intensity = 0.9f;
    l->ambient = {0.36f, 0.42f, 0.52f};
    l->groundAmbient = glm::vec3(0.26f, 0.22f, 0.17f);
    host::GameObject* world = SpawnLooks(engine, "Prefabs/World/World1.json", {0, 0, 0}, glm::vec3(1));
    // Only the world prefab is essential: a brick, visitor or digger that does not load is left
    // out and the build goes on.
    if (!world) return false;
    host::GameObject* spawn = world->Find("HoleSpawn");
    const char* bricks[] = {"Prefabs/Brick/Brick_1_0.json", "Prefabs/Brick/Brick_1_1.json",
                            "Prefabs/Brick/Brick_1_2.json", "Prefabs/Brick/Brick_1_3.json",
                            "Prefabs/Brick/Brick_1_4.json", "Prefabs/Brick/Brick_1_5.json"};
    auto brick = [&](int g, glm::vec3 pos, glm::vec3 scale) {
        host::GameObject* b = SpawnLooks(engine, bricks[g], pos, scale, spawn);
        if (!b) return;
        // These parts are switched off by name; a brick without one of them is left as it is.
        for (const char* hidden : {"cracked", "ore", "GoldEffect"})
            if (host::GameObject* o = b->Find(hidden)) o->SetActive(false);
        // Single bricks have scale 1 and lose their shadow; the merged blocks, at 8 and 20, keep
        // it.
        if (host::GameObject* o = b->Find("Shadow")) o->SetActive(scale.x > 1.5f);
    };
    // A spacing of 1.9 puts the centres from 0.95 to 14.25, so the middle of the pit is at 7.6,
    // where the blocks below are centred.
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 8; ++j) brick(0, {1.9f * k + 0.95f, 0, 1.9f * j + 0.95f}, glm::vec3(1));
    // One scaled brick stands in for a whole group of 8 x 4 x 8. Each lies four layers of 0.4
    // below the last: y is -0.4 for g = 1, -2.0 for g = 2 and -6.8 for g = 5.
    for (int g = 1; g < 6; ++g) brick(g, {7.6f, -0.4f * (1 + 4 * (g - 1)), 7.6f}, {8, 4, 8});
    // The filler carries on the same series, at layer 21 (y -8.4). Its centre is shifted so that,
    // at 1.9 a unit, it ends at 15.2 like the pit and spreads out towards negative x and z.
    brick(5, {-3.8f, -0.4f * 21, -3.8f}, {20, 69, 20});
    if (host::GameObject* plots = world->Find("Plots"))
        for (size_t i = 0; i < plots->children().size(); ++i) {
            host::GameObject* p = plots->children()[i].get();
            // Both the unfinished building and its panel are hidden on each plot; then the first
            // plot shows its finished building and the others show their marker.
            for (const char* part : {"Building", "BuildUI"})
                if (host::GameObject* o = p->Find(part)) o->SetActive(false);
            if (host::GameObject* o = p->Find("Builded")) o->SetActive(i == 0);
            if (host::GameObject* o = p->Find("Marker")) o->SetActive(i != 0);
        }
    // Four looks in turn, in three lanes (x -1, 0 and 1), 2.5 units apart along z from 11 to 33.5.
    for (int i = 0; i < 10; ++i)
        SpawnLooks(engine, "Prefabs/Human/Human" + std::to_string(i % 4 + 1) + ".json",
                   {-1.0f + static_cast<float>(i % 3), 0, 11.0f + 2.5f * static_cast<float>(i)},
                   glm::vec3(1));
    // Ten looks, so the eleventh and twelfth diggers repeat the first two.
    for (int i = 0; i < 12; ++i)
        SpawnLooks(engine, "Prefabs/Character/Character_" + std::to_string(i % 10 + 1) + ".json",
                   {-6.0f + 1.1f * static_cast<float>(i), -0.6f, -4.0f + 0.7f * static_cast<float>(i % 5)},
                   glm::vec3(1));
    host::GameObject* camObj = s.CreateGameObject("Main Camera");
    camObj->transform().SetLocalEulerAngles({45, 12, 0});
    // Backs off 60 units along the view direction, so (0, 0, 7.5) lands in the middle of the
    // picture. The rotation must be set first, because forward() depends on it.
    camObj->transform().SetLocalPosition(glm::vec3(0, 0, 7.5f) - camObj->transform().forward() * 60.0f);
    auto* cam = camObj->AddComponent<host::Camera>();
    cam->orthographic = true;
    // The size is half the view's height, so dividing by the aspect holds the half width at 11.3:
    // at 450 x 800 the aspect is 0.5625 and the size about 20.1.
    cam->orthographicSize = 11.3f / aspect;
    cam->farClipPlane = 200;
    return true;
}

void BM_WorldFrame(benchmark::State& state) {
    // The height follows from the width: 450 goes with 800, and other widths get 1334.
    const int w = static_cast<int>(state.range(0)), h = w == 450 ? 800 : 1334;
    Rig rig(w, h, static_cast<int>(state.range(1)));
    if (!rig.ok) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    // Both sides are cast before dividing, as whole numbers would give an aspect of 0.
    if (!BuildWorld(*rig.engine, static_cast<float>(w) / static_cast<float>(h))) {
        state.SkipWithError("the world prefabs do not load");
        return;
    }
    // The third argument is a percentage: 100 becomes 1.0, and the rows with 0 pass 0 to the
    // renderer.
    rig.video->renderer().SetWorldScale(static_cast<float>(state.range(2)) / 100.0f);
    rig.Time(10);
    auto t0 = std::chrono::steady_clock::now();
    const double c0 = ProcessSeconds();
    for (auto _ : state) rig.Frame();
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                     static_cast<double>(state.iterations());
    // The CPU time of every thread (the rasteriser's too) a frame: on a shared machine the wall
    // time depends on the neighbours, this does far less.
    state.counters["cpu_all_ms"] = (ProcessSeconds() - c0) * 1e3 / static_cast<double>(state.iterations());
    const auto& st = rig.video->renderer().stats();
    state.counters["fps"] = 1.0 / t;
    state.counters["world_draws"] = st.drawCalls;
    state.counters["objects"] = st.instances;
    // Read back from the renderer, so the counter shows the setting in effect and not the one
    // asked for.
    state.counters["samples"] = static_cast<double>(rig.video->renderer().multisample());
    state.counters["edge_pass"] = rig.video->renderer().postAntiAliasing() ? 1 : 0;
    // With the edge pass on, the world may be drawn at a size other than the window's, so the
    // renderer is asked; otherwise the window's width is reported.
    state.counters["world_width"] =
        rig.video->renderer().postAntiAliasing() ? rig.video->renderer().WorldSize({w, h}).x : w;
    state.counters["triangles"] = static_cast<double>(st.triangles);
}
BENCHMARK(BM_WorldFrame)
    ->Args({450, -1, 0})
    ->Args({450, 0, 0})
    ->Args({450, 4, 0})
    ->Args({750, -1, 0})
    ->Args({750, 0, 100})
    ->Args({750, 0, 0})
    ->Args({750, 4, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The world frame with and without its blob shadows (argument 1: the projector kept, its 512 x 512
// caster texture drawn each frame and sampled by every lit surface), at both portrait sizes with the
// default anti-aliasing and world scale: the difference is what the shadows cost.
void BM_BlobShadows(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w == 450 ? 800 : 1334;
    Rig rig(w, h, 0);
    if (!rig.ok) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    // SpawnLooks reads this flag while it strips and caches, so it has to be set before the world
    // is built.
    g_blobShadows = state.range(1) != 0;
    const bool built = BuildWorld(*rig.engine, static_cast<float>(w) / static_cast<float>(h));
    // Reset before the early return below, so a failed build does not leave shadows on for a later
    // benchmark.
    g_blobShadows = false;
    if (!built) {
        state.SkipWithError("the world prefabs do not load");
        return;
    }
    rig.Time(10);
    auto t0 = std::chrono::steady_clock::now();
    const double c0 = ProcessSeconds();
    for (auto _ : state) rig.Frame();
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                     static_cast<double>(state.iterations());
    state.counters["cpu_all_ms"] = (ProcessSeconds() - c0) * 1e3 / static_cast<double>(state.iterations());
    state.counters["fps"] = 1.0 / t;
    // Reported so that the runs with and without the projector can be told apart by the cameras
    // drawn as well as by time.
    state.counters["cameras"] = rig.video->renderer().stats().cameras;
    state.counters["world_draws"] = rig.video->renderer().stats().drawCalls;
}
BENCHMARK(BM_BlobShadows)
    ->Args({450, 0})
    ->Args({450, 1})
    ->Args({750, 0})
    ->Args({750, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
