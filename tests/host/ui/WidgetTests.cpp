// Button tints, Toggle values and the listener lists behind them.
#include "UITestSupport.h"
#include "host/core/Log.h"
#include "host/core/Time.h"
#include "host/ui/Toggle.h"
#include "host/ui/UIEvent.h"

namespace uitest {
namespace {

// Drives buttons and a toggle with pointer calls and steps of time, then checks their state,
// colours and notifications. The button tests share a fixture with a fade of 0.1 seconds, and
// their EventSystem does not process input itself, so the pointer calls in the tests decide the
// state. A further test exercises the UIEvent listener list on its own, without an engine. Colours
// are compared channel by channel with a small tolerance.
void ExpectColor(const glm::vec4& actual, const glm::vec4& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "channel " << i;
}

// Each state gets its own colour, so the tint alone tells which state the button is fading to.
class ButtonTintTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        button = MakeButton(canvas, "Button", {375, 667}, {200, 100}, &clicks);
        image = button->gameObject()->GetComponent<Image>();
        TintColors colors;
        colors.normalColor = {1, 1, 1, 1};
        colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
        colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
        colors.disabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
        colors.fadeDuration = 0.1f;
        button->SetColors(colors);
        es = MakeEventSystem(false);
    }
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
    EventSystem* es = nullptr;
    std::string clicks;
};

TEST_F(ButtonTintTest, StatesTintTheTargetGraphicAndFadeOnUnscaledTime) {
    const glm::vec2 on(375, 667), off(10, 10);
    ExpectColor(image->tintColor(), {1, 1, 1, 1});
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);

    es->PointerDown(kMousePointerId, on);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    Time::SetTimeScale(0.0f);  // a paused game still fades its buttons
    Step(0.05);
    ExpectColor(image->tintColor(), {0.75f, 0.75f, 0.75f, 1});  // half way from white to pressed
    // Together with the step before this makes 0.15 seconds, past the 0.1 second fade, so the tint
    // must stop at the target and not overshoot.
    Step(0.1);
    ExpectColor(image->tintColor(), {0.5f, 0.5f, 0.5f, 1});
    // The time scale is global and would otherwise stay at zero for later tests.
    Time::SetTimeScale(1.0f);

    es->PointerMove(kMousePointerId, off);  // dragged off while held
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
    es->PointerMove(kMousePointerId, on);
    es->PointerUp(kMousePointerId, on);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);  // the mouse still hovers
    // Press and release both landed on the button, so leaving it in between does not cost the
    // click.
    EXPECT_EQ(clicks, "Button;");

    button->SetInteractable(false);
    Step(0.2);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    ExpectColor(image->tintColor(), {0.3f, 0.3f, 0.3f, 0.5f});
    ExpectColor(image->DrawColor(), {0.3f, 0.3f, 0.3f, 0.5f});
}

TEST_F(ButtonTintTest, AGroupAboveDisablesTheLookAndTheClickAndItsAlphaMultiplies) {
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    group->SetAlpha(0.5f);
    Step();  // the button notices the group in its Update, the tint fades from then on
    Step(0.2);
    EXPECT_FALSE(button->IsInteractable());
    // interactable() is the button's own flag, while IsInteractable() also takes the groups above
    // into account.
    EXPECT_TRUE(button->interactable());
    ExpectColor(image->tintColor(), {0.3f, 0.3f, 0.3f, 0.5f});
    // The disabled alpha 0.5 times the group's 0.5.
    EXPECT_NEAR(image->DrawColor().a, 0.25f, 1e-4f);
    EXPECT_FALSE(button->Press());
    group->interactable = true;
    Step();
    Step(0.2);
    ExpectColor(image->tintColor(), {1, 1, 1, 1});
    EXPECT_TRUE(button->Press());
    // One entry, from the second Press; the refused one added nothing.
    EXPECT_EQ(clicks, "Button;");
}

TEST(UIEvent, ListenersAddRemoveByIdAndOwnerAndDuringInvoke) {
    UIEvent<int> ev;
    std::string log;
    int owner = 0;
    ListenerId a = ev.AddListener([&](int v) { log += "a" + std::to_string(v); });
    // Declared before the listener is added, because the lambda reads the id through a reference
    // when it runs.
    ListenerId b = 0;
    b = ev.AddListener([&](int) {
        log += "b";
        ev.RemoveListener(b);                         // removes itself
        ev.AddListener([&](int) { log += "late"; });  // runs from the next Invoke on
    });
    // The address serves as a key for removing both listeners of this owner in one call.
    ev.AddListener([&](int) { log += "o1"; }, &owner);
    ev.AddListener([&](int) { throw std::runtime_error("boom"); });
    ev.AddListener([&](int) { log += "o2"; }, &owner);
    {
        host::ScopedLogCapture capture;
        ev.Invoke(1);
        EXPECT_TRUE(capture->Contains(host::LogLevel::Error, "UI event listener failed: boom"));
    }
    EXPECT_EQ(log, "a1bo1o2");  // the throwing listener is logged, the rest still run
    log.clear();
    EXPECT_EQ(ev.RemoveListeners(&owner), 2u);
    EXPECT_TRUE(ev.RemoveListener(a));
    EXPECT_FALSE(ev.RemoveListener(a));
    // What is left is the throwing listener and the one added during the first Invoke.
    ev.Invoke(2);
    EXPECT_EQ(log, "late");
    UIEvent<int> copy = ev;  // a copied object starts without listeners
    EXPECT_EQ(copy.listenerCount(), 0u);
    ev.RemoveAllListeners();
    EXPECT_EQ(ev.listenerCount(), 0u);
}

TEST_F(UIFixture, ToggleFlipsOnClickAndShowsItsCheckmark) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* box = MakeBox(canvas, "Toggle", {375, 667}, {80, 80});
    GameObject* check = MakeBox(box, "Checkmark", {40, 40}, {60, 60});
    auto* toggle = box->AddComponent<Toggle>();
    // Without a transition the checkmark's alpha changes at once, so the checks below need no
    // Step.
    toggle->toggleTransition = ToggleTransition::None;
    toggle->SetGraphicObject(check);
    std::vector<bool> values;
    toggle->onValueChanged().AddListener([&](bool v) { values.push_back(v); });
    EventSystem* es = MakeEventSystem(false);
    auto* checkImage = check->GetComponent<Image>();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(checkImage->fadeAlpha(), 1.0f);

    es->Click({375, 667});  // on the checkmark: the toggle above takes it
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(checkImage->fadeAlpha(), 0.0f);
    // The checkmark reaches 30 units from the centre and the box 40, so 35 hits the box alone.
    es->Click({375 + 35, 667});  // the toggle's own frame
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);  // no change, no notice
    toggle->SetInteractable(false);
    es->Click({375, 667});
    // The two clicks on the enabled toggle are the entries; the silent change, the unchanged value
    // and the click while disabled add none.
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle->isOn());

    toggle->SetInteractable(true);
    toggle->toggleTransition = ToggleTransition::Fade;
    toggle->SetIsOn(true);
    Step(0.05);
    EXPECT_NEAR(checkImage->fadeAlpha(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace uitest
