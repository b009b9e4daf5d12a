// Boot procedures: launch, splash and preload.
#include <limits>

#include "app/procedures/Procedures.h"
#include "framework/components/DataComponent.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/localization/LocalizationComponent.h"
#include "framework/components/procedure/ProcedureComponent.h"
#include "framework/components/services/SoundComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/components/utility/RoutineRunner.h"
#include "framework/core/DataManager.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "game/data/DailyData.h"
#include "game/data/DataAdvertising.h"
#include "game/data/DataOffLine.h"
#include "game/data/compound/DataWorld.h"
#include "host/assets/Paths.h"
#include "host/camera/FollowCamera.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"

using GameFrame::Log;
using GameFrame::ProcedureOwner;

// Takes the game from its first tick to the main procedure. Launch and Splash each last until
// their first update, and Preload starts a routine on entry and polls isLoadAll on every update
// until that routine has finished. The routine loads tables first, then texts, then data modules,
// and then sets up entity groups, screens and the world canvas, each step relying on earlier ones.
// The components are reached through Lauch, and a missing one is logged or skipped so that booting
// goes on. The ProcedureForms helpers wrap the UI and scene lookups.
GAMEFRAME_REGISTER_TYPE(ProcedureLaunch, "ProcedureLaunch", GameFrame::ProcedureSubscriberBase);
GAMEFRAME_REGISTER_TYPE(ProcedureSplash, "ProcedureSplash", GameFrame::ProcedureSubscriberBase);
GAMEFRAME_REGISTER_TYPE(ProcedurePreload, "ProcedurePreload", GameFrame::ProcedureSubscriberBase);
GAMEFRAME_REGISTER_TYPE(ProcedureAIPathTest, "ProcedureAIPathTest", GameFrame::ProcedureSubscriberBase);

namespace ProcedureForms {

bool Open(std::string_view formName, void* userData, bool canRepetitionShow) {
    // Without a UI component a form cannot open, which is logged and reported as false; Close
    // passes over the same case silently.
    if (GameFrame::UIComponent* ui = Lauch::UI())
        return ui->OpenUIForm(formName, userData, canRepetitionShow);
    Log::Error("no UI component: form '{0}' is not opened", formName);
    return false;
}

void Close(std::string_view formName) {
    if (GameFrame::UIComponent* ui = Lauch::UI()) ui->CloseUIForm(formName);
}

void SetLoadingVisible(bool visible) {
    Lauch* app = Lauch::App();
    // Both the app object and its backdrop are optional, so a scene without them simply shows
    // none.
    if (app && app->LoadingBg) app->LoadingBg->SetActive(visible);
}

host::FollowCamera* FindFollowCamera() {
    host::Engine* engine = host::Engine::Current();
    return engine ? engine->scene().FindObjectOfType<host::FollowCamera>(true) : nullptr;
}

}  // namespace ProcedureForms

// Launch: says the game starts and hands over to the splash on its first tick.
void ProcedureLaunch::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureSubscriberBase::OnEnter(procedureOwner);
    Log::Info("ProcedureLaunch star");
}

void ProcedureLaunch::OnUpdate(ProcedureOwner* procedureOwner, float, float) {
    ChangeState<ProcedureSplash>(procedureOwner);
}

// Splash: the loading backdrop goes up.
void ProcedureSplash::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureSubscriberBase::OnEnter(procedureOwner);
    // The backdrop goes up one procedure ahead of Preload, so it already covers the screen when
    // the loading starts.
    ProcedureForms::SetLoadingVisible(true);
    Log::Info("ProcedureSplash loading");
}

void ProcedureSplash::OnUpdate(ProcedureOwner* procedureOwner, float, float) {
    ChangeState<ProcedurePreload>(procedureOwner);
}

// Preload.
void ProcedurePreload::OnInit(ProcedureOwner* procedureOwner) {
    ProcedureSubscriberBase::OnInit(procedureOwner);
    // Looked up once, when the procedure is initialised, and not again on entry; it stays null if
    // the scene has no follow camera then.
    followCamera = ProcedureForms::FindFollowCamera();
}

void ProcedurePreload::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureSubscriberBase::OnEnter(procedureOwner);
    Log::Info("ProcedurePreload loading");
    // Reset before the routine starts: a true left from an earlier run would let OnUpdate leave
    // before the new load has finished.
    isLoadAll = false;
    // The procedure component runs the routine when there is one; otherwise the general runner
    // does, so the preload goes ahead either way.
    if (GameFrame::ProcedureComponent* owner = Lauch::Procedure())
        owner->StartRoutine(Preload());
    else
        RoutineRunner::Start(Preload());
    if (GameFrame::SoundComponent* sound = Lauch::Sound()) {
        sound->AddSoundGroup("BGM", true, false, 1.0f, 1);
        sound->AddSoundGroup("EFF", false, false, 1.0f, 10);
    } else {
        Log::Warning("no sound component: the sound groups are not added");
    }
}

