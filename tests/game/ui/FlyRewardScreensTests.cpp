// The flying reward's screens: the flight and its 30 s limit, the tap into the
// offer window, the window's fill and buttons, and the side list's slots.
#include <gtest/gtest.h>

#include <cmath>

#include "common/ScratchDir.h"
#include "framework/core/Enum.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/StringFormat.h"
#include "game/ui/FlyReward.h"
#include "game/ui/ScreensTestSupport.h"
#include "game/ui/forms/FlyRewardView.h"
#include "game/ui/forms/UIFlyGoldGif.h"
#include "game/ui/forms/UIFlyReward.h"
#include "game/ui/forms/WaitMainFlyComponent.h"
#include "host/assets/Prefab.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace screenstest {
namespace {

// Follows an offer through its screens. AddOffer makes one that starts to fly, the overlay shows
// it as a flyer, a tap moves it to the offer window, and closing the window moves it to the
// countdown in the side list. The offer's state links these screens, so a test may also set it
// directly with ChangeFlyGoldInfoState and step a frame for them to notice.
class FlyRewardScreens : public ScreensFixture {
protected:
    UIFlyGoldGif* OpenGif() { return ui->OpenUIForm<UIFlyGoldGif>(); }
    FlyReward* Flyer(UIFlyGoldGif* gif) { return gif->m_Bind->flyReward; }
    UIFlyReward* Window() { return ui->GetUIForm<UIFlyReward>(); }
    // The window must be open, since it is read without a check. A name not found under "bg", or
    // an object without a Button, gives null.
    host::ui::Button* WindowButton(const std::string& name) {
        host::GameObject* o = Window()->gameObject()->Find("bg/" + name);
        return o ? o->GetComponent<host::ui::Button>() : nullptr;
    }
    // The side list, as the main window holds it, under the normal group's canvas.
    WaitMainFlyComponent* AddSideList() {
        host::AssetLoader loader(host::Paths::AssetRoot());
        host::PrefabLoad list = loader.LoadPrefab("Prefabs/UI/WaitMainFlyList.json");
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed load is
        // recorded here and does not stop the helper.
        EXPECT_TRUE(list.ok()) << list.AllErrors();
        host::GameObject* o =
            host::Instantiate(*list.prefab, engine->scene(), ui->GetuiGroupParent("Normal"));
        return o->GetComponent<WaitMainFlyComponent>();
    }
    std::vector<WaitMainFlyComponentChild*> Entries() {
        return entities->GetEntities<WaitMainFlyComponentChild>();
    }
    // Matches by the offer's address, because the order in which entries are returned says nothing
    // about which offer they show. Null means that no entry stands for the offer.
    WaitMainFlyComponentChild* EntryOf(FlyGoldDatInfo* offer) {
        for (WaitMainFlyComponentChild* e : Entries())
            if (e->m_FlyGoldWaitInfo == offer) return e;
        return nullptr;
    }
    static glm::vec2 Anchored(WaitMainFlyComponentChild* e) { return e->rectTransform->anchoredPosition(); }
    static bool Tappable(WaitMainFlyComponentChild* e) {
        return e->gameObject()->GetComponent<host::ui::Button>()->interactable();
    }
};

// Times are measured from the flyer's own startTime: 30 s in flight, then a fly-off of 2 s. The
// offer has to survive the fly-off and go when that ends.
TEST_F(FlyRewardScreens, AFlightNotTappedEndsThirtyTwoSecondsAfterItStartedAndOnlyThenDiscardsItsOffer) {
    UIFlyGoldGif* gif = OpenGif();
    ASSERT_NE(gif, nullptr);
    EXPECT_FALSE(Flyer(gif)->gameObject()->activeSelf()) << "hidden until an offer flies";
    FlyGoldDatInfo* offer = AddOffer(RewardType::BoostBuff);
    ASSERT_NE(offer, nullptr);
    Step();  // the state change reaches the overlay
    ASSERT_TRUE(Flyer(gif)->gameObject()->activeSelf());
    EXPECT_EQ(gif->m_Data, offer);
    EXPECT_TRUE(gif->m_Bind->Boost->activeSelf());
    EXPECT_FALSE(gif->m_Bind->Add->activeSelf() || gif->m_Bind->Speed->activeSelf() ||
                 gif->m_Bind->Coin->activeSelf());
    const double start = Flyer(gif)->startTime;

    // It enters from the right edge and swings between the halves.
    Step(static_cast<int>(2.0 / kFrame) + 2);
    EXPECT_GT(Flyer(gif)->transform()->localPosition().x, 0.0f);
    bool sawLeft = false;
    // Stepping frame by frame is needed to catch the swing to the left, which a single long step
    // could miss. The loop stops a frame short of 30 s so that the offer can still be checked in
    // flight.
    while (Now() - start < 30.0 - kFrame) {
        Step();
        sawLeft = sawLeft || Flyer(gif)->transform()->localPosition().x < -100.0f;
    }
    EXPECT_TRUE(sawLeft) << "the hover mirrors to the left half";
    EXPECT_EQ(Offers().size(), 1u) << "still flying before 30 s";
    // At 64 frames a second this is 124 frames, which ends at about 31.9 s, just inside the
    // fly-off. The eight frames further down carry it to about 32.05 s, past the end and within
    // the 0.1 s tolerance.
    Step(static_cast<int>(2.0 / kFrame) - 4);
    EXPECT_EQ(Offers().size(), 1u) << "the 2 s fly-off is still running";
    EXPECT_TRUE(Flyer(gif)->gameObject()->activeSelf());
    Step(8);
    EXPECT_TRUE(Offers().empty()) << "discarded when the fly-off ends";
    EXPECT_FALSE(Flyer(gif)->gameObject()->activeSelf());
    EXPECT_EQ(gif->m_Data, nullptr);
    EXPECT_NEAR(Now() - start, 32.0, 0.1);
}

TEST_F(FlyRewardScreens, EachRewardKindShowsItsOwnIcon) {
    UIFlyGoldGif* gif = OpenGif();
    // The icon is stored as a pointer to a member of the bind class, so the table can be written
    // without an overlay and applied to this one's m_Bind.
    const struct {
        RewardType kind;
        host::GameObject* UIFlyGoldGifBind::*icon;
    } cases[] = {
        {RewardType::CapacityBuff, &UIFlyGoldGifBind::Add}, {RewardType::CompoundAdd, &UIFlyGoldGifBind::Add},
        {RewardType::AutoBuff, &UIFlyGoldGifBind::Boost},   {RewardType::BoostBuff, &UIFlyGoldGifBind::Boost},
        {RewardType::SpeedBuff, &UIFlyGoldGifBind::Speed},  {RewardType::TimeGold, &UIFlyGoldGifBind::Coin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GameFrame::EnumName(c.kind));
        EXPECT_EQ(gif->IconFor(c.kind), gif->m_Bind->*c.icon);
    }
    // A kind that the bonus does not fly has no icon, and the answer is null rather than one of
    // the others.
    EXPECT_EQ(gif->IconFor(RewardType::Gold), nullptr);
}

TEST_F(FlyRewardScreens, ATapOpensTheOfferWindowAndClosingItSendsTheOfferToTheSideList) {
    UIFlyGoldGif* gif = OpenGif();
    FlyGoldDatInfo* offer = AddOffer(RewardType::SpeedBuff);
    Step(static_cast<int>(2.5 / kFrame));  // in its hover place
    // The tap does its work at once: without another frame the flyer is hidden, the overlay lets
    // go of the offer and the window holds it.
    Tap(Flyer(gif)->gameObject());
    EXPECT_FALSE(Flyer(gif)->gameObject()->activeSelf());
    EXPECT_EQ(gif->m_Data, nullptr);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->flyGoldInfo, offer);
    EXPECT_EQ(offer->State(), FlyState::Show);
    // Without a localization component a key stands for its text.
    EXPECT_EQ(Window()->m_Bind->title->text(), "FlyGold_Title_SpeedBuff");
    EXPECT_EQ(Window()->m_Bind->Desc->text(), "FlyGold_Desc_SpeedBuff");
    EXPECT_EQ(Window()->m_Bind->txtReward->text(), "60s");
    EXPECT_TRUE(Window()->m_Bind->Icon->gameObject()->activeSelf());

