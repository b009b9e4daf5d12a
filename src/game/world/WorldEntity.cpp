// WorldEntity: show, pit layout, touch, characters, visitors and world events.
#include "game/world/WorldEntity.h"

#include <unordered_set>

#include "framework/components/entity/EntityComponent.h"
#include "framework/components/touch/TouchScreenComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "game/data/DataBuff.h"
#include "game/data/DataLinks.h"
#include "game/data/GameSound.h"
#include "game/data/TimeKeepData.h"
#include "game/data/Tuning.h"
#include "game/data/compound/ConstClassValue.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldEvents.h"
#include "game/data/compound/WorldInfo.h"
#include "game/ui/RandomPointComponent.h"
#include "game/world/BrickEntity.h"
#include "game/world/BuildBind.h"
#include "game/world/BuildEntityChildView.h"
#include "game/world/CharacterEntity.h"
#include "game/world/HumanEntity.h"
#include "game/world/MaterialData.h"
#include "game/world/PathRefresh.h"
#include "game/world/WorldEntityEvents.h"
#include "game/world/WorldFollowChildView.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Time.h"

using Compound::ConstClassValue;
using GameFrame::EventHandler;
using GameFrame::Log;

// Runs a shown world: pit, characters, building plots, visitors and the events that change them.
// OnShow splits two cases: the current world gets its WorldInfo, subscriptions and contents, while
// another world is placed as scenery and returns early, which is why many methods test WorldInfo
// first. PotHoleInfo lays out the pit from the saved layer counter and runs again on each brick
// event. New characters share nextMoveTime, which staggers their start. Visitors wait until
// StartInit creates the timer that OnUpdate polls. OnHide gives back the pooled records and drops
// the pointers.
GAMEFRAME_REGISTER_TYPE(WorldEntity, "WorldEntity", GameFrame::EntityLogic);

namespace {
// Yields 0 when the world data or its current-world value is absent.
int32_t CurrentWorldID() {
    const auto* worlds = DataLinks::Find<Compound::DataWorld>();
    return worlds && worlds->CurrentWorldID ? worlds->CurrentWorldID->Value() : 0;
}

float GameNow() {
    return static_cast<float>(host::Time::GameTime());
}

}  // namespace

WorldEntity* WorldEntity::Current() {
    GameFrame::EntityComponent* entities = Lauch::Entity();
    if (!entities) return nullptr;
    const int32_t current = CurrentWorldID();
    // Data is null on an entity that has been hidden, so it is tested before its ID is read.
    return entities->GetEntity<WorldEntity>(
        [current](WorldEntity* w) { return w->Data && w->Data->WorldID == current; });
}

bool WorldEntity::IsCurrentWorld() const {
    return Data && Data->WorldID == CurrentWorldID();
}

void WorldEntity::OnInit(void* userData) {
    EntiyLogicBindBehaviour<WorldBind>::OnInit(userData);
    const Lauch& tuning = Tuning();
    // Half a brick in x and z puts cell k at (k + 0.5) widths: with a width of 2, cells 0, 1 and 2
    // stand at 1, 3 and 5.
    initPos = glm::vec3(tuning.BrickWidth * 0.5f, 0.0f, tuning.BrickLength * 0.5f);
    // Saved here because OnShow may zero the node's local position when the world is scenery.
    if (BindView && BindView->FollowNode) InitLocalFollowPos = BindView->FollowNode->localPosition();
}

