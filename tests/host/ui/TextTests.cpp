// Text measurement: the headless approximation, the renderer's hook and best fit.
#include "UITestSupport.h"
#include "host/ui/Text.h"

namespace uitest {
namespace {

// Measures one label of 200 x 60 units at font size 30, first with the built-in approximation and
// then with a measurer set from outside. The measurer is static and shared by the Text objects, so
// the fixture clears it before and after each test. Widths are compared as ratios where the exact
// value depends on the approximation.
class TextTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Text::SetMeasurer(nullptr);
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* go = MakeBox(canvas, "Label", {375, 667}, {200, 60}, false);
        text = go->AddComponent<Text>();
        text->SetFontSize(30);
    }
    void TearDown() override {
        // The measurer set by a test may refer to that test's locals, so it must not stay set for
        // later ones.
        Text::SetMeasurer(nullptr);
        UIFixture::TearDown();
    }
    Text* text = nullptr;
};

TEST_F(TextTest, ApproximateWidthGrowsWithTheTextAndIgnoresRichTextTags) {
    text->SetText("1234");
    const float plain = text->preferredWidth();
    EXPECT_GT(plain, 0.0f);
    text->SetText("12345678");
    EXPECT_NEAR(text->preferredWidth(), 2 * plain, 1e-3f);
    text->SetText("<color=#ff0000>12</color><b>34</b>");
    EXPECT_NEAR(text->preferredWidth(), plain, 1e-3f);
    EXPECT_EQ(text->text(), "<color=#ff0000>12</color><b>34</b>");  // kept as given for the renderer
    // Size 60 is twice the label's 30, so the width doubles.
    text->SetText("<size=60>1234</size>");
    EXPECT_NEAR(text->preferredWidth(), 2 * plain, 1e-3f);
    text->supportRichText = false;  // then the tags are text
    EXPECT_GT(text->preferredWidth(), 2 * plain);
    text->SetText("金币");  // CJK characters are as wide as the font size
    EXPECT_NEAR(text->preferredWidth(), 60.0f, 1e-3f);
    // Known tags are removed, while an unknown one such as <x> stays as text.
    EXPECT_EQ(Text::StripRichText("<rotate=-90>3/ 10</rotate> <x>"), "3/ 10 <x>");
}

TEST_F(TextTest, WrappingAtTheRectWidthAddsLinesAndBestFitShrinksToFit) {
    text->SetText("word word word word word word");
    // Taken while wrapping is on, so this is the taller of the two heights.
    const float oneLine = text->preferredHeight();
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    const float unwrapped = text->preferredHeight();
    EXPECT_GT(oneLine, unwrapped);  // 200 units wide: it wraps
    EXPECT_GT(text->preferredWidth(), 200.0f);

    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 40;
    const int size = text->ResolvedFontSize();
    EXPECT_LT(size, 30);
    EXPECT_GE(size, 8);
    TextMeasureRequest r;
    r.text = text->text();
    r.fontSize = size;
    r.wrapWidth = 200;
    EXPECT_LE(Text::ApproximateMeasure(r).y, 60.0f);
    // Best fit is the largest size that still fits: one step more must overflow the 60 units.
    r.fontSize = size + 1;
    EXPECT_GT(Text::ApproximateMeasure(r).y, 60.0f);
}

TEST_F(TextTest, TheRenderersMeasurerIsUsedOnceSet) {
    std::string seen;
    Text::SetMeasurer([&](const TextMeasureRequest& r) {
        seen = std::string(r.text) + "|" + std::string(r.font) + "|" + std::to_string(r.fontSize);
        return glm::vec2(123, 45);
    });
    text->SetText("+1.5K");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 123.0f);
    // The request carries the text, the default font name and the size from SetUp.
    EXPECT_EQ(seen, "+1.5K|UI|30");
    EXPECT_TRUE(Text::hasMeasurer());
}

}  // namespace
}  // namespace uitest