    Step(40);  // the window's open animation
    Tap(WindowButton("btnClose")->gameObject());
    // The state changes with the click, while the window itself needs further frames to close.
    EXPECT_EQ(offer->State(), FlyState::CountDown);
    Step(40);
    EXPECT_EQ(Window(), nullptr);
    // The overlay's close discards nothing it no longer holds.
    ui->CloseUIForm<UIFlyGoldGif>();
    // The overlay dropped its offer at the tap, so closing it must leave the one in the countdown
    // alone.
    Step();
    EXPECT_EQ(Offers().size(), 1u);
}

// The counterpart of the tapped case: here the overlay still holds the offer when it closes.
// Nobody else would end that flight, so the offer is discarded in the same call, with no frame
// stepped.
TEST_F(FlyRewardScreens, ClosingTheOverlayDiscardsTheOfferInFlight) {
    UIFlyGoldGif* gif = OpenGif();
    AddOffer(RewardType::CapacityBuff);
    Step(10);
    ASSERT_NE(gif->m_Data, nullptr);
    ui->CloseUIForm<UIFlyGoldGif>();
    EXPECT_TRUE(Offers().empty());
    EXPECT_EQ(gif->m_Data, nullptr);
}

// Opening with nothing is allowed, and the error comes when a button needs the offer. A kind
// without a view is reported on opening instead, and the title stays empty.
TEST_F(FlyRewardScreens, TheOfferWindowReportsAMissingOfferAndAKindItCannotShow) {
    // An advertisement button without an offer closes the window.
    UIFlyReward* window = ui->OpenUIForm<UIFlyReward>(nullptr);
    ASSERT_NE(window, nullptr);
    window->OnClick("btnSubmit", nullptr);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "flyGoldInfo is null"));
    Step(40);
    EXPECT_EQ(Window(), nullptr);

    // Reward row 11 pays gold, which the flying bonus does not fly.
    CustomTimeBuffFlyGoldInfo* odd = CustomTimeBuffFlyGoldInfo::Create(11, 15.0f);
    window = ui->OpenUIForm<UIFlyReward>(odd);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "not find currentType:Gold"));
    EXPECT_EQ(window->m_Bind->title->text(), "") << "nothing else changes";
    window->CloseForm();
    Step(40);
    // This record was made by the test and does not belong to the offer list, so the test returns
    // it to the pool, after the window that was reading it has closed.
    GameFrame::ReferencePool::Release(odd);
}

