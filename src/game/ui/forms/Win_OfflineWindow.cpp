// Win_OfflineWindow: the offer, the ad and the payment.
#include "game/ui/forms/Win_OfflineWindow.h"

#include "framework/components/EventComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "game/Lauch.h"
#include "game/data/DataAdvertising.h"
#include "game/data/DataOffLine.h"
#include "game/data/Goods.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldInfo.h"
#include "game/ui/CustomLabel.h"
#include "game/ui/ShowFlyGoodEffectEventArg.h"
#include "game/ui/forms/Win_CoinWindow.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"

// The offer is worked out once at open into money, shown on the label and later paid from a copy,
// so the shown and the paid sums come from the same value. The ad button follows readiness at open
// and after that the load event. A click on it only asks for the advertisement; the payment, the
// coin flight and the closing all happen in Pay, which the advertisement's callback runs.
GAMEFRAME_REGISTER_TYPE(Win_OfflineWindow, "Win_OfflineWindow", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(Win_OfflineWindowBind, "Win_OfflineWindowBind");

void Win_OfflineWindowBind::BindWidgets() {
    rewardCount = Bind<CustomLabel>("Panel/Reward/rewardCount");
    // startNode stays null when the layout has no such object; FlyGold then skips the coin flight.
    if (host::GameObject* node = BindObject("Panel/Reward/startNode")) startNode = &node->transform();
    btnAD = Bind<host::ui::Button>("Panel/btnAD");
}

double Win_OfflineWindow::OfflineMoney() {
    DataOffLine* offline = Lauch::OffLine();
    Compound::DataWorld* world = Lauch::World();
    if (!offline || !world) return 0.0;
    return offline->GetOfflineEarnings(world->GetProduceSpeedSec());
}

void Win_OfflineWindow::OnOpen(void* userData) {
    UIFormLogicBindBehaviour<Win_OfflineWindowBind>::OnOpen(userData);
    money = OfflineMoney();
    ShowOffer();
    DataAdvertising* ads = Lauch::Advertising();
    // Hidden, not just disabled, until OnRewardLoaded turns it on.
    if (m_Bind && m_Bind->btnAD) m_Bind->btnAD->gameObject()->SetActive(ads && ads->RewardADReady());
    Subscribe(ShowAdvertisingLoadSuccessArg::EventId(),
              GameFrame::EventHandler::Bind(this, &Win_OfflineWindow::OnRewardLoaded));
}

void Win_OfflineWindow::ShowOffer() {
    if (m_Bind && m_Bind->rewardCount) m_Bind->rewardCount->SetText(Win_CoinWindow::GoldText(money));
}

void Win_OfflineWindow::OnRewardLoaded(void*, GameFrame::GameEventArgs&) {
    if (m_Bind && m_Bind->btnAD) m_Bind->btnAD->gameObject()->SetActive(true);
}

void Win_OfflineWindow::OnClick(const std::string& name, host::ui::Button* button) {
    if (name != "btnAD") {
        UIFormLogicBindBehaviour<Win_OfflineWindowBind>::OnClick(name, button);
        return;
    }
    DataAdvertising* ads = Lauch::Advertising();
    if (!ads) return;
    // The sum is fixed at the click, so a later open that works out money anew does not change
    // what this advertisement pays.
    const double amount = money;
    ads->ShowRewardAD([this, amount] { Pay(amount); }, false);
}

void Win_OfflineWindow::Pay(double amount) {
    // The view was watched: the gold is the player's even if the window went meanwhile.
    Compound::DataWorld* world = Lauch::World();
    if (world && world->WorldInfo && world->WorldInfo->GoldData) world->WorldInfo->GoldData->AddCount(amount);
    // From here on the form itself is needed. A window that is gone stops here, after the gold was
    // added.
    if (!Available()) return;
    // Runs before the closing because it reads the start node's position from this window.
    FlyGold();
    CloseForm();
}

void Win_OfflineWindow::FlyGold() {
    host::Camera* camera = GameFrame::UIComponent::UICamera();
    GameFrame::UIComponent* ui = Lauch::UI();
    GameFrame::EventComponent* events = Lauch::Event();
    // The flight is only decoration: with a part missing, or the coin window not open, it is left
    // out and the payment stands.
    if (!camera || !ui || !events || !m_Bind || !m_Bind->startNode) return;
    Win_CoinWindow* coins = ui->GetUIForm<Win_CoinWindow>();
    if (!coins || !coins->m_Bind || !coins->m_Bind->img_jinbi) return;
    // Both ends go through the same UI camera, so start and end are points in the same screen
    // space; the depth is dropped when the event is made.
    const glm::vec3 start = camera->WorldToScreenPoint(m_Bind->startNode->position());
    const glm::vec3 end =
        camera->WorldToScreenPoint(coins->m_Bind->img_jinbi->gameObject()->transform().position());
    events->Fire(this, ShowFlyGoodEffectEventArg::Create(GoodType::Gold, glm::vec2(start), glm::vec2(end)));
}
