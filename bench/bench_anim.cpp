// Animation benchmarks: one frame of tweens, animators and particles.
//
// Each iteration is one frame's step of the service at 60 fps. Objects are
// plain scene objects (a root with one child, as entities are).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/anim/AnimationSystems.h"
#include "host/anim/Animator.h"
#include "host/anim/ParticleSystem.h"
#include "host/anim/Tweens.h"
#include "host/core/Engine.h"

namespace {

// Passed as both arguments of each Tick, so simulated time advances equally however long an
// iteration really takes.
constexpr float Frame = 1.0f / 60.0f;

// The engine owns the objects; the raw pointers in the list hold only while this struct lives.
struct World {
    host::Engine engine;
    std::vector<host::GameObject*> objects;
    explicit World(int n) {
        host::GameObject* root = engine.scene().CreateGameObject("World");
        for (int i = 0; i < n; ++i) {
            host::GameObject* o = root->CreateChild("Piece");
            // Lays the pieces out in rows of 32 using integer division: i = 33 lands at x = 1, z =
            // 1.
            o->transform().SetLocalPosition({static_cast<float>(i % 32), 0.0f, static_cast<float>(i / 32)});
            o->CreateChild("Model");
            objects.push_back(o);
        }
    }
};

// The order matters: Mixed picks a kind with i % 4, so the four real kinds must keep the values 0
// to 3 and Mixed must come after them. Piece 6, for example, gets 6 % 4 = 2, a LocalJump.
enum Kind { LocalMove, WorldMove, LocalJump, LocalPath, Mixed };

void BM_RunningTweens(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Kind kind = static_cast<Kind>(state.range(1));
    World w(n);
    // Declared after the world, so the tweens are destroyed before the transforms they move.
    // Ticking this object directly keeps the rest of the engine step out of the measurement.
    host::Tweens tweens;
    for (int i = 0; i < n; ++i) {
        host::Transform& t = w.objects[static_cast<size_t>(i)]->transform();
        Kind k = kind == Mixed ? static_cast<Kind>(i % 4) : kind;
        host::Tween tw;
        switch (k) {
            case LocalMove:
                tw = tweens.DoLocalMove(t, {5, 1, 5}, 2.0f);
                break;
            case WorldMove:
                tw = tweens.DoMove(t, {5, 1, 5}, 2.0f);
                break;
            case LocalJump:
                tw = tweens.DoLocalJump(t, {5, 0, 5}, 3.0f, 1, 2.0f);
                break;
            // Takes LocalPath; being the default, it also ensures that tw is assigned on every
            // route through the switch.
            default:
                tw = tweens.DoLocalPath(t, {{1, 2, 0}, {3, -1, 0}, {5, 1, 2}, {6, 0, 0}}, 2.0f,
                                        host::PathType::CatmullRom, 10);
                break;
        }
        // Endless loops keep every tween active however many iterations the library chooses. Each
        // leg lasts 2 s, so the direction flips about every 120 frames.
        tw.SetEase(host::Ease::InOutQuad).SetLoops(-1, host::LoopType::Yoyo);
    }
    for (auto _ : state) tweens.Tick(Frame, Frame);
    // Read after the timed loop, so the figure shows how many tweens were still running at the
    // end.
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_RunningTweens)
    ->ArgsProduct({{1000}, {LocalMove, WorldMove, LocalJump, LocalPath, Mixed}})
    ->ArgNames({"n", "kind"})
    ->Unit(benchmark::kMicrosecond);

// Short tweens started and finished all the time (material pieces thrown).
void BM_TweenChurn(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    World w(n);
    host::Tweens tweens;
    int completed = 0;
    size_t next = 0;
    for (auto _ : state) {
        // Keep about n running: each lasts 0.3 s (18 frames), so start n / 18 a frame.
        for (int i = 0; i < n / 18; ++i) {
            // With n = 1000 the integer division starts 55 jumps a frame, so about 55 * 18 = 990
            // run at once; an n below 18 would start none. The wrapping index returns to an object
            // after 1000 / 55, or about 18 frames, which is roughly when its previous jump ends.
            host::Transform& t = w.objects[next++ % w.objects.size()]->transform();
            tweens.DoJump(t, {2, 0, 2}, 3.0f, 1, 0.3f).OnComplete([&completed] { ++completed; });
        }
        tweens.Tick(Frame, Frame);
    }
    benchmark::DoNotOptimize(completed);
    state.counters["running"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweenChurn)->Arg(1000)->Unit(benchmark::kMicrosecond);

// IsWork defaults to true, so the transition from Idle to Dig needs no setter call. The path
// "Model" must match the child name that World creates, while the empty path addresses the
// animated object itself. The clip is 2 s long with one event at 1 s, so each animator reaches the
// event once in about 120 frames.
const char* ControllerJson = R"({
  "name": "BenchDigger",
  "parameters": [{"name": "IsWork", "type": "bool", "default": true}],
  "clips": [{"name": "Dig", "length": 2, "loop": true,
             "curves": [{"path": "Model", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [-60, 0, 0], "InOutSine"], [2, [0, 0, 0]]]},
                        {"path": "Model", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0.2, 0]], [2, [0, 0, 0]]]},
                        {"path": "", "property": "scale", "keys": [[0, 1], [1, 1.1], [2, 1]]}],
             "events": [{"time": 1, "function": "OnAnimationEvent", "string": "work"}]}],
  "states": [{"name": "Idle"}, {"name": "Dig", "clip": "Dig"}],
  "transitions": [{"from": "Idle", "to": "Dig", "conditions": [{"parameter": "IsWork", "mode": "If"}]}]})";

void BM_Animators(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    World w(n);
    std::vector<std::string> errors;
    auto controller = host::AnimatorController::FromJson(nlohmann::json::parse(ControllerJson), "", errors);
    auto& systems = host::AnimationSystems::Install(w.engine);
    // All animators share one parsed controller, so parsing happens once and outside the timed
    // loop.
    for (auto* o : w.objects) o->AddComponent<host::Animator>()->SetController(controller);
    for (auto _ : state) systems.Tick(Frame, Frame);
    state.counters["animators"] = static_cast<double>(systems.animators().size());
}
BENCHMARK(BM_Animators)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Particles(benchmark::State& state) {
    int systemsCount = static_cast<int>(state.range(0));
    World w(systemsCount);
    auto& systems = host::AnimationSystems::Install(w.engine);
    for (auto* o : w.objects) {
        auto* ps = o->AddComponent<host::ParticleSystem>();
        ps->rateOverTime = 100.0f;
        // Equal bounds fix the lifetime at 2 s; at 100 particles a second, that settles at 100 * 2
        // = 200 per system.
        ps->startLifetime = {2.0f, 2.0f};
        ps->gravityModifier = 0.5f;
        ps->sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
        ps->colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    }
    // 180 frames are 3 s, longer than the 2 s lifetime, so particles are already expiring as fast
    // as they appear when timing starts.
    for (int i = 0; i < 180; ++i) systems.Tick(Frame, Frame);  // warm up to a steady 200 each
    size_t particles = 0;
    // Counted once before timing; 20 systems should give about 4,000 particles.
    for (auto* ps : systems.particleSystems()) particles += static_cast<size_t>(ps->particleCount());
    for (auto _ : state) systems.Tick(Frame, Frame);
    state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BM_Particles)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
