// CustomLabel and the other label components over the plain and the rich-text widget.
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/CustomLabel.h"
#include "game/ui/FollowTextComponent.h"
#include "game/ui/ShowFlyGoodEffectEventArg.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Screen.h"
#include "host/ui/RectTransform.h"
#include "host/ui/RichLabel.h"

namespace {

// Four combinations of widgets run through the same calls. Engine and log capture are created
// inside the loop, so warnings counted for one case cannot come from another.
TEST(CustomLabel, DrivesThePlainWidgetFirstThenTheRichOneAndWarnsWithNeither) {
    struct Case {
        const char* name;
        bool plain;
        bool rich;
        const char* expectedOn;  // "plain", "rich" or nothing
    };
    const Case cases[] = {{"plain only", true, false, "plain"},
                          {"rich only", false, true, "rich"},
                          {"both", true, true, "plain"},
                          {"neither", false, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::ScopedLogCapture log;
        host::Engine engine;
        host::GameObject* object = engine.scene().CreateGameObject("Label");
        host::ui::Text* plain = c.plain ? object->AddComponent<host::ui::Text>() : nullptr;
        host::ui::RichLabel* rich = c.rich ? object->AddComponent<host::ui::RichLabel>() : nullptr;
        auto* label = object->AddComponent<CustomLabel>();
        label->SetText("12/20");
        label->SetColor(glm::vec4(1, 0, 0, 1));
        // With no widget the getters fall back to an empty string and opaque white. The two
        // setters above and the two getters here warn once per call, which gives the 4, so the
        // count must be read after both getters.
        if (!c.expectedOn) {
            EXPECT_EQ(label->text(), "");
            EXPECT_EQ(label->color(), glm::vec4(1.0f));
            EXPECT_EQ(log->Count("not find any text Component"), 4u);
            // Going on would pick a null target below, since neither widget exists in this case.
            continue;
        }
        // Wrapping the name in std::string compares the characters rather than the pointers. The
        // rich widget converts to Text*, so the same checks serve both kinds.
        host::ui::Text* target = std::string(c.expectedOn) == "plain" ? plain : rich;
        EXPECT_EQ(target->text(), "12/20");
        EXPECT_EQ(target->color(), glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(label->text(), "12/20");
        EXPECT_EQ(label->color(), glm::vec4(1, 0, 0, 1));
        // With both present the rich widget must stay untouched, otherwise the same words would be
        // drawn twice.
        if (plain && rich) {
            EXPECT_EQ(rich->text(), "");
        }
        EXPECT_FALSE(log->Contains("not find any text Component"));
    }
}

// With a text width of 100, the icon goes to -(40 + 100) / 2 - 5 = -75 from the label's centre and
// the label to 10 + 45 / 2 = 32.5. Icon, gap and text then span -62.5 to 82.5, which is centred on
// CenterPos 10.
TEST(FollowTextComponent, KeepsTheIconLeftOfTheTextAndCentresBoth) {
    host::Engine engine;
    host::GameObject* object = engine.scene().CreateGameObject("Label");
    object->AddComponent<host::ui::RectTransform>()->SetSizeDelta(glm::vec2(300, 60));
    auto* text = object->AddComponent<host::ui::RichLabel>();
    text->SetText("+1.5K");
    host::GameObject* icon = object->CreateChild("Coin");
    icon->AddComponent<host::ui::RectTransform>()->SetSizeDelta(glm::vec2(40, 40));
    auto* follow = object->AddComponent<FollowTextComponent>();
    follow->space = 5;
    follow->isCenter = true;
    follow->CenterPos = 10;
    // The test does not assign followNode: the component has found the icon child by itself, so
    // the child must exist before this point. Anchors at 0.5 make the icon's position count from
    // the label's centre.
    ASSERT_NE(follow->followNode, nullptr);
    EXPECT_EQ(follow->followNode->anchorMin(), glm::vec2(0.5f));
    follow->Follow();
    // The width depends on the font, so the expected positions are worked out from the measured
    // value. A width of zero would let the formulas pass without any text laid out.
    const float w = text->renderedWidth();
    ASSERT_GT(w, 0.0f);
    EXPECT_FLOAT_EQ(follow->followNode->anchoredPosition().x, -(40 + w) * 0.5f - 5);
    EXPECT_FLOAT_EQ(follow->selfRectTransform->anchoredPosition().x, 10 + (40 + 5) * 0.5f);
    // An inactive icon takes up no room: its 40 and the gap of 5 drop out, and the label sits on
    // CenterPos itself.
    icon->SetActive(false);
    follow->Follow();
    EXPECT_FLOAT_EQ(follow->selfRectTransform->anchoredPosition().x, 10);
}

TEST(ShowFlyGoodEffectEventArg, TheShortCreatorsFlyTenIconsAndTheShortestStartsAtTheScreenCentre) {
    const int oldW = host::Screen::width(), oldH = host::Screen::height();
    // The odd width makes the rounding visible: 451 / 2 is 225.5 and the centre must come out as
    // 225. The screen size is shared by the whole process, so the old one is put back at the end.
    host::Screen::SetSize(451, 800);
    ShowFlyGoodEffectEventArg* full = ShowFlyGoodEffectEventArg::Create(GoodType::Gold, {1, 2}, {3, 4}, 3);
    EXPECT_EQ(full->Count, 3);
    EXPECT_EQ(full->StartScreenPoint, glm::vec2(1, 2));
    ShowFlyGoodEffectEventArg* ten = ShowFlyGoodEffectEventArg::Create(GoodType::Diamond, {1, 2}, {3, 4});
    EXPECT_EQ(ten->Count, 10);
    EXPECT_EQ(ten->GoodType, GoodType::Diamond);
    ShowFlyGoodEffectEventArg* centre = ShowFlyGoodEffectEventArg::Create(GoodType::Gold, {3, 4});
    EXPECT_EQ(centre->StartScreenPoint, glm::vec2(225, 400));  // whole pixels
    EXPECT_EQ(centre->EndScreenPoint, glm::vec2(3, 4));
    EXPECT_EQ(centre->Count, 10);
    // The records are given back to the pool after the last check, because a released record may
    // be reused and its fields can no longer be relied on.
    for (auto* e : {full, ten, centre}) GameFrame::ReferencePool::Release(e);
    host::Screen::SetSize(oldW, oldH);
}

}  // namespace