void WorldEntity::OnShow(void* userData) {
    // The entity holds this pooled record from here until OnHide releases it.
    Data = static_cast<WorldData*>(userData);
    m_IsTouch = false;
    IsBuilding = false;
    if (!IsCurrentWorld()) {
        // The next world is scenery: no plots, no pit, no characters, no events.
        for (BuildBind* plot : gameObject()->GetComponentsInChildren<BuildBind>(true))
            plot->gameObject()->SetActive(false);
        CachedTransform()->SetPosition(glm::vec3(Tuning().NextWorldPosX, 0.0f, 0.0f));
        if (BindView && BindView->FollowNode) BindView->FollowNode->SetLocalPosition(glm::vec3(0.0f));
        return;
    }
    CachedTransform()->SetPosition(glm::vec3(0.0f));
    // Must be set before the Init calls below: InitBuildInfo and InitCharacterInfo use WorldInfo
    // without a null test.
    WorldInfo = DataLinks::Find<Compound::DataWorld>()->WorldInfo;
    nextMoveTime = GameNow();
    Subscribe(Compound::ShowCreateBallEventArg::EventId(),
              EventHandler::Bind(this, &WorldEntity::OnCreateBall));
    Subscribe(Compound::ShowCompoundBallEventArg::EventId(),
              EventHandler::Bind(this, &WorldEntity::OnCompoundBall));
    Subscribe(GameFrame::ShowTouchEventArg::EventId(), EventHandler::Bind(this, &WorldEntity::OnTouch));
    Subscribe(ShowDestroyBrickEventArg::EventId(), EventHandler::Bind(this, &WorldEntity::OnDestroyBrick));
    Subscribe(CheckAllBrickEventArg::EventId(), EventHandler::Bind(this, &WorldEntity::OnCheckAllBrick));
    Subscribe(ShowBuildSuccessEventArg::EventId(), EventHandler::Bind(this, &WorldEntity::OnBuildSuccess));
    Register(*WorldInfo->MaxCompoundID, [this](const int32_t& id) { OnMaxCompoundChanged(id); });
    InitBuildInfo();
    PotHoleInfo();
    InitCharacterInfo();
    InitFollowInfo();
}

void WorldEntity::OnHide(bool isShutdown, void* userData) {
    EntiyLogicBindBehaviour<WorldBind>::OnHide(isShutdown, userData);
    moveChildEntity = nullptr;
    // A path scan still running is stopped and its handle zeroed, so RefreshPath does not later
    // try to stop a routine that has already ended with this show.
    if (m_RefreshRoutine) StopRoutine(m_RefreshRoutine);
    m_RefreshRoutine = 0;
    if (Data) GameFrame::ReferencePool::Release(Data);
    Data = nullptr;
    WorldInfo = nullptr;
    ClearTime();
}

// Starts the visitor clock; until this call UpdateVisitors returns at its first test. Clearing
// first gives back an earlier timer when it is called twice.
void WorldEntity::StartInit() {
    ClearTime();
    createHumanTime = TimeKeepData::Create(1.0f, true);
}

void WorldEntity::ClearTime() {
    if (createHumanTime) GameFrame::ReferencePool::Release(createHumanTime);
    createHumanTime = nullptr;
}

// ---- set-up ----

void WorldEntity::InitBuildInfo() {
    for (BuildBind* plot : gameObject()->GetComponentsInChildren<BuildBind>(true)) {
        // Plots are switched off when a world is shown as scenery, so they are switched on again
        // here.
        plot->gameObject()->SetActive(true);
        Compound::BuildInfo* info = WorldInfo->GetBuildInfo(plot->ID);
        if (!info) {
            Log::Warning("BuildBind '{0}' has ID {1}, which the world has no building for",
                         plot->gameObject()->Path(), plot->ID);
            // A plot without a building record stays visible but gets no child view; the other
            // plots are still set up.
            continue;
        }
        AddChildEntity<BuildEntityChildView>(plot->gameObject(), info);
    }
}

// Recreates one character per owned item, from level 1 up to and including ItemMaxLevel. The
// follow state is passed as GoBuild2 directly because the follow child is added later, in
// InitFollowInfo.
void WorldEntity::InitCharacterInfo() {
    for (int32_t level = 1; level <= Tuning().ItemMaxLevel; ++level) {
        const int32_t owned = WorldInfo->GetItemCount(level);
        for (int32_t i = 0; i < owned; ++i)
            CreateCharacterInfo(level, CharacterState::Idle, CharacterState::GoBuild2);
    }
}

void WorldEntity::InitFollowInfo() {
    if (!BindView) return;
    if (BindView->ShowAllBuildEffect) BindView->ShowAllBuildEffect->SetActive(WorldInfo->IsBuildAllEnd());
    if (BindView->FollowNode)
        moveChildEntity = AddChildEntity<WorldFollowChildView>(BindView->FollowNode->gameObject(), this);
}

