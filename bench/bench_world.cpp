// bench_world: the world entity with the shipped content — laying out the pit
// of a new world (the whole world show, and the layout alone with pooled
// bricks), and one frame of the live world with ten visitors walking on the
// navigation mesh. The assets folder is the source tree's, or MERGEDIG_ASSETS.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "framework/components/BaseComponent.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/ObjectPoolComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "game/Lauch.h"
#include "game/data/DataBuff.h"
#include "game/data/DataGood.h"
#include "game/data/DataLinks.h"
#include "game/data/DataOffLine.h"
#include "game/data/compound/ConstClassValue.h"
#include "game/data/compound/DataWorld.h"
#include "game/world/BrickEntity.h"
#include "game/world/CharacterEntity.h"
#include "game/world/EffectEntity.h"
#include "game/world/HumanEntity.h"
#include "game/world/WorldEntity.h"
#include "host/anim/AnimationSystems.h"
#include "host/assets/Paths.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Time.h"
#include "host/nav/RecastNavigation.h"
#include "host/store/Preferences.h"

namespace {

std::filesystem::path AssetRoot() {
    if (const char* env = std::getenv("MERGEDIG_ASSETS")) return env;
    return MERGEDIG_ASSETS_DIR;
}

// The framework, the data modules of a new game, the shipped tables and the entity groups.
class WorldScene {
public:
    explicit WorldScene(bool navigation) {
        host::Log::DefaultSink()->minLevel = host::LogLevel::Error;
        host::Time::Reset();
        host::Random::Seed(1);
        host::Clock::Set(std::make_shared<host::FakeClock>());
        host::Preferences::SetCurrent(m_store.get());
        host::Paths::SetAssetRoot(AssetRoot());
        engine = std::make_unique<host::Engine>();
        host::InstallAnimation(*engine);
        if (navigation) host::InstallNavigation(*engine, std::make_unique<host::RecastNavigation>());
        host::GameObject* root = engine->scene().CreateGameObject("GameFramework");
        root->CreateChild("Base")->AddComponent<GameFrame::BaseComponent>();
        root->CreateChild("Event")->AddComponent<GameFrame::EventComponent>();
        root->CreateChild("ObjectPool")->AddComponent<GameFrame::ObjectPoolComponent>();
        auto* tables = root->CreateChild("DataTable")->AddComponent<GameFrame::DataTableComponent>();
        entities = root->CreateChild("Entity")->AddComponent<GameFrame::EntityComponent>();
        engine->scene().CreateGameObject("Lauch")->AddComponent<Lauch>();
        engine->Step(1.0 / 60.0);
        tables->LoadAllDataTables(AssetRoot() / "Config");
        GameFrame::IDataManager& data = DataLinks::DataModules();
        data.AddData<DataGood>();
        data.AddData<DataBuff>();
        data.AddData<Compound::DataWorld>();
        data.AddData<DataOffLine>();
        data.InitAllData();
        Lauch::InitData();
        data.LoadAllData();
        constexpr float kNever = std::numeric_limits<float>::max();
        constexpr int32_t kAll = std::numeric_limits<int32_t>::max();
        entities->AddEntityGroup<WorldEntity>(1, kAll, 1);
        entities->AddEntityGroup<BrickEntity>(10, 100, 600);
        entities->AddEntityGroup<CharacterEntity>(kNever, kAll, kNever);
        entities->AddEntityGroup<HumanEntity>(kNever, kAll, kNever);
        entities->AddEntityGroup<EffectEntity>(kNever, kAll, kNever);
    }
    ~WorldScene() {
        engine.reset();
        GameFrame::GameFrameEntry::Shutdown();
        host::Preferences::SetCurrent(nullptr);
        host::Clock::Set(nullptr);
    }
    WorldEntity* ShowWorld(int32_t id) {
        return entities->ShowEntityFormConfig<WorldEntity>(Compound::ConstClassValue::GetWorldStr(id),
                                                           WorldData::Create(id));
    }
    Compound::WorldInfo& Info() { return *DataLinks::Find<Compound::DataWorld>()->WorldInfo; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0 / 60.0);
    }

    std::unique_ptr<host::Preferences> m_store = host::Preferences::InMemory();
    std::unique_ptr<host::Engine> engine;
    GameFrame::EntityComponent* entities = nullptr;
};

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
