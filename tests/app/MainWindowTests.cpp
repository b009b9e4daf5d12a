// The main window on the shipped boot scene, in-process: the upgrade buttons'
// cost, badge and pressable state against gold and advertisements, "Max" at the
// item limit, the buff badges, the load gauge, the rating-screen rule and the
// desktop keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/BootSceneFixture.h"
#include "app/HostServices.h"
#include "app/procedures/Procedures.h"
#include "common/LogGuard.h"
#include "common/ScratchDir.h"
#include "framework/components/input/KeyBindings.h"
#include "framework/components/procedure/ProcedureComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/components/ui/UIForm.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ReferencePool.h"
#include "game/Lauch.h"
#include "game/data/DataAdvertising.h"
#include "game/data/DataBuff.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldInfo.h"
#include "game/ui/ButtonWidgets.h"
#include "game/ui/CustomLabel.h"
#include "game/ui/TimeProgressArtView.h"
#include "game/ui/forms/Win_MainWindow.h"
#include "host/anim/Animator.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/input/Keys.h"
#include "host/store/Preferences.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace {

// The boot scene's fixture with a clock that moves only when a test says so, and ads on or off.
class MainWindowTest : public testing_support::BootScene {
protected:
    // The test keeps a share of the clock it hands to host::Clock, so that it can move the time
    // the game sees.
    void SetUp() override {
        BootScene::SetUp();
        clock = std::make_shared<host::FakeClock>();
        host::Clock::Set(clock);
    }
    // The base goes first, so the engine and the scene are taken down while the fake clock is
    // still in place.
    void TearDown() override {
        BootScene::TearDown();
        host::Clock::Set(nullptr);
        unsetenv("MERGEDIG_AD_FILL_RATE");
    }

    // Boots the game to play with the main window open; with ads, until a rewarded ad is ready.
    void Boot(bool ads) {
        // Set before the host services are installed and the scene is loaded, so the rate is there
        // whenever it is read.
        setenv("MERGEDIG_AD_FILL_RATE", ads ? "1" : "0", 1);
        engine = std::make_unique<host::Engine>();
        host::Input::Reset();
        engine->AddPhaseHook(host::FramePhase::Input, [] { host::Input::BeginFrame(); });
        InstallHostServices(*engine, true);
        host::AssetLoader loader(host::Paths::AssetRoot());
        host::SceneLoad scene = loader.LoadScene("Scenes/Main.json", engine->scene());
        ASSERT_TRUE(scene.ok()) << (scene.errors.empty() ? "" : scene.errors.front());
        ASSERT_TRUE(StepUntil([this] { return Window() != nullptr; })) << "the main window never opened";
        if (ads) {
            // The 1200 frames are 20 seconds of game time; the wait ends as soon as an
            // advertisement is ready.
            ASSERT_TRUE(StepUntil([] { return Lauch::Advertising()->RewardADReady(); }, 1200))
                << "no rewarded advertisement loaded";
        }
        // One more frame, so that the window has had a full step with the state just reached.
        Step();
    }
    // Hides the base version: it waits up to 900 frames, which is 15 seconds of game time. The
    // condition is tested before each step and again at the end, so one that comes true on the
    // last frame still counts, and it must bear being called repeatedly.
    template <class Pred>
    bool StepUntil(Pred pred, int maxFrames = 900) {
        for (int i = 0; i < maxFrames && !pred(); ++i) Step();
        return pred();
    }
    // Moves game time by a sixtieth of a second and leaves the fake clock where it is.
    void Step() { engine->Step(1.0 / 60.0); }

    // Gives null while there is no UI component, no open form or no logic of this type, so it can
    // be polled from the first frame of the boot.
    Win_MainWindow* Window() {
        GameFrame::UIComponent* ui = Lauch::UI();
        GameFrame::UIForm* form = ui ? ui->GetUIForm("Win_MainWindow") : nullptr;
        return form ? dynamic_cast<Win_MainWindow*>(form->Logic()) : nullptr;
    }
    // This and Spawn follow pointers without a test for null, so they are for use after Boot has
    // succeeded.
    Compound::WorldInfo& World() { return *Lauch::World()->WorldInfo; }
    Main_btn& Spawn() { return *Window()->m_Bind->btn_Add; }
    void SetGold(double gold) {
        World().GoldData->SetCount(gold);
        Step();  // the goods event reaches the window on the next tick
    }
    static std::string CostText(Main_btn& b) { return b.Cost()->Label()->text(); }

    std::shared_ptr<host::FakeClock> clock;
};

