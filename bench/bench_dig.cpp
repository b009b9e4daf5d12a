// bench_dig: one frame of the live world at its busiest — sixteen characters
// digging in the pit (strikes on their dig clip's "work" event, pieces flying
// into their carry slots) while 700 thrown pieces of material are in flight
// onto the building. Logic only: the whole engine step with the shipped
// prefabs, nothing drawn. The assets folder is the source tree's, or
// MERGEDIG_ASSETS.
#include <benchmark/benchmark.h>

#include "BenchWorldScene.h"

#include <limits>
#include <memory>

#include "framework/components/entity/EntityComponent.h"
#include "game/Lauch.h"
#include "game/data/DataLinks.h"
#include "game/data/compound/BrickInfo.h"
#include "game/data/compound/ConstClassValue.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldInfo.h"
#include "game/world/BrickEntity.h"
#include "game/world/BuildEntityChildView.h"
#include "game/world/CharacterEntity.h"
#include "game/world/EffectEntity.h"
#include "game/world/HumanEntity.h"
#include "game/world/MaterialData.h"
#include "game/world/MaterialEntity.h"
#include "game/world/WorldEntity.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Time.h"

namespace {

using DigScene = bench::BenchWorldScene;

void BM_WorldFrameSixteenDiggersSevenHundredPiecesInFlight(benchmark::State& state) {
    DigScene scene;
    WorldEntity* world = scene.entities->ShowEntityFormConfig<WorldEntity>(
        Compound::ConstClassValue::GetWorldStr(1), WorldData::Create(1));
    if (!world) {
        state.SkipWithError("no World1 row or prefab in the entity table");
        return;
    }
    // Bricks that outlast the run, so every digger stays at its brick.
    Compound::WorldInfo& info = *DataLinks::Find<Compound::DataWorld>()->WorldInfo;
    for (int i = 0; i < 64; ++i)
        if (Compound::BrickInfo* brick = info.GetBrickInfo(i)) brick->LeftHp->SetValue(1e6f);
    // Sixteen characters of every level, sent into the pit and left to find bricks and dig.
    world->m_IsTouch = true;
    for (int i = 0; i < 16; ++i) {
        CharacterEntity* c =
            world->CreateCharacterInfo(1 + i % 10, CharacterState::Idle, CharacterState::GoInit);
        if (!c) {
            state.SkipWithError("no Character row or prefab in the entity table");
            return;
        }
        c->State = CharacterState::FindBrick;
        c->pathIndex = 5;
        c->lastIsTouch = true;
    }
    // Down in the pit already, each beside a brick of its own.
    const std::vector<BrickEntity*> bricks = scene.entities->GetEntities<BrickEntity>(
        [](BrickEntity* b) { return b->Data && b->Data->Type == BrickData::BrickType::CanDestroy; });
    const std::vector<CharacterEntity*> diggers = scene.entities->GetEntities<CharacterEntity>();
    for (size_t i = 0; i < diggers.size() && !bricks.empty(); ++i)
        diggers[i]->CachedTransform()->SetPosition(
            bricks[(i * 4) % bricks.size()]->CachedTransform()->position() + glm::vec3(0.9f, 0.0f, 0.0f));
    scene.Step(60 * 3);  // they dig (and fill the world's capacity)
    auto digging = [&] {
        int32_t n = 0;
        for (CharacterEntity* c : scene.entities->GetEntities<CharacterEntity>())
            n += c->State == CharacterState::Digging ? 1 : 0;
        return n;
    };
    // 700 pieces thrown onto the building, on flights that outlast the run.
    BuildEntityChildView* build = world->GetCurrentBuildEntityChildView();
    const glm::vec3 target = build ? build->GetLookPos() : glm::vec3(0.0f);
    for (int i = 0; i < 700; ++i) {
        auto* piece = scene.entities->ShowEntityFormConfig<MaterialEntity>(
            "Material", MaterialData::Create(nullptr, nullptr, glm::vec3(0.0f),
                                             glm::vec3(0.1f * (i % 40), 0, 0), glm::vec3(0.0f), 1.0));
        if (!piece) {
            state.SkipWithError("no Material row or prefab in the entity table");
            return;
        }
        piece->MoveBuildPos(target, 1e6f, nullptr);
    }
    scene.Step();
    double dug = 0;
    for (auto _ : state) {
        scene.engine->Step(1.0 / 60.0);
        state.PauseTiming();
        dug += digging();
        state.ResumeTiming();
    }
    // Characters at a brick, striking, on average.
    state.counters["digging"] = dug / static_cast<double>(state.iterations());
    // Hit points struck off per simulated second, all diggers together.
    double lost = 0;
    for (int i = 0; i < 64; ++i)
        if (Compound::BrickInfo* brick = info.GetBrickInfo(i)) lost += 1e6 - brick->LeftHp->Value();
    state.counters["hpPerSecond"] = lost / ((static_cast<double>(state.iterations()) + 60 * 3) / 60.0);
    // Pieces shown: the 700 in flight and those the diggers carry (up to the world's capacity).
    state.counters["pieces"] = static_cast<double>(scene.entities->GetEntities<MaterialEntity>().size());
}
BENCHMARK(BM_WorldFrameSixteenDiggersSevenHundredPiecesInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
