// Win_NewWorldWindow: enter when the world is done, or go back to play.
#include "game/ui/forms/Win_NewWorldWindow.h"

#include "game/Lauch.h"
#include "game/data/Goods.h"
#include "game/data/Tuning.h"
#include "game/data/compound/BuildInfo.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldInfo.h"
#include "game/ui/ButtonWidgets.h"
#include "game/ui/forms/Win_NextWorld.h"
#include "host/assets/ComponentRegistry.h"
#include "host/ui/Text.h"

// The window ties its enter button to the last building of the current world and turns both of its
// buttons into procedure changes through ChangeProcedureNow. RefreshEnter alone sets the enter
// button, at open and on each goods event, and the click handler relies on that state instead of
// testing the building again.
GAMEFRAME_REGISTER_TYPE(Win_NewWorldWindow, "Win_NewWorldWindow", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(Win_NewWorldWindowBind, "Win_NewWorldWindowBind");

void Win_NewWorldWindowBind::BindWidgets() {
    mBtnEnter = Bind<BtnTakeInteractableComponent>("Panel/btnEnter");
    mTextCost = Bind<host::ui::Text>("Panel/mTextCost");
}

bool Win_NewWorldWindow::LastBuildingFinished() {
    Compound::DataWorld* world = Lauch::World();
    if (!world || !world->WorldInfo) return false;
    // The index is one below the count: a BuildMaxCount of 5 would ask for building 4. A missing
    // record counts as not finished.
    const Compound::BuildInfo* last = world->WorldInfo->GetBuildInfo(Tuning().BuildMaxCount - 1);
    return last && last->IsComplete();
}

void Win_NewWorldWindow::OnOpen(void* userData) {
    UIFormLogicBindBehaviour<Win_NewWorldWindowBind>::OnOpen(userData);
    Subscribe(ShowGoodsChangeEventArgs::EventId(),
              GameFrame::EventHandler::Bind(this, &Win_NewWorldWindow::OnGoodsChange));
    // Needed besides the subscription, since otherwise the button would keep its layout state
    // until the first goods event.
    RefreshEnter();
}

void Win_NewWorldWindow::OnGoodsChange(void*, GameFrame::GameEventArgs&) {
    RefreshEnter();
}

void Win_NewWorldWindow::RefreshEnter() {
    if (m_Bind && m_Bind->mBtnEnter) m_Bind->mBtnEnter->SetInteractable(LastBuildingFinished());
}

void Win_NewWorldWindow::OnClick(const std::string& name, host::ui::Button* button) {
    if (name == "btnEnter")
        ChangeProcedureNow("ProcedureTransition");
    else if (name == "btnBack")
        ChangeProcedureNow("ProcedureBattle");
    else
        UIFormLogicBindBehaviour<Win_NewWorldWindowBind>::OnClick(name, button);
}