// An item offer shows a model chosen by its ItemID and gives no amount text. The first half opens
// the window on the shipped character, and the second replaces that character with a small prefab
// that carries the binding, to see the preview appear and go.
TEST_F(FlyRewardScreens, AFreeItemShowsTheModelOfItsLevelInPlaceOfTheIcon) {
    CompoundItemFlyGoldInfo* item = CompoundItemFlyGoldInfo::Create(7, 15.0f);
    // The 3 leads to the entity row named "Character_3", which is the row replaced further down.
    item->ItemID = 3;
    UIFlyReward* window = ui->OpenUIForm<UIFlyReward>(item);
    EXPECT_TRUE(window->m_Bind->ModelContainerRotation->activeSelf());
    EXPECT_FALSE(window->m_Bind->Icon->gameObject()->activeSelf());
    EXPECT_EQ(window->m_Bind->txtReward->text(), "");
    EXPECT_TRUE(window->gameObject()->Find("bg/ModelContainerParent/Badge")->activeSelf())
        << "the flat badge reads where the 3D preview is drawn under the panel";
    // The shipped characters do not carry their binding yet, so no preview stands.
    EXPECT_EQ(window->ItemShow, nullptr);
    window->CloseForm();
    Step(40);

    // A character with its binding stands in the container and goes with the window.
    auto* rows = tables->GetDataTable<GameFrame::EntitiesConfigInfo>();
    GameFrame::EntitiesConfigInfo row;
    row.ID = 9003;
    row.Name = "Character_3";
    row.Prefab = "Prefabs/UI/TestPreview.json";
    testing_support::ScratchDir scratch;
    scratch.Write("Prefabs/UI/TestPreview.json",
                  R"({"name": "Preview", "components": [{"type": "CharacterBind"}],
        "children": [{"name": "ShowEffect", "components": [{"type": "ShowEffectComponent"}]}, {"name": "Box"},
          {"name": "MaterialParent"}, {"name": "MaterialPoint", "components": [{"type": "RandomPointComponent"}]},
          {"name": "DigEffect", "components": [{"type": "ParticleSystem"}]}, {"name": "WalkObjs"}]})");
    // The test's prefab lives in the scratch folder, so the asset root has to point there before
    // the window asks for the character.
    host::Paths::SetAssetRoot(scratch.path());
    // The existing row is removed before the new one is added, otherwise two rows would carry the
    // name "Character_3" and a lookup by name could still find the old one.
    rows->RemoveDataRow(
        rows->GetDataRow([](const GameFrame::EntitiesConfigInfo& r) { return r.Name == "Character_3"; })->ID);
    rows->AddDataRow(row);
    window = ui->OpenUIForm<UIFlyReward>(item);
    ASSERT_NE(window->ItemShow, nullptr);
    EXPECT_EQ(window->ItemShow->Entity()->EntityAssetName(), "Character_3");
    EXPECT_EQ(window->ItemShow->transform()->parent(), &window->m_Bind->ModelContainerRotation->transform());
    // The pointer is kept apart from the window, which gives up its preview on closing. The entity
    // is pooled, so its Available() can still be asked afterwards.
    GameFrame::EntityLogic* model = window->ItemShow;
    window->CloseForm();
    Step(40);
    EXPECT_FALSE(model->Available());
    GameFrame::ReferencePool::Release(item);
}