BuildEntityChildView* WorldEntity::GetCurrentBuildEntityChildView() const {
    if (!WorldInfo) return nullptr;
    // The view is matched by record address, which works because InitBuildInfo passed each view
    // the record that GetBuildInfo returned for its plot.
    const Compound::BuildInfo* current = WorldInfo->GetBuildInfo(WorldInfo->CurrentBuildingID());
    return GetEntityChild<BuildEntityChildView>(
        [current](BuildEntityChildView* v) { return v->Data == current; });
}

CharacterState WorldEntity::FollowState() const {
    // Before the follow child exists, and after OnHide, the answer is GoBuild2, the same state
    // InitCharacterInfo uses.
    return moveChildEntity ? moveChildEntity->State : CharacterState::GoBuild2;
}

// ---- touch and automatic mode ----

bool WorldEntity::IsTouch() {
    // While the "Auto" buff is active the answer comes from the load, not the finger. With a
    // capacity of 10, a load of 4 gives true and a load of 10 gives false. Once IsBuilding is set,
    // it stays false until the load is down to 0.
    DataBuff* buffs = DataLinks::Find<DataBuff>();
    if (!buffs || !buffs->CheckActive("Auto") || !WorldInfo) return m_IsTouch;
    const int32_t load = WorldInfo->CurrentLoadMateriaCount.Value();
    // Without capacity data the cap is 0, so outside building the answer is false for a load of 0
    // or more.
    const float cap = WorldInfo->CapacityData ? WorldInfo->CapacityData->GetGrowUpValue() : 0.0f;
    if (!IsBuilding) return cap > static_cast<float>(load);
    if (load > 0) return false;
    // This query changes state: the first call that sees an empty load ends the building phase, so
    // later calls go back to the capacity test.
    IsBuilding = false;
    return true;
}

void WorldEntity::OnTouch(void* sender, GameFrame::GameEventArgs& e) {
    // A press counts when it starts off the UI, while a release clears the flag wherever the press
    // began. Other touch types leave it as it is.
    const auto& touch = static_cast<GameFrame::ShowTouchEventArg&>(e);
    if (touch.Type == GameFrame::ScreenTouchType::TouchStartWithOutUI)
        m_IsTouch = true;
    else if (touch.Type == GameFrame::ScreenTouchType::TouchEnd)
        m_IsTouch = false;
}

// ---- characters ----

CharacterEntity* WorldEntity::CreateCharacterInfo(int32_t itemID, CharacterState state,
                                                  CharacterState followState,
                                                  std::vector<MaterialData*> taskMaterialList) {
    const float now = GameNow();
    // Start times queue up one interval apart. With now at 10, a stale time of 7 and an interval
    // of 0.5, three calls in a row get 10, 10.5 and 11. Without this clamp, characters made after
    // a pause would get times in the past and lose their spacing.
    if (nextMoveTime < now) nextMoveTime = now;
    CharacterData* data = CharacterData::Create(itemID, BindView ? BindView->CharacterSpawn : nullptr, state,
                                                nextMoveTime, followState, std::move(taskMaterialList));
    nextMoveTime += CreateInterval;
    GameFrame::EntityComponent* entities = Lauch::Entity();
    CharacterEntity* character =
        entities ? entities->ShowEntityFormConfig<CharacterEntity>(
                       ConstClassValue::GetItemStr(itemID, WorldInfo ? WorldInfo->WorldID : 0), data)
                 : nullptr;
    if (!character) {
        // Nothing was shown (the entity table has no such row): the record and its materials are ours.
        for (MaterialData* m : data->TaskMaterialList) GameFrame::ReferencePool::Release(m);
        GameFrame::ReferencePool::Release(data);
    }
    return character;
}

void WorldEntity::OnCreateBall(void* sender, GameFrame::GameEventArgs& e) {
    const auto& created = static_cast<Compound::ShowCreateBallEventArg&>(e);
    // An event for another world is dropped before the sound plays.
    if (!WorldInfo || created.WorldID != WorldInfo->WorldID) return;
    GameSound::Play(GameSoundType::Spawn);
    CreateCharacterInfo(created.ItemID, CharacterState::Create, FollowState());
}

