// World procedures: main, battle, show next and transition.
#include "app/procedures/Procedures.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/procedure/ProcedureComponent.h"
#include "framework/components/utility/RoutineRunner.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "game/data/GameSound.h"
#include "game/data/Tuning.h"
#include "game/data/compound/ConstClassValue.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldEvents.h"
#include "game/data/compound/WorldInfo.h"
#include "game/ui/TransitionData.h"
#include "game/world/PathRefresh.h"
#include "game/world/WorldBind.h"
#include "game/world/WorldData.h"
#include "game/world/WorldEntity.h"
#include "host/camera/FollowCamera.h"
#include "host/core/GameObject.h"
#include "host/core/Screen.h"

using GameFrame::Log;
using GameFrame::ProcedureOwner;

// Four game states carry play from one world to the next. ProcedureMain shows the worlds and hands
// over to ProcedureBattle once the navigation refresh has finished; ProcedureShowNext turns the
// camera to the world after the current one; ProcedureTransition clears everything, unlocks that
// world and goes back to ProcedureMain. They share no pointers to world entities: each looks its
// world up again through ProcedureMain::FindWorld, with the ID taken from the saved world data.
// Forms opened by ProcedureMain stay open across the states until ClearWorld closes them.
GAMEFRAME_REGISTER_TYPE(ProcedureMain, "ProcedureMain", GameFrame::ProcedureSubscriberBase);
GAMEFRAME_REGISTER_TYPE(ProcedureBattle, "ProcedureBattle", GameFrame::ProcedureSubscriberBase);
GAMEFRAME_REGISTER_TYPE(ProcedureShowNext, "ProcedureShowNext", GameFrame::ProcedureSubscriberBase);
GAMEFRAME_REGISTER_TYPE(ProcedureTransition, "ProcedureTransition", GameFrame::ProcedureSubscriberBase);

namespace {

// Routines of the procedures run on the procedure component (or the shared runner without one).
void StartOnProcedures(host::Routine routine) {
    if (GameFrame::ProcedureComponent* owner = Lauch::Procedure())
        owner->StartRoutine(std::move(routine));
    else
        RoutineRunner::Start(std::move(routine));
}

void FollowWorld(host::FollowCamera* camera, WorldEntity* world) {
    // Callers pass lookup results unchecked, so a missing camera, world, view or follow node
    // simply leaves the camera where it is.
    if (!camera || !world || !world->BindView || !world->BindView->FollowNode) return;
    // Read before Follow, which gives the camera a target; afterwards the first call could no
    // longer be told from later ones.
    const bool first = camera->target() == nullptr;
    camera->Follow(world->BindView->FollowNode, first);
}

void ShowEndSize(host::FollowCamera* camera, WorldEntity* world) {
    if (camera && world && world->BindView) camera->SetOrthographicSize(world->BindView->EndShowSize);
}

}  // namespace

// Main: shows the current world and the next one, then rescans the walkable graph.
int32_t ProcedureMain::CurrentWorldID() {
    // Falls back to world 1 when the world data or its ID value is missing.
    Compound::DataWorld* world = Lauch::World();
    return world && world->CurrentWorldID ? world->CurrentWorldID->Value() : 1;
}

// Matches on the WorldID in the entity's data and skips entities without data. Returns null
// without an entity component, so callers must check the result.
WorldEntity* ProcedureMain::FindWorld(int32_t worldID) {
    GameFrame::EntityComponent* entities = Lauch::Entity();
    if (!entities) return nullptr;
    return entities->GetEntity<WorldEntity>(
        [worldID](WorldEntity* w) { return w->Data && w->Data->WorldID == worldID; });
}