// Gold is speed times seconds, rounded up: 2.51 * 60 = 150.6 reads as 151, and 1000 * 60 = 60000
// is shortened to 60K. Seconds are cut down instead, so 14.99 reads as 14s.
TEST_F(FlyRewardScreens, TheAmountReadsAsBuffSecondsOrAsGoldRoundedUp) {
    CoinFlyGoldInfo* coin = CoinFlyGoldInfo::Create(5, 15.0f);
    coin->ProduceSpeedSec = 2.51;
    coin->Count = 60;  // 150.6 gold
    EXPECT_EQ(FlyRewardView::RewardText(coin), "151");
    coin->ProduceSpeedSec = 1000;
    EXPECT_EQ(FlyRewardView::RewardText(coin), "60K");
    CustomTimeBuffFlyGoldInfo* boost = CustomTimeBuffFlyGoldInfo::Create(3, 15.0f);
    EXPECT_EQ(FlyRewardView::RewardText(boost), "90s");
    EXPECT_EQ(FlyRewardView::Seconds(14.99f), "14s");
    GameFrame::ReferencePool::Release(coin);
    GameFrame::ReferencePool::Release(boost);
}

// Two offers enter the countdown about half a second apart, so one entry is settled while the
// other is still moving. The first then runs out, and the second has to close the gap.
TEST_F(FlyRewardScreens, SideListEntriesFlyToTheirSlotsAndCloseUpWhenAnOfferLapses) {
    AddSideList();
    FlyGoldDatInfo* first = AddOffer(RewardType::BoostBuff);
    FlyGoldDatInfo* second = AddOffer(RewardType::SpeedBuff);
    Step();
    ASSERT_EQ(Entries().size(), 2u) << "an entry per offer that started to fly";
    WaitMainFlyComponentChild* a = EntryOf(first);
    WaitMainFlyComponentChild* b = EntryOf(second);
    ASSERT_TRUE(a && b);
    // An entry exists from the moment its offer flies but is parked far to the right, at x = 5000,
    // until the countdown begins.
    EXPECT_EQ(a->transform()->localPosition().x, 5000.0f) << "out of sight while flying";
    EXPECT_EQ(b->BindView->lb_Desc->text(), "FlyGold_Title_SpeedBuff");

    Fly().ChangeFlyGoldInfoState(first, FlyState::CountDown);
    // Five frames are about 0.08 s, too short for the move to finish, and an entry on the move
    // must not take taps.
    Step(5);
    EXPECT_FALSE(Tappable(a)) << "moving from the centre to its slot";
    EXPECT_NE(Anchored(a), WaitMainFlyComponentChild::SlotPosition(0));
    Step(static_cast<int>(0.5 / kFrame));
    Fly().ChangeFlyGoldInfoState(second, FlyState::CountDown);
    // 0.75 s is enough for the second entry to arrive as well. Slots are 120 apart downwards, so
    // slot 0 is at y = 0 and slot 1 at y = -120.
    Step(static_cast<int>(0.75 / kFrame));
    EXPECT_EQ(Anchored(a), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(Anchored(b), glm::vec2(0.0f, -120.0f));
    Step();
    EXPECT_TRUE(Tappable(a) && Tappable(b));
    // The time is rounded down, so 13.9 s left would read as 13s.
    EXPECT_EQ(b->BindView->txtLeftTime->text(),
              GameFrame::Text::Format("{0}s", std::floor(second->LeftTime)));

    // The first one slides out in its last 0.2 s, lapses and its entry goes the frame after.
    StepUntil([&] { return first->LeftTime < 0.1f; });
    // The entry slides along x alone and keeps its slot's height. It already refuses taps, so an
    // offer about to lapse cannot be opened.
    EXPECT_GT(Anchored(a).x, 0.0f);
    EXPECT_EQ(Anchored(a).y, 0.0f);
    EXPECT_FALSE(Tappable(a));
    StepUntil([&] { return Offers().size() == 1; });
    // The offer leaves the list first and its entry follows a frame later, so the entries are
    // counted after one more step.
    Step();
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0], b);
    EXPECT_EQ(Anchored(b), glm::vec2(0.0f, 0.0f)) << "moved up one slot of 120";
}