void WorldEntity::OnCompoundBall(void* sender, GameFrame::GameEventArgs& e) {
    const auto& merge = static_cast<Compound::ShowCompoundBallEventArg&>(e);
    if (!WorldInfo || merge.WorldID != WorldInfo->WorldID) return;
    GameSound::Play(GameSoundType::Merge);
    GameFrame::EntityComponent* entities = Lauch::Entity();
    if (!entities) return;
    const int32_t wanted = Tuning().CompoundCount;
    std::vector<CharacterEntity*> collected;
    std::vector<MaterialData*> materials;
    for (CharacterEntity* c : entities->GetEntities<CharacterEntity>()) {
        // Stops at CompoundCount, so further characters of that level stay untouched. If fewer are
        // found, the merge still goes on with those.
        if (static_cast<int32_t>(collected.size()) >= wanted) break;
        // A character already marked BeCompound belongs to an earlier merge and must not be
        // collected twice.
        if (c->State == CharacterState::BeCompound || c->ItemID() != merge.BeCompoundID) continue;
        collected.push_back(c);
        // The materials carried by the merged characters are gathered and passed on to the new
        // one; if it cannot be shown, CreateCharacterInfo releases them.
        for (MaterialData* m : c->SetBeCompound()) materials.push_back(m);
    }
    // Created before the effects start, because its position is the point the old characters are
    // sent to. When it is null, the spawn point is the target, or the world's own position if
    // there is no spawn point.
    CharacterEntity* merged = CreateCharacterInfo(merge.CompoundID, CharacterState::Compounding,
                                                  FollowState(), std::move(materials));
    glm::vec3 target = merged ? merged->CachedTransform()->position()
                              : (BindView && BindView->CharacterSpawn ? BindView->CharacterSpawn->position()
                                                                      : CachedTransform()->position());
    for (CharacterEntity* c : collected) c->ShowBeCompoundEffect(target);
}

// ---- the pit ----

BrickEntity* WorldEntity::FindBlock(BrickData::BrickType type, int32_t holeZIndex) const {
    GameFrame::EntityComponent* entities = Lauch::Entity();
    if (!entities) return nullptr;
    // A block is identified by its type together with the first layer it covers, so a caller must
    // ask with the layer the block was last placed or reshaped at.
    return entities->GetEntity<BrickEntity>([type, holeZIndex](BrickEntity* b) {
        return b->Data && b->Data->Type == type && b->Data->HoleZIndex == holeZIndex;
    });
}

// Needs WorldInfo to be set, since the table row is chosen by world and layer group. The record
// passes to the shown brick; when nothing is shown it is released here and the result is null.
BrickEntity* WorldEntity::ShowBrick(int32_t group, glm::vec3 pos, glm::vec3 size, int32_t holeZIndex,
                                    BrickData::BrickType type, Compound::BrickInfo* info) {
    GameFrame::EntityComponent* entities = Lauch::Entity();
    if (!entities || !BindView || !BindView->HoleSpawn) return nullptr;
    BrickData* data = BrickData::Create(pos, size, holeZIndex, type, info);
    BrickEntity* brick = entities->ShowEntityFormConfig<BrickEntity>(
        ConstClassValue::GetBrickStr(WorldInfo->WorldID, group), data, BindView->HoleSpawn->gameObject());
    if (!brick) GameFrame::ReferencePool::Release(data);
    return brick;
}

void WorldEntity::ShowLayerBricks(int32_t layer, int32_t group) {
    const Lauch& tuning = Tuning();
    // Bricks already shown stay; only positions without a shown brick get one.
    std::unordered_set<const Compound::BrickInfo*> shown;
    if (GameFrame::EntityComponent* entities = Lauch::Entity())
        for (BrickEntity* b : entities->GetEntities<BrickEntity>())
            if (b->Data && b->Data->BrickInfo) shown.insert(b->Data->BrickInfo);
    for (int32_t k = 0; k < tuning.HoleLie; ++k) {
        for (int32_t l = 0; l < tuning.HoleLine; ++l) {
            // The saved records are stored column after column: with HoleLine 5, k = 2 and l = 3
            // give index 13. The same k and l set the position, so a record keeps its place in
            // every layer.
            Compound::BrickInfo* info = WorldInfo->GetBrickInfo(k * tuning.HoleLine + l);
            // Positions that are dug out (no hit points left) stay empty, which lets a half-dug
            // layer come back as it was.
            if (!info || info->CurrentHp() <= 0.0f || shown.count(info)) continue;
            const glm::vec3 pos(tuning.BrickWidth * static_cast<float>(k) + initPos.x,
                                -tuning.BrickHeight * static_cast<float>(layer) + initPos.y,
                                tuning.BrickLength * static_cast<float>(l) + initPos.z);
            ShowBrick(group, pos, glm::vec3(1.0f), layer, BrickData::BrickType::CanDestroy, info);
        }
    }
}

