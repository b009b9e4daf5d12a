// BrickEntity: placement, wear, ore and breaking.
#include "game/world/BrickEntity.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "framework/components/entity/EntityComponent.h"
#include "game/Lauch.h"
#include "game/data/DataLinks.h"
#include "game/data/compound/BrickInfo.h"
#include "game/ui/RandomPointComponent.h"
#include "game/world/EffectEntity.h"
#include "game/world/WorldEntityEvents.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/render/MeshRenderer.h"

// Keeps a brick's look in step with its saved hit points. OnShow places it from the data record,
// applies shadow, ore and wear, and then listens on the saved value. From there OnValueChange
// redraws the wear, plays the gold effect on a loss and, at zero, fires the event and hides the
// entity. ResetData gives an entity already shown a new shape through the same two display
// methods. OnHide returns the record to the reference pool, so Data is valid only while shown.
GAMEFRAME_REGISTER_TYPE(BrickEntity, "BrickEntity", GameFrame::EntityLogic);

namespace {
void SetActive(host::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}
host::GameObject* ObjectOf(host::Component* c) {
    return c ? c->gameObject() : nullptr;
}
// Shows the one child of parent with the given index and hides the others (-1 hides all).
void ShowOnlyChild(host::Component* parent, int32_t index) {
    if (!parent) return;
    const auto& children = parent->gameObject()->children();
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<int32_t>(i) == index);
}
}  // namespace

void BrickEntity::OnInit(void* userData) {
    EntiyLogicBindBehaviour<BrickBind>::OnInit(userData);
    // OriginalMaterial stays null when the prefab has no original child or no mesh renderer under
    // it.
    host::GameObject* intact = BindView && BindView->original ? BindView->original->gameObject() : nullptr;
    if (auto* renderer = intact ? intact->GetComponentInChildren<host::MeshRenderer>(true) : nullptr)
        OriginalMaterial = renderer->sharedMaterial();
}

void BrickEntity::OnShow(void* userData) {
    Data = static_cast<BrickData*>(userData);
    if (!Data) return;
    host::Transform* t = CachedTransform();
    t->SetLocalPosition(Data->SpawnPos);
    // Whole quarter turns about y keep the brick's sides along its parent's axes.
    const float turn = 90.0f * static_cast<float>(host::Random::Range(0, 4));
    t->SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
    t->SetLocalScale(Data->Size);
    HoleZIndex = Data->HoleZIndex;
    ApplyLooks();
    ShowProgress();
    if (Compound::BrickInfo* info = Data->BrickInfo) {
        // Set before the listener is registered, so the first change has a real earlier value to
        // be compared with.
        currentHp = info->CurrentHp();
        LeftHp = currentHp;
        Register(*info->LeftHp, [this](const float& value) { OnValueChange(value); });
    }
}

void BrickEntity::ResetData(glm::vec3 pos, glm::vec3 size, int32_t currentHoleZIndex,
                            BrickData::BrickType type, Compound::BrickInfo* brickInfo) {
    if (!Data) return;
    // The record is rewritten first because ApplyLooks and ShowProgress both read the brick from
    // it.
    Data->Set(pos, size, currentHoleZIndex, type, brickInfo);
    host::Transform* t = CachedTransform();
    t->SetLocalPosition(pos);
    t->SetLocalRotation(glm::quat(1, 0, 0, 0));
    t->SetLocalScale(size);
    HoleZIndex = currentHoleZIndex;
    ApplyLooks();
    ShowProgress();
}

void BrickEntity::ApplyLooks() {
    if (!BindView || !Data) return;
    const bool block = Data->Type != BrickData::BrickType::CanDestroy;
    SetActive(BindView->Shadow, block);
    Compound::BrickInfo* info = Data->BrickInfo;
    const bool gold = info && info->IsGoldBrick();
    SetActive(ObjectOf(BindView->ore), gold);
    // An index past the last child leaves the ore object active with no look shown.
    if (gold) ShowOnlyChild(BindView->ore, info->GoldBrickType->Value());
}

void BrickEntity::ShowProgress() {
    if (!BindView) return;
    host::GameObject* intact = BindView->original ? BindView->original->gameObject() : nullptr;
    host::GameObject* cracks = ObjectOf(BindView->cracked);
    Compound::BrickInfo* info = Data ? Data->BrickInfo : nullptr;
    // A brick without full hit points to compare with counts as intact. The stage is worked out in
    // double, so that a brick at exactly a stage boundary (8 of 12 points, 3 stages) shows that stage.
    const double ratio = info && info->AllHp > 0 ? static_cast<double>(info->CurrentHp()) / info->AllHp : 1.0;
    if (ratio >= 1.0) {
        SetActive(intact, true);
        SetActive(cracks, false);
        return;
    }
    SetActive(intact, false);
    SetActive(cracks, true);
    if (!cracks) return;
    const auto stages = static_cast<int32_t>(cracks->childCount());
    if (stages == 0) return;
    // With 3 stages and 5 of 12 points left, 7/12 divided by 1/3 is 1.75, so stage 1 shows. At 0
    // points the result is 3, one past the last index, and no stage shows.
    const auto stage = static_cast<int32_t>(std::floor((1.0 - ratio) / (1.0 / stages)));
    ShowOnlyChild(BindView->cracked, stage);
}

// Reads the answer back from the scene objects, not from a stored number, and gives -1 as well
// when the crack parent is active but none of its children is.
int32_t BrickEntity::ShownCrackStage() const {
    if (!BindView || !BindView->cracked || !BindView->cracked->gameObject()->activeSelf()) return -1;
    const auto& children = BindView->cracked->gameObject()->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->activeSelf()) return static_cast<int32_t>(i);
    return -1;
}

void BrickEntity::OnValueChange(float value) {
    ShowProgress();
    Compound::BrickInfo* info = Data ? Data->BrickInfo : nullptr;
    // currentHp still holds the previous value here, so a fall from 6 to 4 plays the effect while
    // a rise or an unchanged value does not. Updating it any earlier would make the comparison
    // fail every time.
    if (info && info->IsGoldBrick() && value < currentHp && BindView && BindView->GoldEffect)
        BindView->GoldEffect->ShowEffectEntity();
    currentHp = value;
    if (value > 0.0f) return;
    // The event goes out before the hide, because hiding leads to OnHide, which drops Data.
    DataLinks::Fire(this, CheckAllBrickEventArg::Create());
    if (GameFrame::EntityComponent* entities = Lauch::Entity()) entities->HideEntity(this);
}

void BrickEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntiyLogicBindBehaviour<BrickBind>::OnUpdate(elapseSeconds, realElapseSeconds);
    // LeftHp is refreshed once per update, so it can trail currentHp, which changes as soon as the
    // listener runs.
    if (Data && Data->BrickInfo) LeftHp = Data->BrickInfo->CurrentHp();
}

void BrickEntity::OnHide(bool isShutdown, void* userData) {
    EntiyLogicBindBehaviour<BrickBind>::OnHide(isShutdown, userData);
    // Clearing the pointer right after the release keeps a second hide from returning the same
    // record twice.
    if (Data) GameFrame::ReferencePool::Release(Data);
    Data = nullptr;
    worksList.clear();
}