void ProcedureMain::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureSubscriberBase::OnEnter(procedureOwner);
    ProcedureForms::Open("UIFlyGoldGif");
    ProcedureForms::Open("Win_CoinWindow");
    // Cleared on every entry, because a flag left true by an earlier visit would make OnUpdate
    // leave before the new refresh is done.
    isRefreshPath = false;
    WorldEntity* first = nullptr;
    if (GameFrame::EntityComponent* entities = Lauch::Entity()) {
        const int32_t current = CurrentWorldID();
        // With current world 3 this shows worlds 3 and 4, so ProcedureShowNext has an entity to
        // look at later.
        for (int32_t id : {current, current + 1}) {
            WorldData* data = WorldData::Create(id);
            WorldEntity* world =
                entities->ShowEntityFormConfig<WorldEntity>(Compound::ConstClassValue::GetWorldStr(id), data);
            // When nothing was shown, no entity took the data, so it goes back to the pool here.
            if (!world) GameFrame::ReferencePool::Release(data);
            // Normally the current world; if that one failed to show, the next world takes its
            // place as the routine's host.
            if (!first) first = world;
        }
    } else {
        Log::Error("no entity component: the worlds are not shown");
    }
    // The callback only raises a flag. The state change waits for OnUpdate, which has the
    // procedure owner at hand.
    auto done = [this] { isRefreshPath = true; };
    // The refresh is started even when no world was shown, because its callback is what lets
    // OnUpdate move on to ProcedureBattle.
    if (first)
        first->StartRoutine(RefreshNavigation(done));
    else
        StartOnProcedures(RefreshNavigation(done));
}

void ProcedureMain::OnUpdate(ProcedureOwner* procedureOwner, float, float) {
    if (!isRefreshPath) return;
    ProcedureForms::SetLoadingVisible(false);
    ChangeState<ProcedureBattle>(procedureOwner);
}

// Battle: play.
float ProcedureBattle::FramingSize(float worldWidth, float worldHeight, float aspect) {
    // Written as a negated comparison so that a NaN aspect is refused too. A result of 0 tells the
    // caller to keep the camera size.
    if (!(aspect > 0.0f)) return 0.0f;
    // A world 9 wide on a 1080 by 1920 screen (aspect 0.5625) gives 16. With height 12 the result
    // is 16; with height 18 it is 0, since the height is not below 16.
    const float size = worldWidth / aspect;
    return worldHeight < size ? size : 0.0f;
}

void ProcedureBattle::OnInit(ProcedureOwner* procedureOwner) {
    ProcedureSubscriberBase::OnInit(procedureOwner);
    followCamera = ProcedureForms::FindFollowCamera();
}

void ProcedureBattle::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureSubscriberBase::OnEnter(procedureOwner);
    // Looks again if OnInit found no camera.
    if (!followCamera) followCamera = ProcedureForms::FindFollowCamera();
    ProcedureForms::SetLoadingVisible(false);
    // Subscribed before StartInit, so a build success raised while the world sets up is heard as
    // well.
    Subscribe(ShowBuildSuccessEventArg::EventId(),
              GameFrame::EventHandler::Bind(this, &ProcedureBattle::OnBuildSuccess));
    WorldEntity* world = ProcedureMain::FindWorld(ProcedureMain::CurrentWorldID());
    // The tune of this world's look (it goes on when the look stays the same).
    GameSound::PlayMusicForWorld(ProcedureMain::CurrentWorldID());
    if (world) {
        world->StartInit();
        FollowWorld(followCamera, world);
    } else {
        Log::Warning("no world entity of world {0} is shown", ProcedureMain::CurrentWorldID());
    }
    // The world's own record says whether every building is finished.
    Compound::DataWorld* data = Lauch::World();
    // Missing world data counts as unfinished, so the main window opens instead of the next-world
    // one.
    if (data && data->WorldInfo && data->WorldInfo->IsBuildAllEnd()) {
        ShowEndSize(followCamera, world);
        ProcedureForms::Open("Win_NextWorld");
    } else {
        ProcedureForms::Open("Win_MainWindow");
        // The height is a divisor below and must be above zero.
        if (world && world->BindView && followCamera && host::Screen::height() > 0) {
            const float aspect =
                static_cast<float>(host::Screen::width()) / static_cast<float>(host::Screen::height());
            const float size = FramingSize(world->BindView->width, world->BindView->height, aspect);
            if (size > 0.0f) followCamera->SetOrthographicSize(size);
        }
    }
    ProcedureForms::Open("Win_FlashTxtWindow", world, false);
}

void ProcedureBattle::OnBuildSuccess(void*, GameFrame::GameEventArgs& e) {
    auto& success = static_cast<ShowBuildSuccessEventArg&>(e);
    // Build IDs count from 0: with BuildMaxCount 5, only the event for BuildID 4 gets past this
    // line. It then makes the same switch to the end view that OnEnter makes for a finished world.
    if (success.BuildID + 1 != Tuning().BuildMaxCount) return;
    WorldEntity* world = ProcedureMain::FindWorld(ProcedureMain::CurrentWorldID());
    ProcedureForms::Open("Win_NextWorld");
    ProcedureForms::Close("Win_MainWindow");
    ShowEndSize(followCamera, world);
}