TEST_F(MainWindowTest, WithoutAnAdvertisementAButtonIsPressableExactlyWhenTheGoldCoversItsCost) {
    Boot(false);
    struct Case {
        double gold;
        bool interactable;
    };
    // The first spawn costs 20, so 19 and 20 are the two sides of the limit: gold equal to the
    // cost is enough.
    for (const Case& c : {Case{0, false}, Case{19, false}, Case{20, true}, Case{500, true}}) {
        SCOPED_TRACE(c.gold);
        SetGold(c.gold);
        EXPECT_EQ(CostText(Spawn()), "20");
        EXPECT_EQ(Spawn().Button()->interactable(), c.interactable);
        EXPECT_FALSE(Spawn().goADInfo->activeSelf());
    }
    // The income button always offers its next level, with the current multiplier under it.
    Main_btn& income = *Window()->m_Bind->btnIncome;
    EXPECT_EQ(income.SubDesc()->Label()->text(), "x1");
}

TEST_F(MainWindowTest, WithAnAdvertisementReadyTheBadgeShowsOnlyWhileTheGoldIsShort) {
    Boot(true);
    SetGold(0);
    EXPECT_TRUE(Spawn().goADInfo->activeSelf());
    // With no gold the button can still be pressed, because the advertisement stands in for the
    // price.
    EXPECT_TRUE(Spawn().Button()->interactable());
    EXPECT_EQ(Spawn().AdDesc()->Label()->text(), "20");
    SetGold(1000);
    EXPECT_FALSE(Spawn().goADInfo->activeSelf());
    EXPECT_TRUE(Spawn().Button()->interactable());
    // Merging needs three equal items: unavailable, "Max", no badge even with an ad ready.
    Main_btn& merge = *Window()->m_Bind->btnMerge;
    // With no gold the spawn button showed its badge, so a missing badge here comes from the merge
    // being unavailable.
    SetGold(0);
    EXPECT_EQ(CostText(merge), "Max");
    EXPECT_FALSE(merge.goADInfo->activeSelf());
    EXPECT_FALSE(merge.Button()->interactable());
}

TEST_F(MainWindowTest, AtTheItemLimitSpawnReadsMaxAndAClickDoesNothing) {
    // Stored before Boot, so that the world starts with ten items.
    store->SetInt("<Root>.World1.Item_1", 10);
    Boot(false);
    // Far more than the price, so only the item limit can turn the button off.
    SetGold(1000);
    EXPECT_EQ(CostText(Spawn()), "Max");
    EXPECT_FALSE(Spawn().Button()->interactable());
    // Calling OnClick directly goes past the button's disabled state, so the limit has to hold in
    // the click handling too.
    Window()->OnClick("btnRunner", Spawn().Button());
    Step();
    EXPECT_EQ(World().GetItemCount(1), 10);
    EXPECT_DOUBLE_EQ(World().GoldData->Count(), 1000);
}

TEST_F(MainWindowTest, AClickPaysAndUpgradesAtOnceAndTheButtonsFollow) {
    Boot(false);
    SetGold(100);
    Window()->OnClick("btnRunner", Spawn().Button());
    // Level, items and gold are checked with no frame in between, since the click changes them at
    // once; the label is read only after a step.
    EXPECT_EQ(World().AddLevelData->Level(), 1);
    EXPECT_EQ(World().GetItemCount(1), 2);
    EXPECT_DOUBLE_EQ(World().GoldData->Count(), 80);
    Step();
    EXPECT_EQ(CostText(Spawn()), "40");  // the next price
}

TEST_F(MainWindowTest, BuffBadgesShowTheTimeLeftAndFillByTheMinute) {
    Boot(false);
    RQArt::TimeProgressArtView* boost = Window()->m_Bind->mProfitTopBuffView;
    RQArt::TimeProgressArtView* speed = Window()->m_Bind->mSpeedTopBuffView;
    EXPECT_FALSE(boost->gameObject()->activeSelf());
    Lauch::Buff()->AddBuffTime("Boost", 90);
    struct Case {
        double elapsed;
        const char* text;
        float fill;
    };
    // The elapsed times add up: 0, 60 and 75 seconds in all leave 90, 30 and 15 of the 90 seconds.
    // The fill is the time left over one minute, held at full: 30/60 gives 0.5 and 15/60 gives
    // 0.25.
    for (const Case& c : {Case{0, "1m30s", 1.0f}, Case{60, "0m30s", 0.5f}, Case{15, "0m15s", 0.25f}}) {
        SCOPED_TRACE(c.text);
        clock->AdvanceSeconds(c.elapsed);
        // Moving the clock alone does not redraw the badge; the window needs a frame to take up
        // the new time.
        Step();
        EXPECT_TRUE(boost->gameObject()->activeSelf());
        EXPECT_EQ(boost->LeftTimeText()->text(), c.text);
        EXPECT_NEAR(boost->ProgressImage()->fillAmount(), c.fill, 1e-4f);
        EXPECT_FALSE(speed->gameObject()->activeSelf());
    }
    // These 15 seconds use up the last of the 90, and the badge goes away at zero.
    clock->AdvanceSeconds(15);
    Step();
    EXPECT_FALSE(boost->gameObject()->activeSelf());
    // A long buff counts whole minutes.
    Lauch::Buff()->AddBuffTime("Auto", 7325);
    Step();
    // 7325 seconds are 122 minutes and 5 seconds; the minutes are not turned into hours.
    EXPECT_EQ(Window()->m_Bind->mAutoTopBuffView->LeftTimeText()->text(), "122m5s");
}

