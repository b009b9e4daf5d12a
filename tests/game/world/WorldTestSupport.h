// WorldTestSupport: a headless game with the framework, the data modules,
// the entity groups and small test prefabs of a world, its bricks, the
// characters and the visitors (written to a scratch assets folder and listed
// in the entity table), a fake clock and log capture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "common/ScratchDir.h"
#include "framework/components/BaseComponent.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/ObjectPoolComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ReferencePool.h"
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
#include "host/assets/Paths.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Time.h"
#include "host/store/Preferences.h"

namespace worldtest {

using nlohmann::json;

// Builds one prefab node. Pairs whose first item is a string turn into a JSON object, while other
// brace lists turn into arrays. The triple braces at the callers therefore mean an array of
// components holding one object, and {0, 0, 1} stays a list of three numbers.
inline json Obj(const std::string& name, json components = json::array(), json children = json::array(),
                json position = nullptr) {
    json o{{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
    // The transform key is written only when a position was given. Callers that need a scale as
    // well leave the position out and set the whole transform themselves, as the part helper in
    // WorldPrefab does.
    if (!position.is_null()) o["transform"] = {{"position", position}};
    return o;
}

// A row of count children, two units apart along x from the parent's own position: with count 3
// they sit at local x 0, 2 and 4. The parent carries the component, and its position is written
// even at the origin, because the default is an array and not null.
inline json Points(const std::string& name, int count, bool includeSelf, json position = {0, 0, 0}) {
    json children = json::array();
    for (int i = 0; i < count; ++i)
        children.push_back(
            Obj(name + "_" + std::to_string(i), json::array(), json::array(), {i * 2.0, 0, 0}));
    return Obj(name, {{{"type", "RandomPointComponent"}, {"InCludeSelf", includeSelf}}}, children, position);
}

// A world with ten plots in a row beside the pit and two visitor areas.
inline json WorldPrefab() {
    json plots = json::array();
    // A model of two parts (a 2-high base at y 0..2 and a 1-high top at y 2..3, both cut in the model's
    // space) and a scaffold that does not dissolve; a progress bar.
    auto part = [](const std::string& name, json position, json scale, bool dissolves) {
        json renderer = {{"type", "MeshRenderer"}};
        if (dissolves) {
            // Only dissolving parts get the offset and the space entry. Base and Top are children
            // of Model, so ".." names the node they share and both are measured in the same space.
            renderer["floats"] = {{"_DisappearOffset", 0.0}};
            renderer["dissolveSpace"] = "..";
        }
        json o = Obj(name, {{{"type", "MeshFilter"}, {"mesh", "Box"}}, renderer});
        o["transform"] = {{"position", position}, {"scale", scale}};
        return o;
    };
    // The scaffold hangs beside Model, not under it, so it stays outside the space in which the
    // two model parts are cut.
    json building =
        Obj("Building", json::array(),
            {Obj("Model", json::array(),
                 {part("Base", {0, 1, 0}, {2, 2, 2}, true), part("Top", {0, 2.5, 0}, {1, 1, 1}, true)}),
             part("Scaffold", {1, 1, 1}, {0.1, 2, 0.1}, false)});
    json bar =
        Obj("BuildUI",
            {{{"type", "RectTransform"}, {"sizeDelta", {2, 0.4}}},
             {{"type", "Canvas"}, {"renderMode", "WorldSpace"}}},
            {Obj("Progress", {{{"type", "RectTransform"}},
                              {{"type", "Image"}, {"imageType", "Filled"}, {"fillMethod", "Horizontal"}}})});
    // The ID equals the loop index, and z grows by 4: plot 0 stands at (20, 0, 0) and plot 9 at
    // (20, 0, 36). With Radius 2 neighbouring circles just touch, and obstacles of radius 1.5
    // leave a gap of 1 between them. The building and bar are copied into each plot, so a change
    // to either before the loop reaches all ten.
    for (int i = 0; i < 10; ++i) {
        plots.push_back(Obj(
            "Plot" + std::to_string(i), {{{"type", "BuildBind"}, {"ID", i}, {"Radius", 2.0}}},
            {building, Obj("Builded"), bar, Obj("BuildCharacterPos", json::array(), json::array(), {0, 0, 1}),
             Obj("Obstacle", {{{"type", "NavObstacle"}, {"radius", 1.5}}})},
            {20.0, 0, i * 4.0}));
    }
    // The two visitor areas lie on opposite sides of the pit: the points of AreaA run from x -30
    // to -26, those of AreaB from 30 to 34. Nodes without a position get no transform key.
    return Obj("World", {{{"type", "WorldBind"}}},
               {Obj("CharacterSpawn", json::array(), json::array(), {-3, 0, -3}), Obj("HoleSpawn"),
                Obj("Hole", json::array(), json::array(), {-1, 0, -1}),
                Obj("FollowNode", json::array(), json::array(), {1, 2, 3}), Points("GoBuildPath", 1, true),
                Obj("BuildAllEndSpawn"), Obj("ShowAllBuildEffect"),
                Obj("SpawnParents", json::array(),
                    {Points("AreaA", 3, false, {-30, 0, 0}), Points("AreaB", 3, false, {30, 0, 0})}),
                Obj("Plots", json::array(), plots)});
}

// GoldEffect refers to its particle child by name, so the ShowEffect value and the name of the
// glint node must change together. The glint lasts 0.1 s without looping, which is six default
// steps of the fixture.
inline json BrickPrefab() {
    json glint = Obj("Glint", {{{"type", "ParticleSystem"}, {"duration", 0.1}, {"looping", false}}});
    return Obj("Brick", {{{"type", "BrickBind"}}},
               {Obj("original", {{{"type", "MeshFilter"}, {"mesh", "Box"}}, {{"type", "MeshRenderer"}}}),
                Points("cracked", 3, false), Obj("Shadow"), Points("ore", 7, false),
                Obj("GoldEffect", {{{"type", "ShowEffectComponent"}, {"ShowEffect", "Glint"}}}, {glint})});
}

// A character with its binding: flash, shaft box, three carry slots, dig dust, walk objects.
inline json CharacterPrefab() {
    // A short particle node that does not loop. It serves both as the child that ShowEffect names
    // and, on its own, as DigEffect.
    auto burst = [](const std::string& name) {
        return Obj(name, {{{"type", "ParticleSystem"}, {"duration", 0.1}, {"looping", false}}});
    };
    return Obj(
        "Character", {{{"type", "CharacterBind"}}},
        {Obj("Body", {{{"type", "MeshFilter"}, {"mesh", "Capsule"}}}),
         Obj("ShowEffect", {{{"type", "ShowEffectComponent"}, {"ShowEffect", "Flash"}}}, {burst("Flash")}),
         Obj("Box"), Obj("MaterialParent", json::array(), json::array(), {0, 1, 0}),
         Points("MaterialPoint", 3, false, {0, 1, 0}), burst("DigEffect"), Obj("WalkObjs")});
}

// Tests derive from this to get a fresh engine, preferences store and asset folder each time. The
// process-wide settings that SetUp changes (time, random seed, current preferences, asset root)
// are shared with other tests in the same run, so a new one set there may need undoing in
// TearDown.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host::Time::Reset();
        // A fixed seed makes random choices repeat from run to run.
        host::Random::Seed(7);
        store = host::Preferences::InMemory();
        host::Preferences::SetCurrent(store.get());
        // The old root must be read before SetAssetRoot replaces it, or TearDown would have
        // nothing to put back. The prefab files are written before the root points at them.
        m_OldAssets = host::Paths::AssetRoot();
        WriteAssets();
        host::Paths::SetAssetRoot(assets.path());
        engine = std::make_unique<host::Engine>();
        host::GameObject* root = engine->scene().CreateGameObject("GameFramework");
        root->CreateChild("Base")->AddComponent<GameFrame::BaseComponent>();
        root->CreateChild("Event")->AddComponent<GameFrame::EventComponent>();
        root->CreateChild("ObjectPool")->AddComponent<GameFrame::ObjectPoolComponent>();
        tables = root->CreateChild("DataTable")->AddComponent<GameFrame::DataTableComponent>();
        entities = root->CreateChild("Entity")->AddComponent<GameFrame::EntityComponent>();
        lauch = engine->scene().CreateGameObject("Lauch")->AddComponent<Lauch>();
        Step();  // the entry object fills its slots when it starts
        FillEntityTable();
        GameFrame::IDataManager& data = DataLinks::DataModules();
        // All four modules are added before InitAllData, and Lauch::InitData runs between the init
        // and the load. Worlds() dereferences the DataWorld found through DataLinks, so that
        // module must be in this list.
        data.AddData<DataGood>();
        data.AddData<DataBuff>();
        data.AddData<Compound::DataWorld>();
        data.AddData<DataOffLine>();
        data.InitAllData();
        Lauch::InitData();
        data.LoadAllData();
        // The largest float and int serve as settings that no test run reaches. Characters, humans
        // and effects use them throughout, while bricks and materials get finite numbers.
        constexpr float kNever = std::numeric_limits<float>::max();
        constexpr int32_t kAll = std::numeric_limits<int32_t>::max();
        entities->AddEntityGroup<WorldEntity>(1, kAll, 1);
        entities->AddEntityGroup<BrickEntity>(10, 100, 600);
        entities->AddEntityGroup<CharacterEntity>(kNever, kAll, kNever);
        entities->AddEntityGroup<HumanEntity>(kNever, kAll, kNever);
        entities->AddEntityGroup<EffectEntity>(kNever, kAll, kNever);
        entities->AddEntityGroup<MaterialEntity>(20, 700, 1800);
    }

    // The engine goes first, so that scene objects are destroyed while the framework, the store
    // and the scratch assets still exist. The current preferences are cleared before the store is
    // freed, since SetCurrent was given a raw pointer that would otherwise dangle.
    void TearDown() override {
        engine.reset();
        GameFrame::GameFrameEntry::Shutdown();
        host::Preferences::SetCurrent(nullptr);
        store.reset();
        host::Paths::SetAssetRoot(m_OldAssets);
        host::Time::Reset();
    }

    // Runs whole engine frames of equal length. At the default of 1/60 s, Step(600) plays 10 s; a
    // count of zero does nothing.
    void Step(int frames = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) engine->Step(seconds);
    }

