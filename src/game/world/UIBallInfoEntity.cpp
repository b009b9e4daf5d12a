// UIBallInfoEntity: showing a level's entry and its advertisement offer.
#include "game/world/UIBallInfoEntity.h"

#include <glm/gtc/quaternion.hpp>

#include "framework/components/entity/EntityComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/BigNumber.h"
#include "framework/core/Type.h"
#include "game/Lauch.h"
#include "game/data/DataAdvertising.h"
#include "game/data/DataLinks.h"
#include "game/data/ToastRequest.h"
#include "game/data/compound/ConstClassValue.h"
#include "game/data/compound/DataWorld.h"
#include "game/ui/CustomLabel.h"
#include "game/world/ShowCharacterEntity.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/ui/Button.h"

// Fills one list entry for an item and runs its rewarded advertisement offer. OnShow takes the
// pooled data and chooses the locked or unlocked look; an unlocked entry also gets a nested
// character preview, which OnHide hides again. A click checks lock and capacity before asking for
// the advertisement, whose callback ends in GrantWatchedItem, where the item is added and the
// window closed.
GAMEFRAME_REGISTER_TYPE(UIBallInfoEntity, "UIBallInfoEntity", GameFrame::EntityLogic);
MERGEDIG_REGISTER_COMPONENT(UIBallInfoBind, "UIBallInfoBind");

namespace {
Compound::WorldInfo* CurrentWorld() {
    Compound::DataWorld* worlds = DataLinks::Find<Compound::DataWorld>();
    return worlds ? worlds->WorldInfo : nullptr;
}
}  // namespace

UIBallInfoData* UIBallInfoData::Create(int32_t id, int32_t count) {
    auto* data = GameFrame::ReferencePool::Acquire<UIBallInfoData>();
    data->ItemID = id;
    data->Count = count;
    return data;
}

void UIBallInfoBind::BindWidgets() {
    Lock = BindObject("Lock");
    if (host::GameObject* o = BindObject("UnlockContainer")) UnlockContainer = &o->transform();
    lb_Count = Bind<CustomLabel>("lb_Count");
    lb_Attack = Bind<CustomLabel>("lb_Attack");
    ad = BindObject("ad");
}

void UIBallInfoEntity::OnInit(void* userData) {
    EntiyLogicUIBindBehaviour<UIBallInfoBind>::OnInit(userData);
    btn = gameObject()->GetComponentInChildren<host::ui::Button>(true);
}

// An item is unlocked up to and including the highest compound ID: with a maximum of 5, item 5 is
// open and item 6 locked. Missing data or a missing world counts as locked. A true result also
// means that CurrentWorld() is not null, which OnShow and OnClick rely on when they use the world
// without a check.
bool UIBallInfoEntity::IsUnlocked() const {
    const Compound::WorldInfo* world = CurrentWorld();
    return Data && world && world->MaxCompoundID && world->MaxCompoundID->Value() >= Data->ItemID;
}

