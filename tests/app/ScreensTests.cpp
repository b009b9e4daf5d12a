// The progression, offline, rating and hint screens on the booted game:
// when the new-floor and new-item screens ask for an interstitial, when the
// next-world preview lets the player in, the ball list, the gold counter,
// the offline offer (the minute, the cap, rounding, payment after a watched
// advertisement, a returning player) and the hint's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/BootSceneFixture.h"
#include "common/LogGuard.h"
#include "framework/components/EventComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/localization/LocalizationComponent.h"
#include "framework/components/procedure/ProcedureEvents.h"
#include "framework/core/BigNumber.h"
#include "game/data/DataAdvertising.h"
#include "game/data/DataOffLine.h"
#include "game/data/compound/BuildInfo.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldInfo.h"
#include "game/ui/ButtonWidgets.h"
#include "game/ui/CustomLabel.h"
#include "game/ui/forms/Win_BallsInfoWindow.h"
#include "game/ui/forms/Win_CoinWindow.h"
#include "game/ui/forms/Win_FlashTxtWindow.h"
#include "game/ui/forms/Win_NewFloorGetMoreWindow.h"
#include "game/ui/forms/Win_NewFloorWindow.h"
#include "game/ui/forms/Win_NewWorldWindow.h"
#include "game/ui/forms/Win_OfflineWindow.h"
#include "game/ui/forms/Win_RateWindow.h"
#include "game/world/UIBallInfoEntity.h"
#include "game/world/WorldEntity.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace {

using testing_support::BootScene;

// Adds shorthands to the boot fixture for driving the windows: reach the current world and its
// gold, step frames, press a button by its path, and count or sit through advertisements. World,
// Gold and UI read the running game, so a test calls BootToBattle before using them.
class Screens : public BootScene {
protected:
    // Fetched anew at each call and not kept, so it follows the game when the current world
    // changes.
    Compound::WorldInfo* World() { return Lauch::World()->WorldInfo; }
    // The wallet holds fractions; the rounding up that the tests look for happens only in the
    // texts.
    double Gold() { return World()->GoldData->Count(); }
    GameFrame::UIComponent* UI() { return Lauch::UI(); }
    // Steps the engine by n frames of dt seconds. At the default rate Frames(30) is half a second,
    // enough here for a window's close animation.
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    // Interstitial requests reach the ad manager, which says why it skips each one
    // (during the first minutes of a first start it always does).
    int InterstitialRequests() {
        // Counts over the whole captured log, so a caller takes the number before and after an
        // action and compares the difference. Only skipped requests leave this message; a request
        // that was really served would not be counted.
        int n = 0;
        for (const auto& r : log->Records())
            if (r.message.find("Skip Inter") != std::string::npos) ++n;
        return n;
    }
    // A null button gives false, so EXPECT_TRUE(Press(ButtonOf(...))) also fails cleanly when the
    // window or the path is missing.
    static bool Press(host::ui::Button* button) { return button && button->Press(); }
    // Returns null for a null form, an unknown path or an object without a Button, and leaves it
    // to the caller to check.
    static host::ui::Button* ButtonOf(GameFrame::UIFormLogic* form, const std::string& path) {
        host::GameObject* o = form ? form->gameObject()->Find(path) : nullptr;
        return o ? o->GetComponent<host::ui::Button>() : nullptr;
    }
    // Steps until a rewarded advertisement of the desktop stand-in has loaded.
    void WaitForRewarded() {
        // A fatal assertion needs a void function and leaves only this helper. The calling test is
        // marked as failed but runs on, so its later checks may fail as well.
        ASSERT_TRUE(StepUntil([] { return Lauch::Advertising()->RewardADReady(); }, 1200))
            << "no rewarded advertisement loaded";
    }
    // Steps through the stand-in's countdown of a shown rewarded advertisement and its payment.
    void WatchAd() { Frames(400, 0.05); }
};