host::Routine ProcedurePreload::Preload() {
    if (GameFrame::DataTableComponent* tables = Lauch::DataTable())
        tables->LoadAllDataTables(host::Paths::Asset("Config"));
    else
        Log::Error("no data table component: the configuration tables are not loaded");
    // Suspends only this routine; OnUpdate goes on being called meanwhile and finds isLoadAll
    // still false.
    co_await host::WaitForSeconds{TableWaitSeconds};
    if (GameFrame::LocalizationComponent* localization = Lauch::Localization()) localization->LoadData();
    if (GameFrame::DataComponent* data = Lauch::Data()) {
        // These two modules are published through Lauch before LoadData, ahead of InitData and the
        // loading of all the data.
        Lauch::SetSystemSet(data->GetData<DataSystem>());
        Lauch::SetAdvertising(data->GetData<DataAdvertising>());
    }
    LoadData();
    // Set last, since the next update then moves on to ProcedureMain. It is reached even when a
    // component was missing, so such a boot continues with what it has.
    isLoadAll = true;
}

void ProcedurePreload::LoadData() {
    // From here on OnLeave no longer takes the backdrop down, so it is still up when ProcedureMain
    // begins.
    isHideLoading = false;
    Lauch::InitData();
    if (GameFrame::DataComponent* data = Lauch::Data())
        data->LoadAllData();
    else
        Log::Error("no data component: the data modules are not loaded");
    // The order matters: the data is loaded by now because the start screens read the offline time
    // and the income, and the groups exist before ShowWorldCanvas adds an entity.
    AddEntityGroups();
    OpenStartScreens();
    ShowWorldCanvas();
}

void ProcedurePreload::AddEntityGroups() {
    GameFrame::EntityComponent* entities = Lauch::Entity();
    if (!entities) {
        Log::Error("no entity component: the entity groups are not added");
        return;
    }
    // The largest values stand for no practical limit on time or count.
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr int32_t kAll = std::numeric_limits<int32_t>::max();
    struct Group {
        const char* name;
        float autoReleaseInterval;
        int32_t capacity;
        float expireTime;
    };
    // Each row gives name, release interval, capacity and expiry in the order of Group.
    // MaterialEntity, for example, has an interval of 20, a capacity of 700 and an expiry of 1800,
    // while WorldCanvas is unlimited in all three.
    static constexpr Group kGroups[] = {
        {"WorldCanvas", kMax, kAll, kMax},
        {"EffectEntity", kMax, kAll, kMax},
        {"WaitMainFlyComponentChild", kMax, kAll, kMax},
        {"CoinComponent", kMax, kAll, kMax},
        {"WorldEntity", 1, kAll, 1},
        {"CharacterEntity", kMax, kAll, kMax},
        {"HumanEntity", kMax, kAll, kMax},
        {"GetGoldEntity", 10, 50, 600},
        {"ShowCharacterEntity", kMax, 3, kMax},
        {"UIBallInfoEntity", kMax, kAll, kMax},
        {"BrickEntity", 10, 100, 600},
        {"MaterialEntity", 20, 700, 1800},
        {"BuildEntity", 10, kAll, kMax},
    };
    for (const Group& g : kGroups)
        entities->AddEntityGroup(g.name, g.autoReleaseInterval, g.capacity, g.expireTime);
}

bool ProcedurePreload::ShouldOpenOfflineScreen() {
    DataOffLine* offline = Lauch::OffLine();
    Compound::DataWorld* world = Lauch::World();
    if (!offline || !world) return false;
    // Both comparisons are strict: exactly 60 seconds away does not count, 61 seconds with an
    // income of 2 per second does, and 61 seconds with no income does not.
    return offline->OfflineSec > OfflineScreenSeconds && world->GetProduceSpeedSec() > 0.0;
}

void ProcedurePreload::OpenStartScreens() {
    // UIEffect is opened with repeated showing allowed; the offline screen keeps the default,
    // which does not allow it.
    ProcedureForms::Open("UIEffect", nullptr, true);
    if (ShouldOpenOfflineScreen()) ProcedureForms::Open("Win_OfflineWindow");
}

void ProcedurePreload::ShowWorldCanvas() {
    GameFrame::EntityComponent* entities = Lauch::Entity();
    host::Engine* engine = host::Engine::Current();
    if (!entities || !engine) return;
    // The logic type is found by its registered name, and before the object is created, so an
    // unregistered type leaves no empty "worldCanvas" behind in the scene.
    const GameFrame::Type* logic = GameFrame::Type::Find("WorldCanvas");
    if (!logic) {
        Log::Warning("entity logic type 'WorldCanvas' is not registered; the world canvas is not shown");
        return;
    }
    host::GameObject* canvas = engine->scene().CreateGameObject("worldCanvas");
    entities->AddEntityAndShow("worldCanvas", logic, canvas);
}

void ProcedurePreload::OnUpdate(ProcedureOwner* procedureOwner, float, float) {
    // The change of state is made here, on a procedure update, and not inside the routine, which
    // only raises the flag.
    if (isLoadAll) ChangeState<ProcedureMain>(procedureOwner);
}

void ProcedurePreload::OnLeave(ProcedureOwner* procedureOwner, bool isShutdown) {
    ProcedureSubscriberBase::OnLeave(procedureOwner, isShutdown);
    // True only if LoadData has not run yet, as when the procedure is left early; the backdrop is
    // then removed here.
    if (isHideLoading) ProcedureForms::SetLoadingVisible(false);
    Log::Info("load end");
}
