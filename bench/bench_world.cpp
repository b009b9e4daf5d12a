// bench_world: the world entity with the shipped content — laying out the pit
// of a new world (the whole world show, and the layout alone with pooled
// bricks), and one frame of the live world with ten visitors walking on the
// navigation mesh. The assets folder is the source tree's, or MERGEDIG_ASSETS.
#include <benchmark/benchmark.h>

#include "BenchWorldScene.h"

#include <limits>
#include <memory>

#include "framework/components/entity/EntityComponent.h"
#include "game/Lauch.h"
#include "game/data/DataLinks.h"
#include "game/data/compound/ConstClassValue.h"
#include "game/data/compound/DataWorld.h"
#include "game/world/BrickEntity.h"
#include "game/world/CharacterEntity.h"
#include "game/world/EffectEntity.h"
#include "game/world/HumanEntity.h"
#include "game/world/WorldEntity.h"
#include "host/core/Engine.h"
#include "host/core/Random.h"
#include "host/core/Time.h"
#include "host/nav/RecastNavigation.h"

namespace {

using WorldScene = bench::BenchWorldScene;

// Showing the current world of a new game: the plots' views, the pit (64 bricks,
// five blocks, the filler, all new instances), the first character and the follower.
void BM_ShowNewWorld(benchmark::State& state) {
    if (!WorldScene(false).entities->ConfigTemplate("World1")) {
        state.SkipWithError("no World1 row or prefab in the entity table");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<WorldScene>(false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(scene->ShowWorld(1));
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowNewWorld)->Iterations(30)->Unit(benchmark::kMillisecond);

// The layout alone, as after a cleared layer: every brick instance comes from the pool.
void BM_PitLayoutPooled(benchmark::State& state) {
    WorldScene scene(false);
    WorldEntity* world = scene.ShowWorld(1);
    if (!world) {
        state.SkipWithError("no World1 row or prefab in the entity table");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        scene.entities->HideGroupEntity<BrickEntity>();
        scene.Step();  // the hidden instances return to their pool
        state.ResumeTiming();
        world->PotHoleInfo();
    }
    state.counters["bricks"] = static_cast<double>(scene.entities->GetEntities<BrickEntity>().size());
}
BENCHMARK(BM_PitLayoutPooled)->Unit(benchmark::kMicrosecond);

// One frame of the live world (the whole engine step) with up to ten visitors walking.
void BM_WorldFrameWithTenVisitors(benchmark::State& state) {
    WorldScene scene(true);
    WorldEntity* world = scene.ShowWorld(1);
    if (!world) {
        state.SkipWithError("no World1 row or prefab in the entity table");
        return;
    }
    scene.ShowWorld(2);
    host::NavigationSystem::Current()->ScanNow();
    scene.Info().GetBuildInfo(0)->CompleteBuild();
    world->StartInit();
    scene.Step(60 * 15);  // one visitor a second until ten walk
    double visitors = 0;
    for (auto _ : state) {
        scene.engine->Step(1.0 / 60.0);
        visitors += static_cast<double>(scene.entities->GetEntities<HumanEntity>().size());
    }
    state.counters["visitors"] = visitors / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorldFrameWithTenVisitors)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
