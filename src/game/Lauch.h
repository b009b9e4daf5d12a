// Lauch: the game's entry object: component slots and tuning constants.
//
// All game code reaches the framework's components and the most-used data
// modules through the static slots (Lauch::Event(), Lauch::World(), ...) and
// the game's tuning constants through the one entry object (Lauch::App()).
// When the object starts it fills the component slots from GameEntry; the
// preload calls InitData just before the data modules load, which fills the
// camera-assist slot and runs the data-slot hook (installed by the data
// modules' folder, which the entry object does not include). A slot whose
// component does not exist stays null. The object and the slots hold no
// ownership; the slots are cleared when the entry object is destroyed. Main
// thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "host/core/Component.h"

namespace host {
class Camera;
class FieldTable;
class GameObject;
}  // namespace host

namespace GameFrame {
class BaseComponent;
class EventComponent;
class SoundComponent;
class DataNodeComponent;
class FsmComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class DataTableComponent;
class UIComponent;
class EntityComponent;
class SettingComponent;
class LocalizationComponent;
class TouchScreenComponent;
class DataComponent;
class CameraAssistComponent;
}  // namespace GameFrame

class DataBuff;
class DataOffLine;
class DataFlyGold;
class DataSystem;
class DataAdvertising;
namespace Compound {
class DataWorld;
}

#define LAUCH_SLOT(Type, Name)           \
public:                                  \
    static Type* Name() {                \
        return s_##Name;                 \
    }                                    \
    static void Set##Name(Type* value) { \
        s_##Name = value;                \
    }                                    \
                                         \
private:                                 \
    static inline Type* s_##Name = nullptr;

class Lauch : public host::Behaviour {
    LAUCH_SLOT(Lauch, App)
    LAUCH_SLOT(GameFrame::BaseComponent, Base)
    LAUCH_SLOT(GameFrame::EventComponent, Event)
    LAUCH_SLOT(GameFrame::SoundComponent, Sound)
    LAUCH_SLOT(GameFrame::DataNodeComponent, DataNode)
    LAUCH_SLOT(GameFrame::FsmComponent, Fsm)
    LAUCH_SLOT(GameFrame::ObjectPoolComponent, ObjectPool)
    LAUCH_SLOT(GameFrame::ProcedureComponent, Procedure)
    LAUCH_SLOT(GameFrame::DataTableComponent, DataTable)
    LAUCH_SLOT(GameFrame::UIComponent, UI)
    LAUCH_SLOT(GameFrame::EntityComponent, Entity)
    LAUCH_SLOT(GameFrame::SettingComponent, Setting)
    LAUCH_SLOT(GameFrame::LocalizationComponent, Localization)
    LAUCH_SLOT(GameFrame::TouchScreenComponent, TouchScreen)
    LAUCH_SLOT(GameFrame::DataComponent, Data)
    LAUCH_SLOT(GameFrame::CameraAssistComponent, CameraAssist)
    LAUCH_SLOT(DataBuff, Buff)
    LAUCH_SLOT(DataOffLine, OffLine)
    LAUCH_SLOT(Compound::DataWorld, World)
    LAUCH_SLOT(DataFlyGold, FlyGold)
    LAUCH_SLOT(DataSystem, SystemSet)
    LAUCH_SLOT(DataAdvertising, Advertising)

public:
    static const host::FieldTable& Fields();

    // The project code that prefixes saved advertisement counters.
    static constexpr const char* SaveKey = "Q517";

    // Tuning constants, in declaration order; the scene may set other values.
    host::GameObject* LoadingBg = nullptr;
    bool needCreateUICamera = false;
    host::Camera* WorldUICamera = nullptr;
    int32_t MaxWorldCount = 3;
    int32_t FlyGoldIntervalTime = 60;
    int32_t FlyGoldWaitTime = 15;
    float MaxOfflineTime = 300;
    float NextWorldPosX = 300;
    int32_t ItemMaxLevel = 10;
    int32_t CompoundCount = 3;
    int32_t BuildMaxCount = 10;
    float CompoundTime = 0.5f;
    float DigCharacterSpeed = 3;
    float GoBuildSpeed = 10;
    float ShowFloorZIndex = 3;
    int32_t BrickGetMaterialCount = 3;
    float BrickHeight = 0.4f;
    float BrickWidth = 1.9f;
    float BrickLength = 1.9f;
    int32_t HoleLine = 8;
    int32_t HoleLie = 8;
    float WorkOnceTime = 2;
    float OutBuildMaterialTime = 0.02f;
    int32_t ApplyGoldBrickZIndex = 3;
    float ApplyGoldValue = 0.01f;
    std::array<int32_t, 6> AllBrickZIndex{1, 4, 4, 4, 4, 4};
    float HumanSpawnRadius = 35;

    // Fills the component slots from GameEntry, in slot order.
    static void InitBuiltinComponents();
    void InitCustomComponents();
    // Fills CameraAssist and, through the hook, the Buff and OffLine slots.
    static void InitData();
    // A second camera that draws the "UI" layer (world-space labels) as the
    // main camera sees it, which stops drawing that layer; nullptr without a main camera.
    host::Camera* CreateUIWorldCamera();
    // How InitData reaches the data modules; installed at static initialisation.
    // Returns the hook it replaces, so a test can put it back.
    static std::function<void()> SetInitDataHook(std::function<void()> hook);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void InitCameraAssistSlot();
};

#undef LAUCH_SLOT
