// UIFlyGoldGif: the overlay that carries the flying bonus across the screen.
//
// Opened by the main procedure for the whole of play in a world. While open
// it listens for offers that start to fly: it keeps the offer (m_Data), shows
// the icon of its reward kind on the flying object and starts the object's
// flight. A tap on the object opens the offer window (UIFlyReward) and puts
// the offer in Show; a flight that ends untapped, or the overlay's close,
// discards the offer (Init). Offer states change only through the
// flying-reward module (DataFlyGold). Main thread only.
#pragma once

#include "framework/components/ui/UIFormBindBehaviour.h"
#include "game/data/compound/FlyGold.h"

class FlyReward;

class UIFlyGoldGifBind : public GameFrame::UIBindView {
public:
    FlyReward* flyReward = nullptr;
    host::GameObject* Add = nullptr;
    host::GameObject* Boost = nullptr;
    host::GameObject* Speed = nullptr;
    host::GameObject* Coin = nullptr;

protected:
    void BindWidgets() override;
};

class UIFlyGoldGif final : public GameFrame::UIFormLogicBindBehaviour<UIFlyGoldGifBind> {
public:
    FlyGoldDatInfo* m_Data = nullptr;

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose() override;
    void OnClick(const std::string& name, host::ui::Button* button) override;

    // The icon object shown for a reward kind; nullptr for kinds the bonus does not fly.
    host::GameObject* IconFor(RewardType kind) const;

private:
    void OnFlyGoldStateChange(void* sender, GameFrame::GameEventArgs& e);
    void OnFlyFinish();
    void HideFlyReward();
    static void SetState(FlyGoldDatInfo* data, FlyState state);
};