TEST_F(Screens, TheGoldCounterShowsTheGoldRoundedUp) {
    BootToBattle();
    auto* coins = UI()->GetUIForm<Win_CoinWindow>();
    ASSERT_NE(coins, nullptr);
    // AddCount takes a difference, so subtracting the present gold brings the wallet to 1234.2
    // whatever the boot left in it. Rounding to the nearest would show 1234, so this value tells
    // rounding up apart.
    World()->GoldData->AddCount(1234.2 - Gold());
    Frames(1);  // goods changes reach the screens at the next tick
    EXPECT_EQ(coins->m_Bind->TxtCoin->text(), MathSelf::BigNumber(1235).ToString());
    World()->GoldData->AddCount(0.3);  // 1234.5: still 1235
    Frames(1);
    EXPECT_EQ(coins->m_Bind->TxtCoin->text(), MathSelf::BigNumber(1235).ToString());
    EXPECT_EQ(Win_CoinWindow::GoldText(12.3), "13");
}

TEST_F(Screens, TheNewFloorScreenAsksForAnInterstitialFromTheThirdBuildingOn) {
    BootToBattle();
    struct Case {
        int32_t buildID;
        bool asks;
    };
    // Building IDs start at 0, so 1 and 2 are the second and third buildings, on either side of
    // the limit. 9 is the last building.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{9, true}}) {
        SCOPED_TRACE(c.buildID);
        // The window takes its argument as a plain pointer, and c is const, so a local copy
        // provides the address.
        int32_t id = c.buildID;
        auto* form = static_cast<Win_NewFloorWindow*>(UI()->OpenUIForm("Win_NewFloorWindow", &id, false));
        ASSERT_NE(form, nullptr);
        ASSERT_NE(form->buildEntity, nullptr) << "the finished building is shown";
        EXPECT_EQ(form->buildID, c.buildID);
        // Taken after the opening, so that only a request made by the OK button is counted.
        const int before = InterstitialRequests();
        EXPECT_TRUE(Press(ButtonOf(form, "Panel/btnOK")));
        EXPECT_EQ(InterstitialRequests() - before, c.asks ? 1 : 0);
        Frames(30);  // the close animation ends before the form lets go of its model
        // The form is read after it has closed, so this counts on its object outliving the close.
        EXPECT_EQ(form->buildEntity, nullptr) << "closing hides the model";
    }
}

TEST_F(Screens, TheEnterButtonFollowsTheLastBuildingOnlyOnOpenAndOnGoodsChanges) {
    BootToBattle();
    GameFrame::EventComponent* events = Lauch::Event();
    events->FireNow(nullptr, GameFrame::ChangeProcedureEventArg::Create<ProcedureShowNext>());
    auto* form = UI()->GetUIForm<Win_NewWorldWindow>();
    ASSERT_NE(form, nullptr);
    BtnTakeInteractableComponent* enter = form->m_Bind->mBtnEnter;
    ASSERT_NE(enter, nullptr);
    EXPECT_FALSE(enter->interactable()) << "nothing is built yet";

    // Completes indices 0 to 8 directly on the world's data, leaving one building open.
    for (int32_t i = 0; i < 9; ++i) World()->GetBuildInfo(i)->CompleteBuild();
    // The amount does not matter; the change of goods is what makes the window check the buildings
    // again.
    World()->GoldData->AddCount(1);
    Frames(1);
    EXPECT_FALSE(enter->interactable()) << "nine of ten buildings";

    World()->GetBuildInfo(9)->CompleteBuild();
    Frames(1);
    // The button keeps its earlier state on purpose: the window does not watch the buildings, so
    // all ten can be done while it is still disabled.
    EXPECT_FALSE(enter->interactable()) << "finishing the building alone re-checks nothing";
    World()->GoldData->AddCount(1);
    Frames(1);
    EXPECT_TRUE(enter->interactable()) << "a goods change re-checks";

    // Back to play and in again: the open re-checks as well.
    events->FireNow(nullptr, GameFrame::ChangeProcedureEventArg::Create<ProcedureBattle>());
    events->FireNow(nullptr, GameFrame::ChangeProcedureEventArg::Create<ProcedureShowNext>());
    // Looked up again, because the earlier pointer belongs to the window opened before play was
    // resumed.
    form = UI()->GetUIForm<Win_NewWorldWindow>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->m_Bind->mBtnEnter->interactable());
    EXPECT_TRUE(Press(ButtonOf(form, "Panel/btnEnter")));
    EXPECT_TRUE(Is<ProcedureTransition>());
}

