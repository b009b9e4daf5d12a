/*
 * Brings up a whole headless game in its constructor and lets a benchmark show a world, change it
 * and advance it frame by frame. Construction first replaces process-wide host state (log level,
 * time, random seed, clock, current store, asset root), then builds the engine, framework
 * components, tables, data modules and entity groups, in that order. Since that state is shared by
 * the process, keep one scene alive at a time: destroying one shuts the framework down and clears
 * the clock and store for the other too.
 */
#pragma once
// The live world without a window for the world benchmarks: the framework, the
// data modules of a new game, the shipped tables and the game's entity groups
// (the preload's pool settings). The assets folder is the source tree's, or
// MERGEDIG_ASSETS.
#include <cstdlib>
#include <filesystem>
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
#include "game/world/MaterialEntity.h"
#include "game/world/WorldEntity.h"
#include "host/anim/AnimationSystems.h"
#include "host/assets/Paths.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Time.h"
#include "host/nav/RecastNavigation.h"
#include "host/store/Preferences.h"

namespace bench {

inline std::filesystem::path AssetRoot() {
    // A variable that is set but empty still wins, because getenv then returns a non-null pointer.
    if (const char* env = std::getenv("MERGEDIG_ASSETS")) return env;
    return MERGEDIG_ASSETS_DIR;
}

class BenchWorldScene {
public:
    explicit BenchWorldScene(bool navigation = false) {
        host::Log::DefaultSink()->minLevel = host::LogLevel::Error;
        host::Time::Reset();
        // The fixed seed, reset time and fake clock give each scene the same starting point, so
        // runs can be compared.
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
        // One frame runs the Start phase of the components added above, before tables and data
        // modules are loaded.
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
        // The largest finite values mean "no limit" in the group settings below: about 3.4e38 in a
        // float slot, 2147483647 in the integer slot.
        constexpr float kNever = std::numeric_limits<float>::max();
        constexpr int32_t kAll = std::numeric_limits<int32_t>::max();
        entities->AddEntityGroup<WorldEntity>(1, kAll, 1);
        entities->AddEntityGroup<BrickEntity>(10, 100, 600);
        entities->AddEntityGroup<CharacterEntity>(kNever, kAll, kNever);
        entities->AddEntityGroup<HumanEntity>(kNever, kAll, kNever);
        entities->AddEntityGroup<EffectEntity>(kNever, kAll, kNever);
        entities->AddEntityGroup<MaterialEntity>(20, 700, 1800);
    }
    ~BenchWorldScene() {
        // The engine goes first, while the framework, store and clock its objects may use still
        // exist. The globals are cleared last, before m_store frees the store they point to.
        engine.reset();
        GameFrame::GameFrameEntry::Shutdown();
        host::Preferences::SetCurrent(nullptr);
        host::Clock::Set(nullptr);
    }
    BenchWorldScene(const BenchWorldScene&) = delete;
    BenchWorldScene& operator=(const BenchWorldScene&) = delete;

    WorldEntity* ShowWorld(int32_t id) {
        return entities->ShowEntityFormConfig<WorldEntity>(Compound::ConstClassValue::GetWorldStr(id),
                                                           WorldData::Create(id));
    }
    Compound::WorldInfo& Info() { return *DataLinks::Find<Compound::DataWorld>()->WorldInfo; }
    // Step(180) advances three simulated seconds; zero or a negative count does nothing.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0 / 60.0);
    }

    // Declared before engine so that it is destroyed after it, even if the constructor throws and
    // the destructor body never runs.
    std::unique_ptr<host::Preferences> m_store = host::Preferences::InMemory();
    std::unique_ptr<host::Engine> engine;
    // Not owned: the component belongs to the engine's scene and dies with it.
    GameFrame::EntityComponent* entities = nullptr;
};

}  // namespace bench
