// bench_render: one full frame (2,000 lit boxes, 200 UI images, 50 labels)
// against an empty frame (clear and swap) at 450 x 800, in one run; and a
// frame of about 4,000 particles in 20 systems, drawn and (a camera that
// does not see their layer) only simulated.
//
//   SDL_VIDEODRIVER=offscreen taskset -c 0,1 build/release/bench/bench_render
//
// Frames end with glFinish so the software rasteriser's work is counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/anim/ParticleSystem.h"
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

struct Rig {
    std::unique_ptr<host::Engine> engine;
    std::unique_ptr<host::RenderHost> video;
    bool ok = false;
    std::string error;

    Rig() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine = std::make_unique<host::Engine>();
        host::RenderOptions o;
        o.window.width = 450;
        o.window.height = 800;
        o.window.vsync = false;
        video = host::RenderHost::Create(*engine, o, error);
        ok = video != nullptr;
    }
    ~Rig() {
        video.reset();
        engine.reset();
    }
    void Frame() {
        engine->Step(1.0 / 60.0);
        glFinish();
    }
    // Seconds per frame over n frames.
    double Time(int n) {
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
        camObj->transform().SetLocalPosition({0, 20, -20});
        camObj->transform().SetLocalEulerAngles({45, 0, 0});
        auto* cam = camObj->AddComponent<host::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 14;
        const int effects = host::Layers::Define("Effects");
        for (int i = 0; i < 20; ++i) {
            host::GameObject* o = s.CreateGameObject("Sparks");
            o->SetLayer(effects);
            o->transform().SetLocalPosition(
                {static_cast<float>(i % 5) * 3.0f - 6.0f, 0, static_cast<float>(i / 5) * 3.0f - 4.5f});
            auto* p = o->AddComponent<host::ParticleSystem>();
            p->rateOverTime = 100;
            p->startLifetime = {2, 2};
            p->startSpeed = {1, 3};
            p->startSize = {0.15f, 0.3f};
            p->startColor = {1, 0.8f, 0.2f, 1};
            p->gravityModifier = 0.2f;
            p->shapeRadius = 0.3f;
            p->simulationSpace = host::ParticleSpace::World;
            p->sizeOverLifetime = {{0, 1}, {1, 0.3f}};
            p->colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 0.3f, 0.1f, 0}}};
            p->seed = static_cast<uint64_t>(i + 1);
        }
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
            b->transform().SetLocalPosition({x, static_cast<float>(i % 3) * 0.1f, z});
            b->transform().SetLocalScale({0.27f, 0.2f, 0.27f});
            if (i % 7 == 0) b->transform().SetLocalEulerAngles({0, 30, 0});
            b->AddComponent<host::MeshFilter>()->mesh = host::PrimitiveType::Box;
            auto& m = b->AddComponent<host::MeshRenderer>()->material();
            m.color = {0.4f + 0.1f * static_cast<float>(i % 5), 0.3f,
                       0.2f + 0.15f * static_cast<float>(i % 3), 1};
            if (i % 100 == 0) m.SetFloat(host::Material::DefaultDissolveProperty, 0.0f);
        }
        host::GameObject* canvasObj = s.CreateGameObject("Canvas");
        auto* canvas = canvasObj->AddComponent<host::ui::Canvas>();
        (void)canvas;
        auto* scaler = canvasObj->AddComponent<host::ui::CanvasScaler>();
        scaler->uiScaleMode = host::ui::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {750, 1334};
        scaler->screenMatchMode = host::ui::ScreenMatchMode::Expand;
        for (int i = 0; i < 200; ++i) {
            host::GameObject* o = canvasObj->CreateChild("Image");
            auto* rt = o->AddComponent<host::ui::RectTransform>();
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetSizeDelta({60, 40});
            rt->SetAnchoredPosition(
                {40.0f + static_cast<float>(i % 10) * 70.0f, 40.0f + static_cast<float>(i / 10) * 60.0f});
            auto* img = o->AddComponent<host::ui::Image>();
            img->SetColor({0.2f, 0.5f + 0.02f * static_cast<float>(i % 10), 0.9f, 0.8f});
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
            rt->SetAnchoredPosition(
                {130.0f + static_cast<float>(i % 3) * 240.0f, 60.0f + static_cast<float>(i / 3) * 75.0f});
            auto* t = o->AddComponent<host::ui::Text>();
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
    rig.Time(10);
    for (auto _ : state) rig.Frame();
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
    const double empty = rig.Time(200);
    rig.engine->scene().Clear();
    rig.BuildFull();
    rig.Time(10);  // first frames lay out labels and upload glyphs
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) rig.Frame();
    const double full = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                        static_cast<double>(state.iterations());
    const auto& st = rig.video->renderer().stats();
    state.counters["fps"] = 1.0 / full;
    state.counters["empty_fps"] = 1.0 / empty;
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
    const double simulated = rig.Time(200);
    cam->cullingMask = host::Layers::Everything;
    rig.Time(5);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) rig.Frame();
    const double drawn = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                         static_cast<double>(state.iterations());
    const auto& st = rig.video->renderer().stats();
    state.counters["fps"] = 1.0 / drawn;
    state.counters["empty_fps"] = 1.0 / empty;
    state.counters["sim_only_ms"] = simulated * 1e3;
    state.counters["draw_ms"] = (drawn - simulated) * 1e3;
    state.counters["world_draws"] = st.drawCalls;
    state.counters["particles"] = st.particles;
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