TEST_F(Screens, TheNewItemScreenNeverAsksForAnInterstitialForLevelsOneToThree) {
    BootToBattle();
    // Runs past the limit on both sides: levels 1 to 3 must add no request, 4 and 5 one each.
    for (int32_t level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        int32_t id = level;
        auto* form = static_cast<Win_NewFloorGetMoreWindow*>(
            UI()->OpenUIForm("Win_NewFloorGetMoreWindow", &id, false));
        ASSERT_NE(form, nullptr);
        ASSERT_NE(form->ballEntity, nullptr) << "the level's character is shown";
        const int before = InterstitialRequests();
        EXPECT_TRUE(Press(ButtonOf(form, "Panel/btnOK")));
        EXPECT_EQ(InterstitialRequests() - before, level > 3 ? 1 : 0);
        // Lets the close finish before the next round opens the same window again.
        Frames(30);
    }
}

TEST_F(Screens, TheNewItemScreensAdGrantsOneMoreItemOfItsLevel) {
    BootToBattle();
    // The advertisement has to be ready before the window opens, since the checks below expect the
    // button and not the "no ad" label.
    WaitForRewarded();
    int32_t id = 2;
    auto* form =
        static_cast<Win_NewFloorGetMoreWindow*>(UI()->OpenUIForm("Win_NewFloorGetMoreWindow", &id, false));
    ASSERT_NE(form, nullptr);
    host::ui::Button* get = ButtonOf(form, "Panel/btnGet");
    ASSERT_NE(get, nullptr);
    EXPECT_TRUE(get->gameObject()->activeSelf()) << "an advertisement is ready";
    EXPECT_FALSE(form->gameObject()->Find("Panel/lb_NoAd")->activeSelf());
    // Read just before the press, so the comparison covers the grant alone, whatever the world
    // held at the start.
    const int32_t before = World()->GetItemCount(2);
    EXPECT_TRUE(Press(get));
    WatchAd();
    EXPECT_EQ(World()->GetItemCount(2), before + 1);
}

TEST_F(Screens, TheBallListShowsTenEntriesInLevelOrderAndHidesThemAtClose) {
    // Seeded before the boot so that level 3 has a known count of 2.
    store->SetInt("<Root>.World1.Item_3", 2);
    BootToBattle();
    auto* form = static_cast<Win_BallsInfoWindow*>(UI()->OpenUIForm("Win_BallsInfoWindow", nullptr, false));
    ASSERT_NE(form, nullptr);
    std::vector<UIBallInfoEntity*> entries = Lauch::Entity()->GetEntities<UIBallInfoEntity>();
    // Fatal, because the loop and the later entries[2] rely on there being ten entries.
    ASSERT_EQ(entries.size(), 10u);
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(entries[i]->Data, nullptr);
        // Levels start at 1 and the vector at 0. The entities must come back in level order, so
        // entries[2] is level 3.
        EXPECT_EQ(entries[i]->Data->ItemID, static_cast<int32_t>(i) + 1);
        EXPECT_EQ(entries[i]->Data->Count, World()->GetItemCount(static_cast<int32_t>(i) + 1));
        EXPECT_EQ(entries[i]->gameObject()->transform().parent(), &form->m_Bind->Content->transform());
    }
    // The loop compares the list with the world's own count, which would also agree if both had
    // missed the save. The fixed 2 shows that the seeded value arrived.
    EXPECT_EQ(entries[2]->Data->Count, 2);
    form->CloseForm();
    Frames(30);
    EXPECT_TRUE(Lauch::Entity()->GetEntities<UIBallInfoEntity>().empty());
}

