// Lauch: filling the slots.
#include "game/Lauch.h"

#include <nlohmann/json.hpp>

#include "framework/components/BaseComponent.h"
#include "framework/components/DataComponent.h"
#include "framework/components/DataNodeComponent.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/FsmComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/ObjectPoolComponent.h"
#include "framework/components/SettingComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/localization/LocalizationComponent.h"
#include "framework/components/procedure/ProcedureComponent.h"
#include "framework/components/services/SoundComponent.h"
#include "framework/components/touch/TouchScreenComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/Type.h"
#include "host/assets/ComponentRegistry.h"

GAMEFRAME_REGISTER_TYPE(Lauch, "Lauch");

MERGEDIG_REGISTER_COMPONENT(Lauch, "Lauch", [](Lauch& l, host::FieldReader& r) {
    r.ReadObjectRef("LoadingBg", l.LoadingBg);
    r.Read("needCreateUICamera", l.needCreateUICamera);
    r.Read("MaxWorldCount", l.MaxWorldCount);
    r.Read("FlyGoldIntervalTime", l.FlyGoldIntervalTime);
    r.Read("FlyGoldWaitTime", l.FlyGoldWaitTime);
    r.Read("MaxOfflineTime", l.MaxOfflineTime);
    r.Read("NextWorldPosX", l.NextWorldPosX);
    r.Read("ItemMaxLevel", l.ItemMaxLevel);
    r.Read("CompoundCount", l.CompoundCount);
    r.Read("BuildMaxCount", l.BuildMaxCount);
    r.Read("CompoundTime", l.CompoundTime);
    r.Read("DigCharacterSpeed", l.DigCharacterSpeed);
    r.Read("GoBuildSpeed", l.GoBuildSpeed);
    r.Read("ShowFloorZIndex", l.ShowFloorZIndex);
    r.Read("BrickGetMaterialCount", l.BrickGetMaterialCount);
    r.Read("BrickHeight", l.BrickHeight);
    r.Read("BrickWidth", l.BrickWidth);
    r.Read("BrickLength", l.BrickLength);
    r.Read("HoleLine", l.HoleLine);
    r.Read("HoleLie", l.HoleLie);
    r.Read("WorkOnceTime", l.WorkOnceTime);
    r.Read("OutBuildMaterialTime", l.OutBuildMaterialTime);
    r.Read("ApplyGoldBrickZIndex", l.ApplyGoldBrickZIndex);
    r.Read("ApplyGoldValue", l.ApplyGoldValue);
    r.Read("HumanSpawnRadius", l.HumanSpawnRadius);
    if (r.Has("AllBrickZIndex")) {
        r.MarkKnown("AllBrickZIndex");
        const nlohmann::json& a = r.json()["AllBrickZIndex"];
        bool ok = a.is_array() && a.size() == l.AllBrickZIndex.size();
        for (size_t i = 0; ok && i < a.size(); ++i) ok = a[i].is_number_integer();
        if (!ok) {
            r.Fail("AllBrickZIndex", "expected an array of 6 whole numbers");
        } else {
            for (size_t i = 0; i < a.size(); ++i) l.AllBrickZIndex[i] = a[i].get<int32_t>();
        }
    }
});

namespace {
std::function<void()>& InitDataHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void Lauch::SetInitDataHook(std::function<void()> hook) {
    InitDataHook() = std::move(hook);
}

void Lauch::Awake() {
    SetApp(this);
}

void Lauch::Start() {
    InitBuiltinComponents();
    needCreateUICamera = true;
    WorldUICamera = CreateUIWorldCamera();
}

void Lauch::OnDestroy() {
    if (App() != this) return;
    SetApp(nullptr);
    SetBase(nullptr);
    SetEvent(nullptr);
    SetSound(nullptr);
    SetDataNode(nullptr);
    SetFsm(nullptr);
    SetObjectPool(nullptr);
    SetProcedure(nullptr);
    SetDataTable(nullptr);
    SetUI(nullptr);
    SetEntity(nullptr);
    SetSetting(nullptr);
    SetLocalization(nullptr);
    SetTouchScreen(nullptr);
    SetData(nullptr);
    SetCameraAssist(nullptr);
    SetBuff(nullptr);
    SetOffLine(nullptr);
    SetWorld(nullptr);
    SetFlyGold(nullptr);
    SetSystemSet(nullptr);
    SetAdvertising(nullptr);
}

void Lauch::InitBuiltinComponents() {
    using namespace GameFrame;
    SetBase(GameEntry::GetComponent<BaseComponent>());
    SetEvent(GameEntry::GetComponent<EventComponent>());
    SetSound(GameEntry::GetComponent<SoundComponent>());
    SetDataNode(GameEntry::GetComponent<DataNodeComponent>());
    SetFsm(GameEntry::GetComponent<FsmComponent>());
    SetObjectPool(GameEntry::GetComponent<ObjectPoolComponent>());
    SetProcedure(GameEntry::GetComponent<ProcedureComponent>());
    SetDataTable(GameEntry::GetComponent<DataTableComponent>());
    SetUI(GameEntry::GetComponent<UIComponent>());
    SetEntity(GameEntry::GetComponent<EntityComponent>());
    SetSetting(GameEntry::GetComponent<SettingComponent>());
    SetLocalization(GameEntry::GetComponent<LocalizationComponent>());
    SetTouchScreen(GameEntry::GetComponent<TouchScreenComponent>());
    SetData(GameEntry::GetComponent<DataComponent>());
}

void Lauch::InitCustomComponents() {
    needCreateUICamera = true;
}

void Lauch::InitData() {
    InitCameraAssistSlot();
    if (auto& hook = InitDataHook()) hook();
}