    Compound::DataWorld& Worlds() { return *DataLinks::Find<Compound::DataWorld>(); }
    // Looked up afresh at each call, so it follows a change of the current WorldInfo. Neither this
    // nor Worlds() checks for null; call them after SetUp has loaded the data.
    Compound::WorldInfo& Info() { return *Worlds().WorldInfo; }

    // Shows the world entity of worldID as the main procedure does.
    WorldEntity* ShowWorld(int32_t worldID) {
        return entities->ShowEntityFormConfig<WorldEntity>(Compound::ConstClassValue::GetWorldStr(worldID),
                                                           WorldData::Create(worldID));
    }

    std::vector<BrickEntity*> Bricks(BrickData::BrickType type) {
        // The null test comes first, so a brick without data is left out instead of being
        // dereferenced. The result is a list of pointers taken at the time of the call and does
        // not follow later changes.
        return entities->GetEntities<BrickEntity>(
            [type](BrickEntity* b) { return b->Data && b->Data->Type == type; });
    }

    // The log capture, the clock and the scratch folder are built with the fixture, before SetUp,
    // and destroyed after TearDown, so they also cover start-up and shutdown.
    host::ScopedLogCapture log;
    host::ScopedFakeClock clock;
    testing_support::ScratchDir assets;
    std::unique_ptr<host::Preferences> store;
    std::unique_ptr<host::Engine> engine;
    // Borrowed pointers to components on objects in the engine's scene. They are valid from SetUp
    // until TearDown resets the engine.
    GameFrame::DataTableComponent* tables = nullptr;
    GameFrame::EntityComponent* entities = nullptr;
    Lauch* lauch = nullptr;

private:
    // The paths written here must match the prefab paths in FillEntityTable.
    void WriteAssets() {
        assets.Write("Prefabs/World.json", WorldPrefab().dump(1));
        assets.Write("Prefabs/Brick.json", BrickPrefab().dump(1));
        assets.Write("Prefabs/Character.json", CharacterPrefab().dump(1));
        assets.Write("Prefabs/Human.json", Obj("Human", {{{"type", "HumanBind"}}}).dump(1));
        assets.Write(
            "Prefabs/Material.json",
            Obj("Material", {{{"type", "MaterialBind"}}},
                {Obj("Chunk", {{{"type", "MeshFilter"}, {"mesh", "Box"}}, {{"type", "MeshRenderer"}}})})
                .dump(1));
    }
    // IDs are handed out in call order from 1: World1 is 1, its six bricks are 2 to 7, World2 is
    // 8, the characters are 22 to 31, the humans 32 to 35 and Material 36. A row inserted in the
    // middle shifts the IDs after it.
    void FillEntityTable() {
        auto* table = tables->CreateDataTable<GameFrame::EntitiesConfigInfo>();
        int32_t id = 0;
        auto row = [&](const std::string& name, const std::string& prefab) {
            GameFrame::EntitiesConfigInfo r;
            r.ID = ++id;
            r.Name = name;
            r.Prefab = prefab;
            table->AddDataRow(r);
        };
        // The three looks differ only in name. They share one world prefab and one brick prefab,
        // so a test can't tell them apart by their shape.
        for (int look = 1; look <= 3; ++look) {
            row("World" + std::to_string(look), "Prefabs/World.json");
            for (int g = 0; g < 6; ++g)
                row("Brick_" + std::to_string(look) + "_" + std::to_string(g), "Prefabs/Brick.json");
        }
        for (int level = 1; level <= 10; ++level)
            row("Character_" + std::to_string(level), "Prefabs/Character.json");
        for (int h = 1; h <= 4; ++h) row("Human" + std::to_string(h), "Prefabs/Human.json");
        row("Material", "Prefabs/Material.json");
    }
    std::filesystem::path m_OldAssets;
};

}  // namespace worldtest
