// The utility screens: the icon flights of the effect overlay and their two
// legs, the toast's timing, the question's buttons and the transition's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/components/EventComponent.h"
#include "game/data/ToastRequest.h"
#include "game/ui/CoinComponent.h"
#include "game/ui/ConfirmMessage.h"
#include "game/ui/ScreensTestSupport.h"
#include "game/ui/ShowFlyGoodEffectEventArg.h"
#include "game/ui/TransitionData.h"
#include "game/ui/forms/UIEffect.h"
#include "game/ui/forms/UIMessage.h"
#include "game/ui/forms/UITransition.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Text.h"

namespace screenstest {
namespace {

// The tests drive real forms and pooled entities frame by frame. They open a form or fire an
// event, advance with Step or StepUntil, and compare Now() with the moment of opening. Tolerances
// are given in frames, because a change can be noticed only at a frame boundary.
class UtilityScreens : public ScreensFixture {
protected:
    // Returns the coins now shown under this asset name. A coin that has finished its flight drops
    // out of the result, which is how the tests see that it went back to its pool.
    std::vector<CoinComponent*> Coins(const std::string& asset) {
        return entities->GetEntities<CoinComponent>(asset);
    }
    float Alpha(GameFrame::UIFormLogic* form) {
        return form->gameObject()->GetComponent<host::ui::CanvasGroup>()->alpha();
    }
};

TEST_F(UtilityScreens, AFlightOfTenShowsTenIconsAtOnceAndEachHomesInOnTheTarget) {
    UIEffect* effect = ui->OpenUIForm<UIEffect>(nullptr, true);
    ASSERT_NE(effect, nullptr);
    // The second opening must give the same instance. If it also subscribed a second time, the
    // single event below would produce twenty icons instead of ten.
    ASSERT_EQ(ui->OpenUIForm<UIEffect>(nullptr, true), effect) << "opened again, it listens once";
    Lauch::Event()->Fire(nullptr, ShowFlyGoodEffectEventArg::Create(GoodType::Gold, {40, 760}));
    Step();
    ASSERT_EQ(Coins("coin").size(), 10u) << "ten icons from the screen centre, all at once";
    for (CoinComponent* c : Coins("coin")) EXPECT_EQ(c->transform()->parent(), effect->transform());
    // By the frame times noted in the next test, 45 frames make 0.703 s, so a frame is 1/64 s. 0.7
    // s is then 44.8 frames, cut to 44 by the cast, and the two extra frames carry the flight past
    // its end.
    Step(static_cast<int>(0.7 / kFrame) + 2);
    EXPECT_TRUE(Coins("coin").empty()) << "all back in the pool after 0.7 s";

    // Diamonds fly their own icon; other goods show nothing.
    effect->FlyGood(GoodType::Diamond, {225, 400}, {40, 760}, 3);
    EXPECT_EQ(Coins("diamond").size(), 3u);
    // The count below has no asset filter, so it would also catch a stamina icon shown under
    // another name. It stays at the three diamonds still in flight.
    effect->FlyGood(GoodType::Stamina, {225, 400}, {40, 760}, 3);
    EXPECT_EQ(entities->GetEntities<CoinComponent>().size(), 3u);
}

// The coin flies to a bend point in the first leg and to the target in the second, and the
// callback runs at the very end. The flight is followed to the exact frame on which each leg ends.
TEST_F(UtilityScreens, ACoinOfFlightTimeOneTakesSevenTenthsOutAndThreeTenthsIn) {
    UIEffect* effect = ui->OpenUIForm<UIEffect>(nullptr, true);
    host::GameObject* calledWith = nullptr;
    const glm::vec3 start(10.0f, -20.0f, 0.0f), end(300.0f, 500.0f, 0.0f);
    CoinComponent* coin = entities->ShowEntity<CoinComponent>(
        "coin", effect->m_Bind->Gold,
        CoinFlyInfo::Create(start, end, 1.0f, [&](host::GameObject* o) { calledWith = o; }),
        effect->gameObject());
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(coin->t1, 0.7f);
    EXPECT_FLOAT_EQ(coin->t2, 0.3f);
    const glm::vec3 bend = coin->BendPoint();
    // The bend is checked as a range around the start, with the lower bounds allowed and the upper
    // ones not. From (10, -20) it lies at x from -190 up to 260 and y from 30 up to 230.
    EXPECT_GE(bend.x - start.x, -200.0f);
    EXPECT_LT(bend.x - start.x, 250.0f);
    EXPECT_GE(bend.y - start.y, 50.0f);
    EXPECT_LT(bend.y - start.y, 250.0f);
    // The anchored position is two-dimensional. It is given z = 0 so that it can be compared
    // exactly with the bend and end points.
    auto at = [&] { return glm::vec3(coin->m_RectTransform->anchoredPosition(), 0.0f); };
    // The first frame of the flight ran when it was shown: 0.7 s is reached on the 45th frame (0.703 s).
    Step(43);
    // With the frame run on showing, 44 frames have passed, or 0.6875 s, which is short of 0.7 s.
    // The next one crosses it, and the coin must stand exactly on the bend instead of
    // overshooting.
    EXPECT_NE(at(), bend);
    Step(1);
    EXPECT_EQ(at(), bend);
    Step(19);  // 0.297 s into the second leg
    EXPECT_NE(at(), end);
    EXPECT_EQ(calledWith, nullptr);
    // The twentieth frame of the second leg brings it to 0.3125 s, past t2 = 0.3, so the flight
    // ends here and not one frame earlier.
    Step(1);
    EXPECT_EQ(calledWith, coin->gameObject());
    // The pointer can still be read because the coin is pooled rather than destroyed. Available()
    // tells a hidden coin from a shown one.
    EXPECT_FALSE(coin->Available()) << "hidden back to its pool";
}

// The phases add up to 0.2 s in, 2 s of hold and 0.2 s out, so the marks are 0.2, 2.2 and 2.4 s
// after opening. The tolerance grows by one frame per mark, since each phase may end up to a frame
// late.
TEST_F(UtilityScreens, AToastPopsInForATenthsHoldsTwoSecondsAndFadesOut) {
    const double opened = Now();
    ToastRequest::ShowToast("ball capacity is max");
    UIMessage* toast = ui->GetUIForm<UIMessage>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->lb_message->text(), "ball capacity is max");
    EXPECT_EQ(Alpha(toast), 0.0f);
    StepUntil([&] { return Alpha(toast) >= 1.0f; });
    EXPECT_NEAR(Now() - opened, 0.2, 1.5 * kFrame) << "fully visible 0.2 s after opening";
    // The pop in scale has to be finished by the time the toast is fully visible.
    EXPECT_EQ(toast->bg->localScale(), glm::vec3(1.0f));
    StepUntil([&] { return Alpha(toast) < 1.0f; });
    EXPECT_NEAR(Now() - opened, 2.2, 2.5 * kFrame) << "the fade starts after the 2 s hold";
    StepUntil([&] { return ui->GetUIForm<UIMessage>() == nullptr; });
    EXPECT_NEAR(Now() - opened, 2.4, 3.5 * kFrame);
}

// An empty string and a missing one are treated alike. No frame is stepped, so the form must be
// gone by the time OpenUIForm returns.
TEST_F(UtilityScreens, AnEmptyToastClosesAtOnce) {
    std::string empty;
    ui->OpenUIForm<UIMessage>(&empty);
    EXPECT_EQ(ui->GetUIForm<UIMessage>(), nullptr);
    ui->OpenUIForm<UIMessage>(nullptr);
    EXPECT_EQ(ui->GetUIForm<UIMessage>(), nullptr);
}

TEST_F(UtilityScreens, TheQuestionRunsTheAnswerChosenAndGivesItsRecordBack) {
    std::vector<std::string> ran;
    // Without a cancel action the record holds an empty function, which the form has to test
    // before calling. The actions write to ran, so its final content shows which answers ran and
    // in what order.
    auto open = [&](bool withCancel) {
        return ui->OpenUIForm<UIConfirmMessage>(ConfirmMessage::Create(
            "Leave?", [&] { ran.push_back("yes"); },
            withCancel ? std::function<void()>([&] { ran.push_back("no"); }) : nullptr));
    };
    UIConfirmMessage* form = open(true);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->m_Bind->lb_message->text(), "Leave?");
    form->OnClick("btnConfirm", nullptr);
    // The forty frames let the closing finish. The record is given back at the end of that, and
    // the form, itself kept for reuse, must no longer point to it.
    Step(40);
    EXPECT_EQ(form->m_ConfirmMessage, nullptr) << "back in the pool once closed";
    form = open(true);
    form->OnClick("btnClose", nullptr);
    Step(40);
    form = open(false);
    form->OnClick("btnClose", nullptr);  // no cancel action: only closes
    Step(40);
    EXPECT_EQ(ran, (std::vector<std::string>{"yes", "no"}));
    EXPECT_EQ(ui->GetUIForm<UIConfirmMessage>(), nullptr);

