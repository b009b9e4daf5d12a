// The economy's hot paths: a brick hit with its save, laying a new layer on a
// cleared pit, the world's earning rate, and building a world from an empty
// store. Everything runs on an in-memory store, with the framework's core
// modules made on first use and no scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/core/GameFrameEntry.h"
#include "game/data/DataLinks.h"
#include "game/data/compound/WorldInfo.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/store/Preferences.h"

namespace {

using Compound::WorldInfo;

// An in-memory store and a fresh framework core for one benchmark.
class Fixture {
public:
    Fixture() : m_store(host::Preferences::InMemory()) {
        host::Log::DefaultSink()->minLevel = host::LogLevel::Warning;
        host::Preferences::SetCurrent(m_store.get());
        host::Random::Seed(1);
    }
    ~Fixture() {
        GameFrame::GameFrameEntry::Shutdown();
        host::Preferences::SetCurrent(nullptr);
    }
    host::Preferences& store() { return *m_store; }
    // Dispatches queued events, so they do not pile up.
    static void Tick() { GameFrame::GameFrameEntry::Update(0.0f, 0.0f); }

private:
    std::unique_ptr<host::Preferences> m_store;
};

void BM_BrickHitWithSave(benchmark::State& state) {
    Fixture f;
    WorldInfo* world = WorldInfo::Create(1);
    Compound::BrickInfo* brick = world->GetBrickInfo(3);
    brick->ResetBrickInfo(0, 1e6f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(brick->BeAttack(1.0));
        if (brick->CurrentHp() < 2.0f) brick->ResetBrickInfo(0, 1e6f);
    }
}
BENCHMARK(BM_BrickHitWithSave);

void BM_CheckAllBrickOnAClearedLayer(benchmark::State& state) {
    Fixture f;
    WorldInfo* world = WorldInfo::Create(1);
    for (auto _ : state) {
        state.PauseTiming();
        for (int32_t id = 0; id < world->BrickCount(); ++id) world->GetBrickInfo(id)->LeftHp->SetValue(0.0f);
        Fixture::Tick();
        state.ResumeTiming();
        world->CheckAllBrick();
    }
}
BENCHMARK(BM_CheckAllBrickOnAClearedLayer)->Unit(benchmark::kMicrosecond);

void BM_GetCurrentProduceSpeedSec(benchmark::State& state) {
    Fixture f;
    for (int level = 1; level <= 10; ++level)
        f.store().SetInt("<Root>.World1.Item_" + std::to_string(level), level);
    WorldInfo* world = WorldInfo::Create(1);
    for (auto _ : state) benchmark::DoNotOptimize(world->GetCurrentProduceSpeedSec());
}
BENCHMARK(BM_GetCurrentProduceSpeedSec);

void BM_CreateWorldFromAnEmptyStore(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        state.PauseTiming();
        DataLinks::Nodes().RemoveNode("World1");
        DataLinks::Nodes().RemoveNode("Good_Gold_1_Gold");
        f.store().DeleteAll();
        Fixture::Tick();
        state.ResumeTiming();
        benchmark::DoNotOptimize(WorldInfo::Create(1));
    }
}
BENCHMARK(BM_CreateWorldFromAnEmptyStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