// While the window shows an offer from the side list its time runs on below zero, but the
// CountDownAndShow state holds back the lapse. Returning it to CountDown lets the lapse happen.
TEST_F(FlyRewardScreens, ATappedEntryReopensTheOfferWhichStaysUntilTheWindowSendsItBack) {
    AddSideList();
    FlyGoldDatInfo* offer = AddOffer(RewardType::AutoBuff);
    Step();
    Fly().ChangeFlyGoldInfoState(offer, FlyState::CountDown);
    Step(static_cast<int>(1.0 / kFrame));
    WaitMainFlyComponentChild* entry = EntryOf(offer);
    ASSERT_TRUE(entry && Tappable(entry));
    Tap(entry->gameObject());
    EXPECT_EQ(offer->State(), FlyState::CountDownAndShow);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->flyGoldInfo, offer);
    // The window stays open past the wait: the offer does not lapse meanwhile.
    Step(static_cast<int>(16.0 / kFrame));
    EXPECT_EQ(Offers().size(), 1u);
    EXPECT_LT(offer->LeftTime, 0.0f);
    Window()->OnClick("btnClose", nullptr);
    EXPECT_EQ(offer->State(), FlyState::CountDown);
    // Two frames are needed: one for the offer to lapse and one for its entry to follow.
    Step(2);
    EXPECT_TRUE(Offers().empty()) << "back in the countdown with no time left";
    EXPECT_TRUE(Entries().empty());
}

// The entry does not repeat the flight from the centre when its offer comes back. Two frames after
// the return it stands exactly in slot 0 and takes taps, where a first arrival was still moving
// after five.
TEST_F(FlyRewardScreens, AnEntryBackFromTheWindowKeepsItsSlot) {
    AddSideList();
    FlyGoldDatInfo* offer = AddOffer(RewardType::BoostBuff);
    Step();
    Fly().ChangeFlyGoldInfoState(offer, FlyState::CountDown);
    Step(static_cast<int>(1.0 / kFrame));
    WaitMainFlyComponentChild* entry = EntryOf(offer);
    // The handler is called directly, so this test does not depend on the button accepting a tap.
    entry->OnClick();
    Step(40);
    // The name is written with a capital B here and "btnClose" elsewhere, and the window has to
    // accept both.
    Window()->OnClick("BtnClose", nullptr);
    EXPECT_EQ(offer->State(), FlyState::CountDown);
    Step(2);
    EXPECT_EQ(Anchored(entry), glm::vec2(0.0f, 0.0f));
    EXPECT_TRUE(Tappable(entry));
}

}  // namespace
}  // namespace screenstest
