// UIFlyGoldGif: the flying bonus's overlay.
#include "game/ui/forms/UIFlyGoldGif.h"

#include "framework/components/ui/UIComponent.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "game/ui/FlyReward.h"
#include "game/ui/forms/FlyRewardView.h"
#include "game/ui/forms/UIFlyReward.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"

// Carries one offer at a time from the start of its flight to its outcome. A state event reaches
// OnFlyGoldStateChange, which stores the offer in m_Data, picks an icon and starts the flight; the
// flight then ends in OnClick, in OnFlyFinish or in OnClose. These share m_Data, and each clears
// it before passing the offer's new state to DataFlyGold, so one flight cannot be settled twice.
GAMEFRAME_REGISTER_TYPE(UIFlyGoldGif, "UIFlyGoldGif", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(UIFlyGoldGifBind, "UIFlyGoldGifBind");

void UIFlyGoldGifBind::BindWidgets() {
    flyReward = Bind<FlyReward>("flyReward");
    Add = BindObject("flyReward/Add");
    Boost = BindObject("flyReward/Boost");
    Speed = BindObject("flyReward/Speed");
    Coin = BindObject("flyReward/Coin");
}

void UIFlyGoldGif::OnInit(void* userData) {
    UIFormLogicBindBehaviour::OnInit(userData);
    HideFlyReward();
}

void UIFlyGoldGif::OnOpen(void* userData) {
    UIFormLogicBindBehaviour::OnOpen(userData);
    Subscribe(ShowFlyGoldStateChangeEvent::EventId(),
              GameFrame::EventHandler::Bind(this, &UIFlyGoldGif::OnFlyGoldStateChange));
}

// Several kinds share an icon: CapacityBuff and CompoundAdd both give Add, AutoBuff and BoostBuff
// both give Boost.
host::GameObject* UIFlyGoldGif::IconFor(RewardType kind) const {
    if (!m_Bind) return nullptr;
    switch (kind) {
        case RewardType::CapacityBuff:
        case RewardType::CompoundAdd:
            return m_Bind->Add;
        case RewardType::AutoBuff:
        case RewardType::BoostBuff:
            return m_Bind->Boost;
        case RewardType::SpeedBuff:
            return m_Bind->Speed;
        case RewardType::TimeGold:
            return m_Bind->Coin;
        default:
            return nullptr;
    }
}

void UIFlyGoldGif::OnFlyGoldStateChange(void* sender, GameFrame::GameEventArgs& e) {
    auto& change = static_cast<ShowFlyGoldStateChangeEvent&>(e);
    FlyGoldDatInfo* offer = change.Data;
    // Offers in another state are dropped here, so the Show and Init changes made by this form
    // cannot start a flight.
    if (!offer || offer->State() != FlyState::Flying || !m_Bind || !m_Bind->flyReward) return;
    // One bonus flies at a time; a second one (only the debug tool makes one)
    // takes the object over, and the first is discarded rather than left flying.
    if (m_Data && m_Data != offer) SetState(m_Data, FlyState::Init);
    m_Data = offer;
    const host::GameObject* icon = IconFor(FlyRewardView::KindOf(offer));
    // Exactly the matching icon stays on; when IconFor gives nullptr, all four go off.
    for (host::GameObject* o : {m_Bind->Add, m_Bind->Boost, m_Bind->Speed, m_Bind->Coin})
        if (o) o->SetActive(o == icon);
    m_Bind->flyReward->gameObject()->SetActive(true);
    m_Bind->flyReward->StartFly([this] { OnFlyFinish(); });
}

void UIFlyGoldGif::OnClick(const std::string& name, host::ui::Button* button) {
    // The flight is stopped first and m_Data emptied next, so a later OnFlyFinish finds no offer
    // and cannot put the tapped one back to Init.
    HideFlyReward();
    FlyGoldDatInfo* offer = m_Data;
    m_Data = nullptr;
    if (!offer) return;
    if (GameFrame::UIComponent* ui = Lauch::UI()) ui->OpenUIForm<UIFlyReward>(offer);
    SetState(offer, FlyState::Show);
}

void UIFlyGoldGif::OnFlyFinish() {
    FlyGoldDatInfo* offer = m_Data;
    m_Data = nullptr;
    if (offer) SetState(offer, FlyState::Init);
}

void UIFlyGoldGif::OnClose() {
    UIFormLogicBindBehaviour::OnClose();
    HideFlyReward();
    // Called by hand because the stopped flight may still have left an offer in m_Data; after a
    // tap m_Data is null and this does nothing.
    OnFlyFinish();
}

void UIFlyGoldGif::HideFlyReward() {
    if (!m_Bind || !m_Bind->flyReward) return;
    m_Bind->flyReward->StopAnim();
    m_Bind->flyReward->isRecycle = true;
    m_Bind->flyReward->gameObject()->SetActive(false);
}

void UIFlyGoldGif::SetState(FlyGoldDatInfo* data, FlyState state) {
    if (DataFlyGold* flyGold = Lauch::FlyGold()) flyGold->ChangeFlyGoldInfoState(data, state);
}
