// Procedures: the game's top-level states, from boot to the next world.
//
// Launch -> Splash -> Preload -> Main -> Battle; from Battle to ShowNext and
// back, or to Transition; Transition -> Main -> Battle. Launch, Splash and
// Preload boot the game (the loading backdrop, the tables, the texts, the
// data modules, the entity groups, the start screens); Main shows the
// current world and the next one and rescans the walkable graph; Battle is
// play; ShowNext looks at the next world; Transition clears the world and
// moves to the next one behind a fade. Screens change the procedure by
// firing ChangeProcedureEventArg with FireNow (ProcedureSubscriberBase).
//
// Forms that other screens' code provides are opened and closed by their
// full type name; while a form's logic or layout is missing, the UI
// component's own warning is logged and the procedure goes on. The boot
// scene lists these types by name on its ProcedureComponent, with
// ProcedureLaunch as the entrance. Owned by the procedure machine. Main
// thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/components/procedure/ProcedureSubscriberBase.h"
#include "host/core/Routine.h"

namespace host {
class FollowCamera;
class GameObject;
}  // namespace host

class WorldEntity;
class TransitionData;

class ProcedureLaunch : public GameFrame::ProcedureSubscriberBase {
public:
    void OnEnter(GameFrame::ProcedureOwner* procedureOwner) override;
    void OnUpdate(GameFrame::ProcedureOwner* procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
};

class ProcedureSplash : public GameFrame::ProcedureSubscriberBase {
public:
    void OnEnter(GameFrame::ProcedureOwner* procedureOwner) override;
    void OnUpdate(GameFrame::ProcedureOwner* procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
};

class ProcedurePreload : public GameFrame::ProcedureSubscriberBase {
public:
    // Seconds the preload waits after the tables, as the table loading asks.
    static constexpr float TableWaitSeconds = 0.1f;
    // More seconds away than this (and an income) open the offline screen.
    static constexpr int64_t OfflineScreenSeconds = 60;

    bool isLoadAll = false;
    bool isHideLoading = true;
    host::FollowCamera* followCamera = nullptr;

    void OnInit(GameFrame::ProcedureOwner* procedureOwner) override;
    void OnEnter(GameFrame::ProcedureOwner* procedureOwner) override;
    void OnUpdate(GameFrame::ProcedureOwner* procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(GameFrame::ProcedureOwner* procedureOwner, bool isShutdown) override;

    // The steps of the preload routine after the wait, in order; public for tests.
    void LoadData();
    // UIEffect, then the offline screen after more than a minute away with an income.
    static void OpenStartScreens();
    // Whether the start screens include the offline screen.
    static bool ShouldOpenOfflineScreen();
    static void AddEntityGroups();
    // The world canvas entity on a new object "worldCanvas".
    static void ShowWorldCanvas();

private:
    host::Routine Preload();
};

class ProcedureMain : public GameFrame::ProcedureSubscriberBase {
public:
    bool isRefreshPath = false;

    // The shown world entity of a world id; nullptr when there is none.
    static WorldEntity* FindWorld(int32_t worldID);
    static int32_t CurrentWorldID();

    void OnEnter(GameFrame::ProcedureOwner* procedureOwner) override;
    void OnUpdate(GameFrame::ProcedureOwner* procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
};

class ProcedureBattle : public GameFrame::ProcedureSubscriberBase {
public:
    host::FollowCamera* followCamera = nullptr;

    // The orthographic size that frames a world of that width and height on a
    // screen of that aspect (width / height): width / aspect when the height
    // falls short of it, else 0 (the camera keeps its size).
    static float FramingSize(float worldWidth, float worldHeight, float aspect);

    void OnInit(GameFrame::ProcedureOwner* procedureOwner) override;
    void OnEnter(GameFrame::ProcedureOwner* procedureOwner) override;
    void OnLeave(GameFrame::ProcedureOwner* procedureOwner, bool isShutdown) override;

private:
    void OnBuildSuccess(void* sender, GameFrame::GameEventArgs& e);
};

class ProcedureShowNext : public GameFrame::ProcedureSubscriberBase {
public:
    host::FollowCamera* followCamera = nullptr;

    void OnInit(GameFrame::ProcedureOwner* procedureOwner) override;
    void OnEnter(GameFrame::ProcedureOwner* procedureOwner) override;
    void OnLeave(GameFrame::ProcedureOwner* procedureOwner, bool isShutdown) override;
};

class ProcedureTransition : public GameFrame::ProcedureSubscriberBase {
public:
    // The parameters handed to the transition screen (which owns them from then on).
    TransitionData* data = nullptr;

    void OnEnter(GameFrame::ProcedureOwner* procedureOwner) override;

    // The first action: every world entity hidden, the world's screens closed.
    static void ClearWorld();

private:
    // Waits, frame by frame, until play has begun again.
    static host::Routine WaitForBattle();
    // The same steps without the screen: action1, 0.2 s, action2, the wait.
    static host::Routine RunWithoutScreen(TransitionData* data);
};

// Kept for path-finding experiments; does nothing beyond the base.
class ProcedureAIPathTest : public GameFrame::ProcedureSubscriberBase {};

namespace ProcedureForms {
// Opens and closes forms by their logic's full type name through the UI
// component; Open yields whether the form is open.
bool Open(std::string_view formName, void* userData = nullptr, bool canRepetitionShow = false);
void Close(std::string_view formName);
// Shows or hides the loading backdrop (Lauch's LoadingBg), when the scene has one.
void SetLoadingVisible(bool visible);
// The scene's follow camera; nullptr when there is none.
host::FollowCamera* FindFollowCamera();
}  // namespace ProcedureForms
