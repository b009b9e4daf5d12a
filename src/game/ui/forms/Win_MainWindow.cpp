// Win_MainWindow: the upgrade table, the gauge, the badges and the clicks.
#include "game/ui/forms/Win_MainWindow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/components/EventComponent.h"
#include "framework/components/RegisterComponent.h"
#include "framework/components/input/KeyBindings.h"
#include "framework/components/localization/LocalizationComponent.h"
#include "framework/components/procedure/ProcedureEvents.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/BigNumber.h"
#include "framework/core/StringFormat.h"
#include "game/Lauch.h"
#include "game/data/DataAdvertising.h"
#include "game/data/DataBuff.h"
#include "game/data/DayResetData.h"
#include "game/data/Goods.h"
#include "game/data/GrowUpdata.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldEvents.h"
#include "game/data/compound/WorldInfo.h"
#include "game/ui/ButtonWidgets.h"
#include "game/ui/ConfirmMessage.h"
#include "game/ui/CustomLabel.h"
#include "game/ui/TimeProgressArtView.h"
#include "game/ui/forms/KeyFocus.h"
#include "game/ui/forms/UIFormKeys.h"
#include "game/ui/forms/UIMessage.h"
#include "host/anim/Animator.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/input/Keys.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

using GameFrame::EventHandler;
using IntCallback = GameFrame::BindableProperty<int32_t>::Callback;
using GameFrame::Text::Format;