// One absence and its expected offer. paidSeconds is the time whose earnings are offered, and it
// is not used when the window stays shut.
struct OfflineOfferCase {
    const char* name;
    double secondsAway;
    bool opens;
    double paidSeconds;
};

class OfflineOffer : public Screens, public ::testing::WithParamInterface<OfflineOfferCase> {};

// The preload's rule and the window's offer: a minute away offers nothing,
// a second more does, and more than the cap pays the cap.
TEST_P(OfflineOffer, OpensAfterAMinuteAndOffersAtMostTheCap) {
    const OfflineOfferCase& c = GetParam();
    SeedOffline(c.secondsAway, true);
    BootToBattle();
    auto* form = UI()->GetUIForm<Win_OfflineWindow>();
    // Compares presence with expectation first. A row that expects no window is then done, and the
    // early return keeps the null form from being used.
    ASSERT_EQ(form != nullptr, c.opens);
    if (!form) return;
    // Taken from the running game, so the expected offer follows the configured income. It must be
    // above 0, or any offer of zero seconds would pass as well.
    const double rate = Lauch::World()->GetProduceSpeedSec();
    ASSERT_GT(rate, 0.0);
    EXPECT_DOUBLE_EQ(form->money, rate * c.paidSeconds);
    EXPECT_EQ(form->m_Bind->rewardCount->text(),
              MathSelf::BigNumber(std::ceil(rate * c.paidSeconds)).ToString());
}