void UIBallInfoEntity::OnShow(void* userData) {
    Data = static_cast<UIBallInfoData*>(userData);
    host::Transform* self = CachedTransform();
    glm::vec3 p = self->localPosition();
    // Only the depth is flattened; x and y stay where the entry was placed.
    p.z = 0.0f;
    self->SetLocalPosition(p);
    self->SetLocalScale(glm::vec3(1.0f));
    self->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!BindView || !Data) return;
    const bool unlocked = IsUnlocked();
    if (BindView->Lock) BindView->Lock->SetActive(!unlocked);
    if (BindView->UnlockContainer) BindView->UnlockContainer->gameObject()->SetActive(unlocked);
    if (!unlocked) {
        if (BindView->lb_Count) BindView->lb_Count->SetText("0");
        if (BindView->lb_Attack) BindView->lb_Attack->SetText("?");
        if (BindView->ad) BindView->ad->SetActive(false);
        if (btn) btn->SetInteractable(false);
        return;
    }
    Compound::WorldInfo* world = CurrentWorld();
    if (BindView->lb_Count) BindView->lb_Count->SetText(std::to_string(Data->Count));
    if (BindView->lb_Attack)
        BindView->lb_Attack->SetText(
            MathSelf::BigNumber(world->GetAttackValueByItemID(Data->ItemID)).ToString());
    // The preview is created once per show; OnHide clears the pointer so that the next show can
    // ask for the model of its own item.
    if (!m_BallEntity && BindView->UnlockContainer) {
        Compound::DataWorld* worlds = DataLinks::Find<Compound::DataWorld>();
        const int32_t worldID = worlds && worlds->CurrentWorldID ? worlds->CurrentWorldID->Value() : 0;
        if (GameFrame::EntityComponent* entities = Lauch::Entity()) {
            ShowCharacterData* data = ShowCharacterData::Create(Data->ItemID);
            m_BallEntity = entities->ShowEntityFormConfig<ShowCharacterEntity>(
                Compound::ConstClassValue::GetItemStr(Data->ItemID, worldID), data,
                BindView->UnlockContainer->gameObject());
            // On success the preview owns the data and releases it when it hides. When nothing was
            // shown there is no such owner, so it goes back to the pool here.
            if (!m_BallEntity) GameFrame::ReferencePool::Release(data);
        }
    }
    DataAdvertising* ads = DataLinks::Find<DataAdvertising>();
    // The offer needs a ready advertisement and a false result from CheckItemCanADAdd; a true
    // result hides the badge and disables the button.
    const bool offer = ads && ads->RewardADReady() && !world->CheckItemCanADAdd(Data->ItemID);
    if (BindView->ad) BindView->ad->SetActive(offer);
    if (btn) btn->SetInteractable(offer);
}

void UIBallInfoEntity::OnClick(const std::string& name, host::ui::Button* button) {
    if (!Data || !IsUnlocked()) return;
    Compound::WorldInfo* world = CurrentWorld();
    // Capacity is tested before the advertisement starts: with 10 of 10 items the player gets the
    // toast and no advertisement is shown.
    if (world->GetCurrentItemCount() >= world->GetItemMaxCount()) {
        ToastRequest::ShowToast("ball capacity is max");
        return;
    }
    DataAdvertising* ads = DataLinks::Find<DataAdvertising>();
    if (!ads) return;
    // The ID is copied because the entry may hide, and its Data return to the pool, before the
    // callback runs. The lambda captures only this number and not the entity.
    const int32_t itemID = Data->ItemID;
    ads->ShowRewardAD([itemID] { GrantWatchedItem(itemID); });
}

void UIBallInfoEntity::OnAdFinish() {
    if (Data) GrantWatchedItem(Data->ItemID);
}

// Works from the ID alone, so it does not need the entry to be shown still. The window is closed
// even when there is no current world and nothing could be granted.
void UIBallInfoEntity::GrantWatchedItem(int32_t itemID) {
    if (Compound::WorldInfo* world = CurrentWorld()) {
        world->GeneraItem(itemID);
        world->SetItemWatchAD(itemID);
    }
    if (GameFrame::UIComponent* ui = Lauch::UI()) ui->CloseUIForm(BallsWindowName);
}

void UIBallInfoEntity::OnHide(bool isShutdown, void* userData) {
    EntiyLogicUIBindBehaviour<UIBallInfoBind>::OnHide(isShutdown, userData);
    // A preview that is no longer visible is not hidden a second time; the pointer is dropped in
    // either case.
    if (m_BallEntity && m_BallEntity->Visible())
        if (GameFrame::EntityComponent* entities = Lauch::Entity()) entities->HideEntity(m_BallEntity);
    m_BallEntity = nullptr;
    if (Data) GameFrame::ReferencePool::Release(Data);
    Data = nullptr;
}