// Walks the layers from the top, with z as the layer in the whole pit and j as the layer within
// group g. Layers above the counter are skipped, the counter's layer gets single bricks, and the
// rest of each group becomes one block. With groups {3, 2} and the counter at 1, layer 0 is
// skipped, layer 1 gets bricks, layer 2 is a block of 1 and layers 3 to 4 are a block of 2.
void WorldEntity::PotHoleInfo() {
    if (!WorldInfo || !WorldInfo->HoleZIndex) return;
    const Lauch& tuning = Tuning();
    GameFrame::EntityComponent* entities = Lauch::Entity();
    const int32_t cur = WorldInfo->HoleZIndex->Value();
    const auto groups = static_cast<int32_t>(tuning.AllBrickZIndex.size());
    const float lie = static_cast<float>(tuning.HoleLie);
    const float line = static_cast<float>(tuning.HoleLine);
    int32_t z = 0;
    int32_t placed = 0;
    for (int32_t g = 0; g < groups; ++g) {
        const int32_t n = tuning.AllBrickZIndex[static_cast<size_t>(g)];
        for (int32_t j = 0; j < n;) {
            if (z < cur) {
                ++z;
                ++j;
            } else if (z == cur) {
                // On the last layer of a group nothing is left below to reshape the block into, so
                // the block that began at this layer is hidden before its bricks appear.
                if (j == n - 1)
                    if (BrickEntity* block = FindBlock(BrickData::BrickType::BigZIndex, z); block && entities)
                        entities->HideEntity(block);
                ShowLayerBricks(z, g);
                ++z;
                ++placed;
                ++j;
            } else {
                const int32_t m = n - j;
                // The middle of the pit in x and z: with HoleLie 3 and a width of 2 this gives x =
                // 3, the same as the middle cell.
                const glm::vec3 pos(tuning.BrickWidth * lie * 0.5f,
                                    -tuning.BrickHeight * static_cast<float>(z),
                                    tuning.BrickLength * line * 0.5f);
                const glm::vec3 size(lie, static_cast<float>(m), line);
                // j > 0 means the counter is inside this group. When it goes from 0 to 1 in a
                // group of 3, the block that began at layer 1 with height 2 is found at z - 1 and
                // becomes height 1 at layer 2.
                if (j > 0) {
                    // The block of the previous layout started one layer higher: reshape it in place.
                    if (BrickEntity* block = FindBlock(BrickData::BrickType::BigZIndex, z - 1))
                        block->ResetData(pos, size, z, BrickData::BrickType::BigZIndex, nullptr);
                    else
                        ShowBrick(g, pos, size, z, BrickData::BrickType::BigZIndex, nullptr);
                } else if (!FindBlock(BrickData::BrickType::BigZIndex, z)) {
                    ShowBrick(g, pos, size, z, BrickData::BrickType::BigZIndex, nullptr);
                }
                // The block covers all remaining layers of the group, so z jumps past them and the
                // group ends.
                z += m;
                placed += m;
                break;
            }
        }
    }
    const int32_t lastGroup = groups - 1;
    // The counter has passed all listed layers, so digging goes on with the last group's bricks.
    // With groups {3, 2} and the counter at 7, the walk ends at z = 5, layer 7 is shown and the
    // filler starts at 8.
    if (cur >= z) {
        ShowLayerBricks(cur, lastGroup);
        z = cur + 1;
    }
    constexpr int32_t kPitDepth = 90;
    constexpr float kFillerSide = 20.0f;
    // The filler makes up what the placed layers leave of the depth. In the example with the
    // counter at 1, placed is 4, so it starts at layer 5 with a height of 86.
    if (kPitDepth - placed > 0) {
        const glm::vec3 pos(-tuning.BrickWidth * static_cast<float>(10 - tuning.HoleLie),
                            -tuning.BrickHeight * static_cast<float>(z),
                            -tuning.BrickLength * static_cast<float>(10 - tuning.HoleLine));
        const glm::vec3 size(kFillerSide, static_cast<float>(kPitDepth - placed), kFillerSide);
        // Looked up by type alone, because its first layer changes as the counter moves down.
        BrickEntity* filler = entities ? entities->GetEntity<BrickEntity>([](BrickEntity* b) {
            return b->Data && b->Data->Type == BrickData::BrickType::FinalBrick;
        })
                                       : nullptr;
        if (filler)
            filler->ResetData(pos, size, z, BrickData::BrickType::FinalBrick, nullptr);
        else
            ShowBrick(lastGroup, pos, size, z, BrickData::BrickType::FinalBrick, nullptr);
    }
}

