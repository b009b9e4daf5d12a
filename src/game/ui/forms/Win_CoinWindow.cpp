// Win_CoinWindow: the counter follows every goods change.
#include "game/ui/forms/Win_CoinWindow.h"

#include <cmath>

#include "framework/core/BigNumber.h"
#include "game/Lauch.h"
#include "game/data/Goods.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldInfo.h"
#include "game/ui/CustomLabel.h"
#include "host/assets/ComponentRegistry.h"
#include "host/ui/Image.h"

// Keeps one gold label in step with the world: OnOpen subscribes to goods changes and draws once,
// and each later event draws again from the current world.
GAMEFRAME_REGISTER_TYPE(Win_CoinWindow, "Win_CoinWindow", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(Win_CoinWindowBind, "Win_CoinWindowBind");

void Win_CoinWindowBind::BindWidgets() {
    TxtCoin = Bind<CustomLabel>("Panel/TxtCoin");
    img_jinbi = Bind<host::ui::Image>("Panel/img_jinbi");
}

std::string Win_CoinWindow::GoldText(double gold) {
    // Rounding up keeps a fraction visible: 0.2 gold reads as 1, and only an amount of exactly 0
    // or below reads as 0 or less.
    return MathSelf::BigNumber(std::ceil(gold)).ToString();
}

void Win_CoinWindow::OnOpen(void* userData) {
    UIFormLogicBindBehaviour<Win_CoinWindowBind>::OnOpen(userData);
    Subscribe(ShowGoodsChangeEventArgs::EventId(),
              GameFrame::EventHandler::Bind(this, &Win_CoinWindow::OnGoodsChange));
    // Events tell only of later changes, so the amount held at opening is drawn here.
    Refresh();
}

void Win_CoinWindow::OnGoodsChange(void*, GameFrame::GameEventArgs&) {
    Refresh();
}

void Win_CoinWindow::Refresh() {
    if (!m_Bind || !m_Bind->TxtCoin) return;
    Compound::DataWorld* world = Lauch::World();
    // With no world or no gold entry the label shows the text of 0.
    const GoodInfo* gold = world && world->WorldInfo ? world->WorldInfo->GoldData : nullptr;
    m_Bind->TxtCoin->SetText(GoldText(gold ? gold->Count() : 0.0));
}