TEST_F(MainWindowTest, TheLoadGaugeShowsLoadOverCapacityAndTellsThePanelWhenFull) {
    Boot(false);
    Win_MainWindowBind& bind = *Window()->m_Bind;
    EXPECT_EQ(bind.lb_capacity->text(), "<rotate=-90>0/ 50");
    EXPECT_FLOAT_EQ(bind.img_progres->fillAmount(), 0.0f);
    EXPECT_FALSE(bind.LeftPanel->GetBool("Full"));
    // Half of the capacity of 50, hence a fill of 0.5 below.
    World().CurrentLoadMateriaCount.SetValue(25);
    Step();
    EXPECT_EQ(bind.lb_capacity->text(), "<rotate=-90>25/ 50");
    EXPECT_FLOAT_EQ(bind.img_progres->fillAmount(), 0.5f);
    World().CurrentLoadMateriaCount.SetValue(50);
    Step();
    EXPECT_TRUE(bind.LeftPanel->GetBool("Full"));
}

TEST_F(MainWindowTest, TheRatingScreenOpensOnASpawnThatReachesSpawnLevelTenInWorldOne) {
    Boot(false);
    // Enough gold for both clicks, so neither fails over its price.
    SetGold(100000);
    // The click raises the level from 4 to 5, an ordinary spawn that must not bring up the rating
    // screen.
    World().AddLevelData->CurrentLevel->SetValue(4);
    Window()->OnClick("btnRunner", Spawn().Button());
    Step();
    EXPECT_FALSE(Opened("Win_RateWindow"));
    // One below the level that counts: the click itself has to make the step from 9 to 10.
    World().AddLevelData->CurrentLevel->SetValue(9);
    Window()->OnClick("btnRunner", Spawn().Button());
    Step();
    EXPECT_EQ(World().AddLevelData->Level(), 10);
    EXPECT_TRUE(Opened("Win_RateWindow"));
}

TEST_F(MainWindowTest, KeysPressTheUpgradesOpenTheBallListAndGoWithTheWindow) {
    Boot(false);
    SetGold(100);
    // Press tells whether the key did anything. Here it buys one spawn for 20, as a click would.
    EXPECT_TRUE(GameFrame::KeyBindings::Press(host::Key::Num1));
    EXPECT_EQ(World().GetItemCount(1), 2);
    EXPECT_DOUBLE_EQ(World().GoldData->Count(), 80);
    Step();
    SetGold(0);
    EXPECT_FALSE(GameFrame::KeyBindings::Press(host::Key::Num1));  // the button is off: nothing
    EXPECT_EQ(World().GetItemCount(1), 2);

    EXPECT_TRUE(GameFrame::KeyBindings::Press(host::Key::B));
    EXPECT_TRUE(Opened("Win_BallsInfoWindow"));
    EXPECT_TRUE(
        GameFrame::KeyBindings::Press(host::Key::Escape));  // the ball list is a dialog: Esc closes it
    // The form may take some frames to go, so its absence is waited for.
    EXPECT_TRUE(StepUntil([] { return Lauch::UI()->GetUIForm("Win_BallsInfoWindow") == nullptr; }));

    // A dialog over the window takes Esc; the window's own keys wait until it is gone.
    Lauch::UI()->OpenUIForm("GameFrame.SampleForm", nullptr, false);
    Step();
    // Covers the next price of 40, so the refused key below is due to the dialog and not to a lack
    // of gold.
    SetGold(100);
    EXPECT_FALSE(GameFrame::KeyBindings::Press(host::Key::Num1));
    EXPECT_TRUE(GameFrame::KeyBindings::Press(host::Key::Escape));
    EXPECT_TRUE(StepUntil([] { return Lauch::UI()->GetUIForm("GameFrame.SampleForm") == nullptr; }));
    // Nothing left to close: Esc asks whether to quit, and Esc again closes the question.
    EXPECT_TRUE(GameFrame::KeyBindings::Press(host::Key::Escape));
    EXPECT_TRUE(StepUntil([] { return Lauch::UI()->GetUIForm("UIConfirmMessage") != nullptr; }));
    EXPECT_TRUE(GameFrame::KeyBindings::Press(host::Key::Escape));
    EXPECT_TRUE(StepUntil([] { return Lauch::UI()->GetUIForm("UIConfirmMessage") == nullptr; }));
    // Closing the question with Esc must not count as a yes.
    EXPECT_FALSE(host::Engine::Current()->quitRequested());

    // Kept only to compare with the owners of the bindings; it must not be followed once the
    // window has closed.
    Win_MainWindow* window = Window();
    Lauch::UI()->CloseUIForm("Win_MainWindow");
    // The bindings are looked at only after the window is gone; one left behind would still name
    // it as owner.
    StepUntil([this] { return Window() == nullptr; });
    for (const auto& b : GameFrame::KeyBindings::Bound()) EXPECT_NE(b.owner, window);
}

}  // namespace