// Drives the main window's four upgrades, load gauge, buff timers and keys from the current world.
// The table kUpgrades ties each click name to its button, growth data, ad tag and key, and
// RefreshUpgrade, OnClick and BindKeys all work from it. OnOpen takes the world, registers the
// listeners and draws everything once; after that, events redraw the buttons, while OnUpdate polls
// the gauge and the buffs. OnClose drops the keys and the world pointer, and without that pointer
// the upgrade and gauge methods return early.
GAMEFRAME_REGISTER_TYPE(Win_MainWindow, "Win_MainWindow", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(Win_MainWindowBind, "Win_MainWindowBind");

// ---- Main_btn -----------------------------------------------------------------

const host::FieldTable& Main_btn::Fields() {
    static const host::FieldTable table{
        host::Ref("txtCost", &Main_btn::txtCost),   host::Ref("txtAdDesc", &Main_btn::txtAdDesc),
        host::Ref("goADInfo", &Main_btn::goADInfo), host::Ref("txtSubDesc", &Main_btn::txtSubDesc),
        host::Ref("btnMain", &Main_btn::btnMain),   host::Ref("txtDesc", &Main_btn::txtDesc),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(Main_btn, "Main_btn");

namespace {
// A null object and an object without the component both give null, so callers need to test only
// the result.
TextTaskImageComponent* TextOf(host::GameObject* o) {
    return o ? o->GetComponent<TextTaskImageComponent>() : nullptr;
}
}  // namespace

TextTaskImageComponent* Main_btn::Cost() const {
    return TextOf(txtCost);
}
TextTaskImageComponent* Main_btn::AdDesc() const {
    return TextOf(txtAdDesc);
}
TextTaskImageComponent* Main_btn::SubDesc() const {
    return TextOf(txtSubDesc);
}
host::ui::Button* Main_btn::Button() const {
    return btnMain ? btnMain->GetComponent<host::ui::Button>() : nullptr;
}

// The first component found on btnMain decides. Only BtnTakeTextComponent receives the state
// number, which is cast straight to BtnState, so callers must pass one of its values; the other
// two kinds show nothing but the interactable flag.
void Main_btn::SetState(int state, bool interactable) {
    if (!btnMain) return;
    if (auto* take = btnMain->GetComponent<BtnTakeTextComponent>()) {
        take->SetBtnState(static_cast<BtnState>(state));
        take->SetInteractable(interactable);
    } else if (auto* dim = btnMain->GetComponent<BtnTakeInteractableComponent>()) {
        dim->SetInteractable(interactable);
    } else if (host::ui::Button* b = Button()) {
        b->SetInteractable(interactable);
    }
}

// ---- the binding ------------------------------------------------------------------

void Win_MainWindowBind::BindWidgets() {
    btn_Add = Bind<Main_btn>("Bottom/btn_Add");
    btnMerge = Bind<Main_btn>("Bottom/btnMerge");
    btnIncome = Bind<Main_btn>("Bottom/btnIncome");
    btnLayout = Bind<Main_btn>("Bottom/btnLayout");
    lb_capacity = Bind<CustomLabel>("LeftPanel/Gauge/lb_capacity");
    img_progres = Bind<host::ui::Image>("LeftPanel/Gauge/img_progres");
    mProfitTopBuffView = Bind<RQArt::TimeProgressArtView>("Top/Buffs/mProfitTopBuffView");
    mSpeedTopBuffView = Bind<RQArt::TimeProgressArtView>("Top/Buffs/mSpeedTopBuffView");
    mAutoTopBuffView = Bind<RQArt::TimeProgressArtView>("Top/Buffs/mAutoTopBuffView");
    mCapacityTopBuffView = Bind<RQArt::TimeProgressArtView>("Top/Buffs/mCapacityTopBuffView");
    LeftPanel = Bind<host::Animator>("LeftPanel");
}

// ---- the upgrade table ----------------------------------------------------------------

namespace {

// One upgrade button and what belongs to it. The button and growth are pointers to members, not to
// objects, so the constant table holds for whichever binding and world the form has when a row is
// used.
struct UpgradeRow {
    std::string_view clickName;
    std::string_view adKey;
    Main_btn* Win_MainWindowBind::*button;
    GrowUpdataWithGood* Compound::WorldInfo::*growth;
    int key;  // the desktop key that presses it
};

constexpr std::array<UpgradeRow, 4> kUpgrades{{
    {"btnRunner", DataAdvertising::GeneratorCountADKey, &Win_MainWindowBind::btn_Add,
     &Compound::WorldInfo::AddLevelData, host::Key::Num1},
    {"btnMerge", DataAdvertising::CompoundCountADKey, &Win_MainWindowBind::btnMerge,
     &Compound::WorldInfo::CompoundLevelData, host::Key::Num2},
    {"btnIncome", DataAdvertising::AddPointCountADKey, &Win_MainWindowBind::btnIncome,
     &Compound::WorldInfo::IncomeLevelData, host::Key::Num3},
    {"btnLayout", DataAdvertising::SizeUpADKey, &Win_MainWindowBind::btnLayout,
     &Compound::WorldInfo::CapacityData, host::Key::Num4},
}};

// Null means the name is no upgrade, and OnClick relies on that to pass it on to the other
// buttons.
const UpgradeRow* Row(std::string_view clickName) {
    for (const UpgradeRow& r : kUpgrades)
        if (r.clickName == clickName) return &r;
    return nullptr;
}

// The cost text: the short big-number text of the cost rounded up to a whole number.
std::string CostText(double cost) {
    // Only the text is rounded. The check and the payment use the exact cost, so a cost of 99.2
    // reads as 100 yet can be met with 99.5 gold.
    return MathSelf::BigNumber(std::ceil(cost)).ToString();
}

}  // namespace

// Gives null for an unknown name, for a form without a world and for a world that lacks this
// growth data, so callers must test it.
GrowUpdataWithGood* Win_MainWindow::Growth(std::string_view clickName) const {
    const UpgradeRow* r = Row(clickName);
    return r && m_CompoundWorldInfo ? m_CompoundWorldInfo->*(r->growth) : nullptr;
}

// Tells whether the upgrade has anything to do, leaving price and ads aside: room for another
// item, an item to merge, or a capacity level still to gain. Income has no limit here.
// RefreshUpgrade uses it to draw the button and OnClick asks again before acting.
bool Win_MainWindow::IsAvailable(std::string_view clickName) const {
    const Compound::WorldInfo* w = m_CompoundWorldInfo;
    if (!w) return false;
    if (clickName == "btnRunner") return w->GetCurrentItemCount() < w->GetItemMaxCount();
    if (clickName == "btnMerge") return w->GetCompoundItemID() > 0;
    if (clickName == "btnLayout") return w->CapacityData && !w->CapacityData->IsMaxLevel();
    if (clickName == "btnIncome") return true;
    return false;
}

// An ad counts as offered only when one is loaded and the tag's daily counter still allows a use.
bool Win_MainWindow::AdCanShow(std::string_view adKey) const {
    DataAdvertising* ads = Lauch::Advertising();
    if (!ads || !ads->RewardADReady()) return false;
    // The daily count of the button's tag; a tag without a counter has no limit.
    DayResetData* day = DataAdvertising::GetDayResetData(adKey);
    return !day || day->CanUse();
}

// Redraws one button from scratch out of the growth data, the gold and the ad state, keeping
// nothing between calls. Any listener can therefore call it at any time and in any order; if a
// part it needs is missing, the button stays as it was.
void Win_MainWindow::RefreshUpgrade(std::string_view clickName) {
    const UpgradeRow* row = Row(clickName);
    if (!row || !m_Bind || !m_CompoundWorldInfo) return;
    Main_btn* btn = m_Bind->*(row->button);
    GrowUpdataWithGood* growth = Growth(clickName);
    if (!btn || !growth || !m_CompoundWorldInfo->GoldData) return;
    const double cost = growth->GetLevelUpCost(-1).Count;
    const bool enough = m_CompoundWorldInfo->GoldData->CheckEnoughCount(cost);
    const bool ad = AdCanShow(row->adKey);
    const bool income = clickName == "btnIncome";
    const bool available = IsAvailable(clickName);

    // The same text goes to both the cost and the ad label. "Max" stands for every unavailable
    // upgrade, so btnMerge reads "Max" too while there is nothing to merge.
    const std::string text = available || income ? CostText(cost) : std::string("Max");
    if (TextTaskImageComponent* t = btn->Cost()) t->SetMessage(text);
    if (TextTaskImageComponent* t = btn->AdDesc()) t->SetMessage(text);
    if (TextTaskImageComponent* t = btn->SubDesc())
        t->SetMessage(income ? Format("x{0}", growth->GetGrowUpValue()) : std::string());
    // The ad badge shows only when an ad would replace missing gold; a player who can pay sees the
    // plain price.
    if (btn->goADInfo) btn->goADInfo->SetActive(ad && !enough && available);
    const bool interactable = available && (enough || ad);
    // State 2 means unavailable, 0 ready and 1 out of reach. With a cost of 100 and 60 gold, an
    // offered ad gives 0 with the badge on, and no ad gives 1 with the button off. At the item
    // limit btnRunner gets 2 whatever the gold.
    btn->SetState(!available ? 2 : interactable ? 0 : 1, interactable);
}

void Win_MainWindow::RefreshAddItem() {
    RefreshUpgrade("btnRunner");
}
void Win_MainWindow::RefreshCompoundInfo() {
    RefreshUpgrade("btnMerge");
}
void Win_MainWindow::RefreshIncome() {
    RefreshUpgrade("btnIncome");
}
void Win_MainWindow::RefreshCapacityInfo() {
    RefreshUpgrade("btnLayout");
}

// Draws load against capacity. With 15 of 20 the fill is 0.75 and "Full" is false; at 20 of 20 the
// ratio reaches 1 and the Animator's "Full" flag turns on. It goes off again as soon as the load
// drops below the capacity.
void Win_MainWindow::RefreshLoadMaterialInfo() {
    if (!m_Bind || !m_CompoundWorldInfo || !m_CompoundWorldInfo->CapacityData) return;
    const int32_t load = m_CompoundWorldInfo->CurrentLoadMateriaCount.Value();
    const float cap = m_CompoundWorldInfo->CapacityData->GetGrowUpValue();
    if (m_Bind->lb_capacity) m_Bind->lb_capacity->SetText(Format("<rotate=-90>{0}/ {1}", load, cap));
    // A capacity of 0 would divide by zero: the gauge then reads empty and not full.
    const float ratio = cap > 0.0f ? static_cast<float>(load) / cap : 0.0f;
    if (m_Bind->img_progres) m_Bind->img_progres->SetFillAmount(ratio);
    if (m_Bind->LeftPanel) m_Bind->LeftPanel->SetBool("Full", cap > 0.0f && ratio >= 1.0f);
}

// Shows the time left of one buff, or hides its view. The end time is looked up by the enum's name
// and compared with local clock ticks; without buff data it is 0, so the view hides.
void Win_MainWindow::RefreshBuffType(RQArt::TimeProgressArtView* buffView, BuffType buffType) {
    if (!buffView) return;
    DataBuff* buffs = Lauch::Buff();
    const int64_t end = buffs ? buffs->GetEndTime(GameFrame::EnumName(buffType)) : 0;
    const int64_t now = host::Clock::LocalNowTicks();
    const bool running = now < end;
    // The active flag is written only when it changes, as this runs every frame.
    if (buffView->gameObject()->activeSelf() != running) buffView->gameObject()->SetActive(running);
    if (!running) return;
    const double remaining = static_cast<double>(end - now) / static_cast<double>(host::TicksPerSecond);
    // Whole minutes (a long buff reads 120m, not its minutes past the hour) and the seconds past them.
    const auto whole = static_cast<int64_t>(remaining);
    // With 125.5 seconds left, the whole part is 125 and the label reads "2m5s".
    if (host::ui::Text* t = buffView->LeftTimeText()) t->SetText(Format("{0}m{1}s", whole / 60, whole % 60));
    // The fill is measured against a single minute, not the buff's full length: 30 seconds left
    // give 0.5.
    if (host::ui::Image* img = buffView->ProgressImage())
        img->SetFillAmount(static_cast<float>(remaining / 60.0));
}

// ---- life cycle -----------------------------------------------------------------------

void Win_MainWindow::OnOpen(void* userData) {
    UIFormLogicBindBehaviour<Win_MainWindowBind>::OnOpen(userData);
    Compound::DataWorld* world = Lauch::World();
    // May be null, in which case the form still opens, but its upgrades and gauge are not drawn.
    m_CompoundWorldInfo = world ? world->WorldInfo : nullptr;
    if (m_CompoundWorldInfo) {
        Compound::WorldInfo& w = *m_CompoundWorldInfo;
        // Each growth is tested on its own, so a world lacking one still gets listeners for the
        // others. A level change then redraws the buttons that depend on it.
        if (w.CapacityData)
            Register(w.CapacityData->GetValue(), IntCallback::Bind(this, &Win_MainWindow::OnCapacityLevel));
        if (w.AddLevelData)
            Register(w.AddLevelData->GetValue(), IntCallback::Bind(this, &Win_MainWindow::OnAddLevel));
        if (w.CompoundLevelData)
            Register(w.CompoundLevelData->GetValue(),
                     IntCallback::Bind(this, &Win_MainWindow::OnCompoundLevel));
        if (w.IncomeLevelData)
            Register(w.IncomeLevelData->GetValue(), IntCallback::Bind(this, &Win_MainWindow::OnIncomeLevel));
    } else {
        GameFrame::Log::Warning("Win_MainWindow opened without a current world");
    }
    Subscribe(Compound::ShowCreateBallEventArg::EventId(),
              EventHandler::Bind(this, &Win_MainWindow::OnCreateBall));
    Subscribe(Compound::ShowCompoundBallEventArg::EventId(),
              EventHandler::Bind(this, &Win_MainWindow::OnCompoundBall));
    Subscribe(ShowGoodsChangeEventArgs::EventId(), EventHandler::Bind(this, &Win_MainWindow::OnGoodsChange));
    BindKeys();
    // The listeners react to changes, so the state found at opening has to be drawn by hand, after
    // the world pointer is set.
    RefreshAddItem();
    RefreshCompoundInfo();
    RefreshIncome();
    RefreshCapacityInfo();
    // A step of zero time fills the gauge and the buff views at once, without waiting for the next
    // frame.
    OnUpdate(0.0f, 0.0f);
}

// The key handlers capture this form, so they must be removed before it can go away. Clearing the
// world pointer also turns a late refresh or upgrade click into a no-op.
void Win_MainWindow::OnClose() {
    UIFormLogicBindBehaviour<Win_MainWindowBind>::OnClose();
    GameFrame::KeyBindings::RemoveOwner(this);
    m_CompoundWorldInfo = nullptr;
}

// Buff times run down with the clock and the load has no listener here, so both are read anew
// every frame.
void Win_MainWindow::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UIFormLogicBindBehaviour<Win_MainWindowBind>::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_Bind) return;
    RefreshBuffType(m_Bind->mProfitTopBuffView, BuffType::Boost);
    RefreshBuffType(m_Bind->mSpeedTopBuffView, BuffType::Speed);
    RefreshBuffType(m_Bind->mAutoTopBuffView, BuffType::Auto);
    RefreshBuffType(m_Bind->mCapacityTopBuffView, BuffType::Capacity);
    RefreshLoadMaterialInfo();
}

namespace {
// The question Esc asks when nothing is open; yes ends the run the orderly way (saved on the way out).
bool AskToQuit() {
    // False reports that no question could be asked.
    GameFrame::UIComponent* ui = Lauch::UI();
    if (!ui) return false;
    GameFrame::LocalizationComponent* texts = Lauch::Localization();
    std::string question =
        texts ? texts->GetString("quit_confirm") : "Quit MergeDig? Your progress is saved.";
    ui->OpenUIForm<UIConfirmMessage>(ConfirmMessage::Create(std::move(question), [] {
        // The engine is looked up when the player says yes, not when the question opens.
        if (host::Engine* engine = host::Engine::Current()) engine->RequestQuit();
    }));
    return true;
}
}  // namespace

void Win_MainWindow::BindKeys() {
    // Removing this owner's keys first lets the method run again without binding a key twice.
    GameFrame::KeyBindings::RemoveOwner(this);
    // A key presses its button as a click would: nothing while a dialog covers the window or the
    // button is off, and the press counts for the ad pacing like a click.
    for (const UpgradeRow& row : kUpgrades) {
        const std::string_view name = row.clickName;
        GameFrame::KeyBindings::Add(
            row.key, this,
            [this, button = row.button] {
                // The handler holds the member pointer and finds the widget at press time, so a
                // missing binding or button makes the key do nothing. The result of Press is
                // handed back, so a button that refuses the press also reports false.
                if (!m_Bind || UIFormKeys::IsCovered(this)) return false;
                Main_btn* btn = m_Bind->*button;
                host::ui::Button* b = btn ? btn->Button() : nullptr;
                return b && b->Press();
            },
            std::string(name));
    }
    // B and S call OnClick directly with a null button, as their windows need no widget. They go
    // by the same names as a click, so both ways end in the same branch.
    GameFrame::KeyBindings::Add(
        host::Key::B, this,
        [this] {
            if (UIFormKeys::IsCovered(this)) return false;
            OnClick("Balls", nullptr);
            return true;
        },
        "Balls");
    // Esc with no dialog open asks whether to quit: bound before the closing one, so it is offered after it.
    GameFrame::KeyBindings::Add(
        host::Key::Escape, this, [] { return AskToQuit(); }, "Quit");
    GameFrame::KeyBindings::Add(
        host::Key::Escape, this, [] { return UIFormKeys::CloseTopDialog(); }, "Close");
    GameFrame::KeyBindings::Add(
        host::Key::S, this,
        [this] {
            if (UIFormKeys::IsCovered(this)) return false;
            OnClick("btn_Setting", nullptr);
            return true;
        },
        "Settings");
    // Tab and Enter work on the top form's buttons, whichever form that is.
    GameFrame::KeyBindings::Add(
        host::Key::Tab, this, [] { return KeyFocus::Next(); }, "Next button");
    GameFrame::KeyBindings::Add(
        host::Key::Return, this, [] { return KeyFocus::PressFocused(); }, "Press");
}

// ---- clicks -------------------------------------------------------------------------------

void Win_MainWindow::RunUpgrade(std::string_view clickName) {
    // Does the upgrade without taking any payment, so OnClick must have charged the gold before
    // calling it. An unknown name does nothing.
    Compound::WorldInfo* w = m_CompoundWorldInfo;
    if (!w) return;
    if (clickName == "btnRunner")
        w->GeneraItem(1);
    else if (clickName == "btnMerge")
        w->Compound();
    else if (clickName == "btnIncome")
        w->IncomeUp();
    else if (clickName == "btnLayout")
        w->CapacityUp();
}

// Handles clicks by name. An upgrade is paid with gold if there is enough, otherwise with a reward
// ad if one is ready; if neither works the click has no effect. Other names open a window, ask for
// the next procedure or go to the base class.
void Win_MainWindow::OnClick(const std::string& name, host::ui::Button* button) {
    if (const UpgradeRow* row = Row(name)) {
        // Asked again here because the button shows the state of its last refresh, and the world
        // may have changed since.
        if (!m_CompoundWorldInfo || !IsAvailable(name)) return;
        GrowUpdataWithGood* growth = Growth(name);
        if (!growth || !m_CompoundWorldInfo->GoldData) return;
        const double cost = growth->GetLevelUpCost(-1).Count;
        if (m_CompoundWorldInfo->GoldData->CheckEnoughCount(cost)) {
            // The amount charged is the very value just checked, held in a local so that the
            // upgrade cannot alter it. For example, with 150 gold and a cost of 100 the player
            // pays 100 and no ad is asked for.
            m_CompoundWorldInfo->GoldData->CostPrize(cost);
            RunUpgrade(name);
            return;
        }
        DataAdvertising* ads = Lauch::Advertising();
        if (ads && ads->RewardADReady()) {
            // The world that asked is the one that upgrades, even if the form has closed meanwhile.
            Compound::WorldInfo* world = m_CompoundWorldInfo;
            const std::string clickName(row->clickName);
            ads->ShowRewardAD(
                [world, clickName] {
                    // The stored world pointer is only compared until it matches the current
                    // world, and is used after that. If the player has moved to another world, the
                    // upgrade is dropped. The form itself is not captured, so RunUpgrade, which
                    // needs it, cannot be called here.
                    Compound::DataWorld* current = Lauch::World();
                    if (!current || current->WorldInfo != world) return;
                    if (clickName == "btnRunner")
                        world->GeneraItem(1);
                    else if (clickName == "btnMerge")
                        world->Compound();
                    else if (clickName == "btnIncome")
                        world->IncomeUp();
                    else if (clickName == "btnLayout")
                        world->CapacityUp();
                },
                "anyType");
        }
        // Every upgrade click ends here at the latest, so the names below are not tried for it.
        return;
    }
    GameFrame::UIComponent* ui = Lauch::UI();
    if (name == "Balls") {
        if (ui) ui->OpenUIForm("Win_BallsInfoWindow", nullptr, false);
    } else if (name == "btn_Setting") {
        if (ui) ui->OpenUIForm("Win_SettingsWindow", nullptr, false);
    } else if (name == "unlock") {
        // The procedure is found by its registered name; if the type or the event component is
        // missing, nothing is fired.
        const GameFrame::Type* next = GameFrame::Type::Find("ProcedureShowNext");
        GameFrame::EventComponent* events = Lauch::Event();
        if (next && events) events->FireNow(this, GameFrame::ChangeProcedureEventArg::Create(next));
    } else {
        UIFormLogicBindBehaviour<Win_MainWindowBind>::OnClick(name, button);
    }
}

// ---- listeners ---------------------------------------------------------------------------

void Win_MainWindow::OnCapacityLevel(const int32_t&) {
    // The capacity level also prompts a redraw of the add and income buttons, not just its own.
    RefreshCapacityInfo();
    RefreshAddItem();
    RefreshIncome();
}
void Win_MainWindow::OnAddLevel(const int32_t&) {
    RefreshAddItem();
}
void Win_MainWindow::OnCompoundLevel(const int32_t&) {
    RefreshCompoundInfo();
}
void Win_MainWindow::OnIncomeLevel(const int32_t&) {
    RefreshIncome();
}

// A new item can use up the last free place and can make a merge possible, so both buttons are
// redrawn.
void Win_MainWindow::OnCreateBall(void*, GameFrame::GameEventArgs&) {
    RefreshAddItem();
    RefreshCompoundInfo();
    Compound::WorldInfo* w = m_CompoundWorldInfo;
    // The rate window is tied to the exact level: items created in world 1 at level 10 open it,
    // those at level 9 or 11 do not.
    if (w && w->AddLevelData && w->AddLevelData->Level() == 10 && w->WorldID == 1) {
        if (GameFrame::UIComponent* ui = Lauch::UI()) ui->OpenUIForm("Win_RateWindow", nullptr, false);
    }
}

// A merge changes the items held, so btnRunner may have room again and btnMerge may have nothing
// left to merge.
void Win_MainWindow::OnCompoundBall(void*, GameFrame::GameEventArgs&) {
    RefreshAddItem();
    RefreshCompoundInfo();
}

// Whether a cost can be met depends on the gold, so all four buttons are redrawn. The event's
// arguments are not read, so a change of any goods does the same.
void Win_MainWindow::OnGoodsChange(void*, GameFrame::GameEventArgs&) {
    RefreshIncome();
    RefreshAddItem();
    RefreshCompoundInfo();
    RefreshCapacityInfo();
}