// 60 s lies exactly on the limit and offers nothing. 61 s pays all 61 seconds, not just the one
// beyond the minute, and 7200 s is cut to 300. The names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, OfflineOffer,
                         ::testing::Values(OfflineOfferCase{"Away60s", 60, false, 0},
                                           OfflineOfferCase{"Away61s", 61, true, 61},
                                           OfflineOfferCase{"AwayTwoHours", 7200, true, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

// A returning player: two hours away, the offer is 300 s of earnings shown
// rounded up; the watched advertisement pays it unrounded and closes the window.
TEST_F(Screens, AReturningPlayerIsPaidTheUnroundedOfferAfterTheAdvertisement) {
    SeedOffline(2 * 3600, true);
    BootToBattle();
    auto* form = UI()->GetUIForm<Win_OfflineWindow>();
    ASSERT_NE(form, nullptr);
    host::ui::Button* ad = form->m_Bind->btnAD;
    ASSERT_NE(ad, nullptr);
    WaitForRewarded();
    // One more frame lets the open window notice the loaded advertisement and show its button.
    Frames(1);
    EXPECT_TRUE(ad->gameObject()->activeSelf()) << "the button comes once an advertisement has loaded";

    // 12.3 gold shows 13 and pays 12.3.
    form->money = 12.3;
    // Setting money alone leaves the old text in place, so the offer is drawn again before it is
    // read.
    form->ShowOffer();
    EXPECT_EQ(form->m_Bind->rewardCount->text(), "13");
    const double before = Gold();
    EXPECT_TRUE(Press(ad));
    EXPECT_DOUBLE_EQ(Gold(), before) << "nothing before the advertisement is watched";
    WatchAd();
    // Exact to double rounding, so no other income may reach the wallet during the 20 s that
    // WatchAd steps through.
    EXPECT_DOUBLE_EQ(Gold() - before, 12.3);
    EXPECT_EQ(UI()->GetUIForm<Win_OfflineWindow>(), nullptr) << "the window closed";
}

TEST_F(Screens, ClosingTheOfflineWindowPaysNothing) {
    SeedOffline(2 * 3600, true);
    BootToBattle();
    auto* form = UI()->GetUIForm<Win_OfflineWindow>();
    ASSERT_NE(form, nullptr);
    const double rate = Lauch::World()->GetProduceSpeedSec();
    // Makes sure there was a real offer to lose before the window is closed.
    EXPECT_DOUBLE_EQ(form->money, rate * 300);
    const double before = Gold();
    EXPECT_TRUE(Press(ButtonOf(form, "Panel/btnClose")));
    Frames(60);
    EXPECT_EQ(UI()->GetUIForm<Win_OfflineWindow>(), nullptr);
    // Not compared with 0, because play goes on for the 60 frames, about a second, and may earn
    // something. That stays far below 300 s of income, so a paid offer would still be noticed.
    EXPECT_LT(Gold() - before, rate * 300) << "only what play earned meanwhile";
}

TEST_F(Screens, TheRateWindowRatesOnYesAndClosesEitherWay) {
    BootToBattle();
    // Either button closes the window, so each pass opens it afresh.
    for (const char* button : {"Panel/btnYes", "Panel/btnNo"}) {
        SCOPED_TRACE(button);
        auto* form = static_cast<Win_RateWindow*>(UI()->OpenUIForm("Win_RateWindow", nullptr, false));
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(Press(ButtonOf(form, button)));
        Frames(30);
        EXPECT_EQ(UI()->GetUIForm<Win_RateWindow>(), nullptr);
    }
}

// The hint: "PressTip" with nothing carried and nobody touching, "LossenTip"
// while holding with a full load, hidden in between and in a finished world.
TEST_F(Screens, TheHintFollowsTouchAndLoad) {
    BootToBattle();
    auto* hint = UI()->GetUIForm<Win_FlashTxtWindow>();
    ASSERT_NE(hint, nullptr);
    WorldEntity* world = hint->worldEntity;
    ASSERT_NE(world, nullptr);
    // Read from the world's upgrade data, so the full and half loads below stay right if the
    // configured capacity changes.
    const int32_t capacity = static_cast<int32_t>(World()->CapacityData->GetGrowUpValue());
    // One state of touch and load with the text key it should show. A row without a key expects
    // the hint to be hidden.
    struct Case {
        const char* what;
        bool touch;
        int32_t load;
        const char* key;
    };
    const Case cases[] = {
        {"idle and empty", false, 0, "PressTip"},       {"holding, empty", true, 0, ""},
        {"holding, half full", true, capacity / 2, ""}, {"holding, full", true, capacity, "LossenTip"},
        {"let go with a load", false, capacity, ""},
    };
    GameFrame::LocalizationComponent* texts = Lauch::Localization();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->m_IsTouch = c.touch;
        World()->CurrentLoadMateriaCount.SetValue(c.load);
        // Called by hand with no time passing. Stepping the engine instead could let the input or
        // the world overwrite the touch and load just set.
        hint->OnUpdate(0.0f, 0.0f);
        const bool shown = *c.key != 0;
        EXPECT_EQ(hint->m_Bind->mTxtParent->gameObject()->activeSelf(), shown);
        if (shown) {
            // Compared through the localization table, so the check holds in whichever language is
            // loaded.
            EXPECT_EQ(hint->m_Bind->mTxt->text(), texts->GetString(c.key));
        }
    }
    // Goes back to idle and empty, the state that showed "PressTip" in the first row, so that only
    // the finished world can be what hides the hint.
    world->m_IsTouch = false;
    World()->CurrentLoadMateriaCount.SetValue(0);
    for (int32_t i = 0; i < 10; ++i) World()->GetBuildInfo(i)->CompleteBuild();
    hint->OnUpdate(0.0f, 0.0f);
    EXPECT_FALSE(hint->m_Bind->mTxtParent->gameObject()->activeSelf()) << "a finished world has no hint";
}

}  // namespace