    // Opening with no record is allowed. Confirming then logs an error instead of calling an
    // action that does not exist.
    ui->OpenUIForm<UIConfirmMessage>(nullptr)->OnClick("btnConfirm", nullptr);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "m_ConfirmMessage is null"));
}

TEST_F(UtilityScreens, TheTransitionActsBehindTheOpaqueScreenAndFadesBackOnlyAfterTheWait) {
    bool released = false;
    double firstAt = -1, secondAt = -1, waitEnded = -1;
    float alphaAtFirst = -1;
    // The first action reads form through this variable, which is still null when the data is
    // created. It works because the action runs in a later frame, after OpenUIForm has returned
    // and the variable is set.
    UITransition* form = nullptr;
    TransitionData* data = TransitionData::Create(
        [&] {
            firstAt = Now();
            alphaAtFirst = form->bg->alpha();
        },
        [&] { secondAt = Now(); },
        [&]() -> host::Routine {
            // The routine is resumed once the flag is true, so the test decides how long the wait
            // lasts. The moment is noted here because the fade back is measured from the end of
            // the wait.
            co_await host::WaitUntil{[&] { return released; }};
            waitEnded = Now();
        });
    const double opened = Now();
    form = ui->OpenUIForm<UITransition>(data, true);
    ASSERT_NE(form, nullptr);
    EXPECT_LT(form->bg->alpha(), 1.0f);
    StepUntil([&] { return firstAt >= 0; });
    EXPECT_EQ(alphaAtFirst, 1.0f) << "the first action runs behind the opaque screen";
    EXPECT_NEAR(firstAt - opened, 0.2, 1.5 * kFrame);
    StepUntil([&] { return secondAt >= 0; });
    EXPECT_NEAR(secondAt - firstAt, 0.2, 1.5 * kFrame);
    // A hundred frames are about 1.6 s, far longer than a 0.2 s fade, so a transition that ignored
    // the routine would have closed by now.
    Step(100);
    EXPECT_EQ(form->bg->alpha(), 1.0f) << "still opaque while the routine runs";
    EXPECT_NE(ui->GetUIForm<UITransition>(), nullptr);
    released = true;
    StepUntil([&] { return ui->GetUIForm<UITransition>() == nullptr; });
    EXPECT_NEAR(Now() - waitEnded, 0.2, 2.5 * kFrame) << "then a 0.2 s fade back";
}

// The two actions must run once each and in order. With no data the form still goes through all
// its phases: 0.2 s to opaque, 0.2 s between the actions' places and 0.2 s back, which gives the
// 0.6 s below.
TEST_F(UtilityScreens, TwoPlainActionsRunWithAOneFrameWaitAndNoDataOnlyFades) {
    std::vector<std::string> ran;
    ASSERT_NE(UITransition::OpenWithActions([&] { ran.push_back("1"); }, [&] { ran.push_back("2"); }),
              nullptr);
    StepUntil([&] { return ui->GetUIForm<UITransition>() == nullptr; });
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "2"}));
    const double opened = Now();
    ui->OpenUIForm<UITransition>(nullptr, true);
    StepUntil([&] { return ui->GetUIForm<UITransition>() == nullptr; });
    EXPECT_NEAR(Now() - opened, 0.6, 4 * kFrame);
}

}  // namespace
}  // namespace screenstest