void WorldEntity::OnCheckAllBrick(void* sender, GameFrame::GameEventArgs& e) {
    if (WorldInfo) WorldInfo->CheckAllBrick();
}

// The layout is worked out again from the current layer counter, so the counter must be up to date
// before this event is handled.
void WorldEntity::OnDestroyBrick(void* sender, GameFrame::GameEventArgs& e) {
    PotHoleInfo();
}

// ---- buildings and levels ----

void WorldEntity::OnBuildSuccess(void* sender, GameFrame::GameEventArgs& e) {
    GameSound::Play(GameSoundType::BuildDone);
    if (BindView && BindView->ShowAllBuildEffect && WorldInfo)
        BindView->ShowAllBuildEffect->SetActive(WorldInfo->IsBuildAllEnd());
    // A finished building changes what stands in the world, so the navigation is scanned again.
    RefreshPath();
}

void WorldEntity::RefreshPath() {
    // A newer scan replaces one still running.
    if (m_RefreshRoutine) StopRoutine(m_RefreshRoutine);
    m_RefreshRoutine = 0;
    // An inactive entity starts no scan, and the handle stays 0.
    if (!isActiveAndEnabled()) return;
    m_RefreshRoutine = StartRoutine(RefreshNavigation());
}

void WorldEntity::OnMaxCompoundChanged(const int32_t& maxCompoundID) {
    // The window is given an address, so the value is kept in a member; a local would be gone once
    // this call returns.
    m_NewTopLevel = maxCompoundID;
    if (GameFrame::UIComponent* ui = Lauch::UI())
        ui->OpenUIForm("Win_NewFloorGetMoreWindow", &m_NewTopLevel, false);
}

// ---- visitors ----

void WorldEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntiyLogicBindBehaviour<WorldBind>::OnUpdate(elapseSeconds, realElapseSeconds);
    UpdateVisitors();
}

void WorldEntity::UpdateVisitors() {
    if (!createHumanTime || !WorldInfo || !BindView) return;
    // The timer is left alone while the crowd is full or no building is current, so a visitor can
    // appear in the first frame in which both tests pass.
    if (createHumanTime->Progress() < 1.0f) return;
    GameFrame::EntityComponent* entities = Lauch::Entity();
    if (!entities) return;
    if (static_cast<int32_t>(entities->GetEntities<HumanEntity>().size()) >= MaxHumanCount) return;
    if (WorldInfo->CurrentBuildingID() <= 0) return;
    // Restarted before the area and point tests, so a failed attempt waits for the next period
    // instead of retrying every frame.
    ClearTime();
    createHumanTime = TimeKeepData::Create(1.0f, true);
    const auto areas = static_cast<int32_t>(BindView->SpawnParents.size());
    if (areas == 0) return;
    const int32_t a = host::Random::Range(0, areas);
    host::Transform* start = BindView->SpawnParents[static_cast<size_t>(a)]->RandomNode();
    // The end lies in the next area, wrapping round: with 3 areas, a start in area 2 ends in area
    // 0. With a single area, both points come from it.
    host::Transform* end = BindView->SpawnParents[static_cast<size_t>((a + 1) % areas)]->RandomNode();
    if (!start || !end) return;
    HumanData* data = HumanData::Create(start->position(), end->position());
    // When no visitor is shown, the record is given back here.
    if (!entities->ShowEntityFormConfig<HumanEntity>(ConstClassValue::GetHunManEntityStr(), data))
        GameFrame::ReferencePool::Release(data);
}
