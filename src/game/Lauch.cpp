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
#include "framework/components/RegisterComponent.h"
#include "framework/components/SettingComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/localization/LocalizationComponent.h"
#include "framework/components/procedure/ProcedureComponent.h"
#include "framework/components/services/SoundComponent.h"
#include "framework/components/touch/TouchScreenComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/Type.h"
#include "host/assets/ComponentRegistry.h"

namespace {
// "AllBrickZIndex": exactly as many whole numbers as the array holds.
bool ReadBrickZIndex(host::FieldReader& r, std::string_view key, std::array<int32_t, 6>& out) {
    // at() throws when the key is missing, so the key must be present when this reader runs.
    const nlohmann::json& a = r.json().at(std::string(key));
    bool ok = a.is_array() && a.size() == out.size();
    // Stops at the first element that is not an integer. [1,4,4,4,4,4] passes, [1,4,4] already
    // failed on size, and a 4.0 is refused because JSON holds it as a floating-point number.
    for (size_t i = 0; ok && i < a.size(); ++i) ok = a[i].is_number_integer();
    if (!ok) {
        r.Fail(key, "expected an array of 6 whole numbers");
        return false;
    }
    // Copying starts only after all elements have passed, so a refused array leaves the previous
    // values in out untouched.
    for (size_t i = 0; i < a.size(); ++i) out[i] = a[i].get<int32_t>();
    return true;
}
}  // namespace

// Ties each scene key to a member through a member pointer; the table is built once, on the first
// call. WorldUICamera is not listed because Start creates it. AllBrickZIndex goes through its own
// reader, which checks the length.
const host::FieldTable& Lauch::Fields() {
    static const host::FieldTable table{
        host::Ref("LoadingBg", &Lauch::LoadingBg),
        host::Field("needCreateUICamera", &Lauch::needCreateUICamera),
        host::Field("MaxWorldCount", &Lauch::MaxWorldCount),
        host::Field("FlyGoldIntervalTime", &Lauch::FlyGoldIntervalTime),
        host::Field("FlyGoldWaitTime", &Lauch::FlyGoldWaitTime),
        host::Field("MaxOfflineTime", &Lauch::MaxOfflineTime),
        host::Field("NextWorldPosX", &Lauch::NextWorldPosX),
        host::Field("ItemMaxLevel", &Lauch::ItemMaxLevel),
        host::Field("CompoundCount", &Lauch::CompoundCount),
        host::Field("BuildMaxCount", &Lauch::BuildMaxCount),
        host::Field("CompoundTime", &Lauch::CompoundTime),
        host::Field("DigCharacterSpeed", &Lauch::DigCharacterSpeed),
        host::Field("GoBuildSpeed", &Lauch::GoBuildSpeed),
        host::Field("ShowFloorZIndex", &Lauch::ShowFloorZIndex),
        host::Field("BrickGetMaterialCount", &Lauch::BrickGetMaterialCount),
        host::Field("BrickHeight", &Lauch::BrickHeight),
        host::Field("BrickWidth", &Lauch::BrickWidth),
        host::Field("BrickLength", &Lauch::BrickLength),
        host::Field("HoleLine", &Lauch::HoleLine),
        host::Field("HoleLie", &Lauch::HoleLie),
        host::Field("WorkOnceTime", &Lauch::WorkOnceTime),
        host::Field("OutBuildMaterialTime", &Lauch::OutBuildMaterialTime),
        host::Field("ApplyGoldBrickZIndex", &Lauch::ApplyGoldBrickZIndex),
        host::Field("ApplyGoldValue", &Lauch::ApplyGoldValue),
        host::Field("HumanSpawnRadius", &Lauch::HumanSpawnRadius),
        host::Field("AllBrickZIndex", &Lauch::AllBrickZIndex).Read(ReadBrickZIndex),
    };
    return table;
}
// The entry object is one per game: Instantiate does not copy it.
template <>
inline constexpr bool GameFrame::kCopiedByInstantiate<Lauch> = false;
// The specialisation above must be declared before any use that would instantiate the general
// template for Lauch, so keep it ahead of this registration.
GAMEFRAME_REGISTER_COMPONENT(Lauch, "Lauch");

namespace {
// A static inside a function is built on first use, so a hook can be installed from another file's
// static initialisation whatever order the files run in.
std::function<void()>& InitDataHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

// Moves the old hook out before storing the new one. The result is empty when none was installed,
// and passing an empty function removes the hook.
std::function<void()> Lauch::SetInitDataHook(std::function<void()> hook) {
    std::function<void()> previous = std::move(InitDataHook());
    InitDataHook() = std::move(hook);
    return previous;
}

// Makes this object the one App() returns. A second Lauch that wakes takes the slot over, which
// OnDestroy allows for.
void Lauch::Awake() {
    SetApp(this);
}

void Lauch::Start() {
    InitBuiltinComponents();
    // Overrides whatever value the scene gave this field.
    needCreateUICamera = true;
    WorldUICamera = CreateUIWorldCamera();
}

void Lauch::OnDestroy() {
    // Only the current App clears the slots. If A wakes, then B, and A is destroyed, App() is B
    // and A leaves the slots in use alone.
    if (App() != this) return;
    // The slots are plain static pointers that outlive the object, so each one is reset here;
    // nothing is deleted. A slot added to the class needs its own line, or it would keep pointing
    // at a component that may be gone.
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

// Overwrites these slots on each call, with null where GameEntry has no such component, so callers
// must check a slot that may be absent. CameraAssist and the six data slots from Buff to
// Advertising are not touched here.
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
    // The camera-assist slot is filled before the hook runs, so the hook can already use it.
    InitCameraAssistSlot();
    // The condition tests whether a function is stored. With no hook installed, the data slots
    // stay as they were.
    if (auto& hook = InitDataHook()) hook();
}
