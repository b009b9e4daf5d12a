// UIFlyReward: the offer window of the flying bonus, and its information panel.
//
// Opened with the offer (a FlyGoldDatInfo*) when the player taps the flying
// bonus or an entry of the side list. It shows the offer's title,
// description, icon (or, for a free item, the item's model) and amount. The
// close buttons ("btnClose", "BtnClose") send the offer to the side list
// (CountDown); the advertisement buttons ("btnAD", "btnSubmit") ask for a
// rewarded advertisement and, once it has been watched, pay the offer and
// discard it. Offer states change only through the flying-reward module.
//
// FlyInformation is the same layout's widgets as a stand-alone panel that
// shows an offer's texts. The window keeps the offer only while open and
// hides the model it showed when it closes. Main thread only.
#pragma once

#include "framework/components/ui/UIFormBindBehaviour.h"
#include "game/data/compound/FlyGold.h"

namespace host::ui {
class Image;
class Text;
}  // namespace host::ui
namespace GameFrame {
class EntityLogic;
}

class UIFlyRewardBind : public GameFrame::UIBindView {
public:
    host::ui::Text* title = nullptr;
    host::ui::Text* Desc = nullptr;
    host::GameObject* ModelContainerRotation = nullptr;
    host::ui::Text* txtReward = nullptr;
    host::ui::Image* Icon = nullptr;

protected:
    void BindWidgets() override;
};

class FlyInformation : public GameFrame::UIBindView {
public:
    host::ui::Text* title = nullptr;
    host::ui::Text* Desc = nullptr;
    host::ui::Text* txtReward = nullptr;
    host::GameObject* ModelContainerRotation = nullptr;

    // The offer's title, description and amount (nothing without an offer).
    void Show(const FlyGoldDatInfo* offer);

protected:
    void BindWidgets() override;
};

class UIFlyReward final : public GameFrame::UIFormLogicBindBehaviour<UIFlyRewardBind> {
public:
    FlyGoldDatInfo* flyGoldInfo = nullptr;
    GameFrame::EntityLogic* ItemShow = nullptr;

    void OnOpen(void* userData) override;
    void OnClose() override;
    void OnClick(const std::string& name, host::ui::Button* button) override;

private:
    void Fill();
    void OnWatched(FlyGoldDatInfo* offer);
    static void SetState(FlyGoldDatInfo* data, FlyState state);
};