void ProcedureBattle::OnLeave(ProcedureOwner* procedureOwner, bool isShutdown) {
    ProcedureSubscriberBase::OnLeave(procedureOwner, isShutdown);
    // At shutdown the forms are left alone. Otherwise both main and next-world windows are closed,
    // since OnBuildSuccess may have swapped one for the other since OnEnter.
    if (isShutdown) return;
    ProcedureForms::Close("Win_MainWindow");
    ProcedureForms::Close("Win_FlashTxtWindow");
    ProcedureForms::Close("Win_NextWorld");
}

// Show next: the camera looks at the next world.
void ProcedureShowNext::OnInit(ProcedureOwner* procedureOwner) {
    ProcedureSubscriberBase::OnInit(procedureOwner);
    followCamera = ProcedureForms::FindFollowCamera();
}

void ProcedureShowNext::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureSubscriberBase::OnEnter(procedureOwner);
    if (!followCamera) followCamera = ProcedureForms::FindFollowCamera();
    // Adding 1 is right here because the next world is unlocked later, in ProcedureTransition.
    FollowWorld(followCamera, ProcedureMain::FindWorld(ProcedureMain::CurrentWorldID() + 1));
    ProcedureForms::Open("Win_NewWorldWindow");
}

void ProcedureShowNext::OnLeave(ProcedureOwner* procedureOwner, bool isShutdown) {
    ProcedureSubscriberBase::OnLeave(procedureOwner, isShutdown);
    if (!isShutdown) ProcedureForms::Close("Win_NewWorldWindow");
}

// Transition: clears the world and moves to the next one behind the fade.
void ProcedureTransition::ClearWorld() {
    // Hides both shown worlds along with everything in them; ProcedureMain shows its pair afresh
    // on its next entry.
    if (GameFrame::EntityComponent* entities = Lauch::Entity())
        for (const char* group :
             {"EffectEntity", "CoinComponent", "WorldEntity", "CharacterEntity", "GetGoldEntity",
              "ShowCharacterEntity", "BrickEntity", "MaterialEntity", "BuildEntity"})
            entities->HideGroupEntity(group);
    ProcedureForms::Close("UIFlyGoldGif");
    ProcedureForms::Close("Win_CoinWindow");
}

// Checks once per frame and ends when ProcedureBattle is the current procedure, which means
// ProcedureMain has finished its refresh. There is no time limit.
host::Routine ProcedureTransition::WaitForBattle() {
    for (;;) {
        GameFrame::ProcedureComponent* procedures = Lauch::Procedure();
        if (procedures && procedures->HasProcedure<ProcedureBattle>() &&
            procedures->CurrentProcedure() == procedures->GetProcedure<ProcedureBattle>())
            co_return;
        co_await host::NextFrame{};
    }
}

// Runs the transition's steps in order: clear, short pause, move on, wait for battle. The data is
// released last because every step is read from it.
host::Routine ProcedureTransition::RunWithoutScreen(TransitionData* data) {
    if (data->action1) data->action1();
    co_await host::WaitForSeconds{0.2f};
    if (data->action2) data->action2();
    if (data->waitIenumerator) co_await data->waitIenumerator();
    GameFrame::ReferencePool::Release(data);
}

void ProcedureTransition::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureSubscriberBase::OnEnter(procedureOwner);
    data = TransitionData::Create(
        &ProcedureTransition::ClearWorld,
        [this] {
            // Unlocking comes before the state change, because ProcedureMain reads the current
            // world ID as soon as it is entered.
            if (Compound::DataWorld* world = Lauch::World()) world->UnlockNextWorld();
            ChangeState<ProcedureMain>(fsm);
        },
        &ProcedureTransition::WaitForBattle);
    if (ProcedureForms::Open("UITransition", data, true)) return;
    // Without the transition screen the world still moves on, only without the fade.
    Log::Warning("the transition screen did not open; moving to the next world without it");
    // The routine becomes the sole holder of the data and releases it at its end, so the member is
    // cleared first and keeps no pointer to a pooled object.
    TransitionData* run = data;
    data = nullptr;
    StartOnProcedures(RunWithoutScreen(run));
}
