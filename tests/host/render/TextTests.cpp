// Text: rich-text parsing, measurement, wrapping and the layout cache.
#include <gtest/gtest.h>

#include "host/render/RichText.h"
#include "host/render/Text.h"

namespace host::test {

// Parses tagged strings into styled runs first, then has the shared TextEngine measure, wrap,
// cache and place text. Parsing needs no engine, so the RichText tests are plain ones, while the
// fixture tests stop in SetUp when the engine is not ready. The engine is a single instance used
// by the whole process, so its counters carry over between tests and are compared with values read
// earlier in the same test. Expected sizes come from measuring simpler strings at the same font
// size, not from fixed pixel counts, which keeps the checks independent of the exact font metrics.
TEST(RichText, TagsChangeTheStyleAndUnknownOrBrokenTagsStayText) {
    TextStyle base;
    base.size = 20;
    struct Case {
        const char* in;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"plain", {"plain"}},
        {"a<b>b</b>c", {"a", "b", "c"}},
        {"<color=#ff0000>red</color>", {"red"}},
        {"x<u>y</u>", {"x<u>y</u>"}},
        {"1 < 2 > 0", {"1 < 2 > 0"}},
        {"<size=abc>t", {"<size=abc>t"}},
        {"<color=#12>t", {"<color=#12>t"}},
        {"</b>t", {"t"}},
        {"<rotate=-90>5/ 10</rotate>", {"5/ 10"}},
        // Found by fuzzing: not-a-number sizes and angles were taken.
        {"<size=NaN>t", {"<size=NaN>t"}},
        {"<rotate=-inf>t", {"<rotate=-inf>t"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        std::vector<std::string> got;
        for (auto& r : ParseRichText(c.in, base)) got.push_back(r.text);
        EXPECT_EQ(got, c.texts);
    }
}

TEST(RichText, NestedTagsRestoreOnlyTheirOwnProperty) {
    TextStyle base;
    base.size = 20;
    base.color = {1, 1, 1, 0.5f};
    // The closing tags come in a different order from the opening ones on purpose. The runs are A
    // (bold, green, 40), B (green, 40), C (green, 20), D (base style) and E (rotated and italic),
    // so each closing tag has to undo one property and leave the others alone.
    auto runs = ParseRichText("<b><color=#00ff00><size=40>A</b>B</size>C</color>D<rotate=30><i>E", base);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_TRUE(runs[0].style.bold);
    EXPECT_EQ(runs[0].style.size, 40.0f);
    EXPECT_EQ(runs[0].style.color, glm::vec4(0, 1, 0, 0.5f));  // tag colour keeps the label's alpha
    EXPECT_FALSE(runs[1].style.bold);                          // </b> ended bold only
    EXPECT_EQ(runs[1].style.size, 40.0f);
    EXPECT_EQ(runs[2].style.size, 20.0f);
    EXPECT_EQ(runs[2].style.color, glm::vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(runs[3].style.color, base.color);
    EXPECT_EQ(runs[4].text, "E");
    EXPECT_EQ(runs[4].style.rotation, 30.0f);
    EXPECT_TRUE(runs[4].style.italic);
    EXPECT_EQ(StripRichText("<b>1</b><color=#ffffff>2</color><x>"), "12<x>");
}

TEST(RichText, BrokenUtf8BecomesReplacementCharacters) {
    // The literal is split because a hex escape takes in every hex digit that follows: written as
    // one piece, the b would become part of the escape.
    EXPECT_EQ(DecodeUtf8("a\xff"
                         "b"),
              U"a\uFFFDb");
    EXPECT_EQ(DecodeUtf8("\xe9\x87\x91"), U"\u91d1");
    // A three-byte sequence cut after two bytes gives one replacement character for each byte, not
    // one for the whole sequence.
    EXPECT_EQ(DecodeUtf8("\xe9\x87"), U"\uFFFD\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xc0\x80"), U"\uFFFD\uFFFD");  // overlong
}

class TextEngineTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the test body be skipped, so the tests below may rely on a
    // ready engine.
    void SetUp() override { ASSERT_TRUE(TextEngine::Get().Ready()) << TextEngine::Get().error(); }
    TextEngine& text = TextEngine::Get();
};

TEST_F(TextEngineTest, FindsTheUiAndCjkFontsAndHonoursOverrides) {
    FontFiles found = FindFontFiles();
    EXPECT_NE(found.ui.find("Dosis"), std::string::npos) << found.ui;
    EXPECT_NE(found.cjk.find("wqy"), std::string::npos) << found.cjk;
    // Each override field stands alone: the filled one is taken as given, though no such file need
    // exist, and the empty one falls back to the font search.
    FontFiles over = FindFontFiles({"/some/where/Ui.ttf", ""});
    EXPECT_EQ(over.ui, "/some/where/Ui.ttf");
    EXPECT_EQ(over.cjk, found.cjk);
}

TEST_F(TextEngineTest, PreferredWidthGrowsWithTextAndSizeAndIgnoresTags) {
    glm::vec2 a = text.Measure("Gold", 28);
    glm::vec2 ab = text.Measure("Gold Gold", 28);
    glm::vec2 big = text.Measure("Gold", 56);
    EXPECT_GT(a.x, 20.0f);
    // Strictly more than twice, because the space between the words has a width too.
    EXPECT_GT(ab.x, 2 * a.x);
    EXPECT_NEAR(big.x, 2 * a.x, a.x * 0.15f);
    EXPECT_FLOAT_EQ(text.Measure("<color=#ff0000>Gold</color>", 28).x, a.x);
    // Bold may be wider but not noticeably narrower; half a pixel is left for rounding.
    EXPECT_GT(text.Measure("<b>Gold</b>", 28).x, a.x - 0.5f);
    EXPECT_GT(text.Measure("<size=56>Gold</size>", 28).x, 1.8f * a.x);
    // Chinese comes from the fallback face: about one em per character.
    EXPECT_NEAR(text.Measure("金币金币", 28).x, 4 * 28.0f, 28.0f);
    // Two lines: as wide as the longer, twice as tall.
    glm::vec2 two = text.Measure("Gold\nGold Gold", 28);
    EXPECT_FLOAT_EQ(two.x, ab.x);
    EXPECT_FLOAT_EQ(two.y, text.Measure("A\nA", 28).y);
    EXPECT_GT(two.y, 1.5f * a.y);
}

TEST_F(TextEngineTest, WrappingBreaksAtSpacesOrBetweenChineseCharacters) {
    TextSettings s;
    s.fontSize = 28;
    s.wrap = true;
    s.text = "one two three four";
    // The box fits "one two" with 2 pixels to spare, so the longer "three four" has to split and
    // the text takes three lines. A box height of 0 does not limit the measured height.
    s.box = {text.Measure("one two", 28).x + 2, 0};
    glm::vec2 wrapped = text.Measure(s);
    EXPECT_LE(wrapped.x, s.box.x);
    EXPECT_FLOAT_EQ(wrapped.y, text.Measure("one two\nthree\nfour", 28).y);
    s.text = "金币金币金币";
    // At about one em per character, 3.5 em holds three characters. Six characters therefore make
    // two lines although there is no space to break at.
    s.box = {28 * 3.5f, 0};
    EXPECT_FLOAT_EQ(text.Measure(s).y, text.Measure("金\n金", 28).y);
    // A word longer than the box breaks between letters rather than overflow.
    s.text = "unbreakable";
    // Room for about four letters a line: the eleven letters of the word need three lines.
    s.box = {text.Measure("unbr", 28).x + 1, 0};
    EXPECT_EQ(text.Layout(s, 1.0f).lines, 3);
    EXPECT_LE(text.Measure(s).x, s.box.x);
}

TEST_F(TextEngineTest, UnchangedLabelsAreLaidOutAndRasterisedOnce) {
    TextSettings s;
    s.text = "Cached <b>label</b> 金";
    s.fontSize = 31;
    s.box = {300, 60};
    s.alignment = TextAnchor::MiddleCenter;
    const TextLayout& first = text.Layout(s, 1.0f);
    size_t quads = first.quads.size();
    // Six letters of "Cached", five of "label" and one Chinese character make at least 12 quads;
    // the spaces are not relied on.
    EXPECT_GE(quads, 12u);
    // Read after the first layout, so that work done for this label or by earlier tests is not
    // counted below.
    uint64_t built = text.layoutsBuilt(), glyphs = text.rasterisedGlyphs();
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(text.Layout(s, 1.0f).quads.size(), quads);
        // Collect runs after each simulated frame, and a label that is used every frame has to
        // survive it.
        text.Collect();
    }
    EXPECT_EQ(text.layoutsBuilt(), built);
    EXPECT_EQ(text.rasterisedGlyphs(), glyphs);
    // A new text reuses the glyphs it shares.
    s.text = "Cached 金 Cached";
    text.Layout(s, 1.0f);
    EXPECT_EQ(text.layoutsBuilt(), built + 1);
    EXPECT_EQ(text.rasterisedGlyphs(), glyphs);
}

TEST_F(TextEngineTest, AlignmentPlacesTheTextInsideTheBox) {
    TextSettings s;
    s.text = "Hi";
    s.fontSize = 30;
    s.box = {400, 200};
    auto bounds = [&](TextAnchor a) {
        s.alignment = a;
        // The bounds start inverted, so the first corner replaces both. Without any quads they
        // would stay inverted and the checks would fail.
        glm::vec2 mn(1e9f), mx(-1e9f);
        for (auto& q : text.Layout(s, 1.0f).quads)
            for (auto& c : q.corners) mn = glm::min(mn, c), mx = glm::max(mx, c);
        return std::pair(mn, mx);
    };
    auto [ulMin, ulMax] = bounds(TextAnchor::UpperLeft);
    EXPECT_LT(ulMin.x, 10.0f);
    // y grows upwards: in a box 200 high, text at the top reaches above 170 and text at the bottom
    // starts below 15.
    EXPECT_GT(ulMax.y, 170.0f);
    auto [mcMin, mcMax] = bounds(TextAnchor::MiddleCenter);
    EXPECT_NEAR((mcMin.x + mcMax.x) / 2, 200.0f, 4.0f);
    EXPECT_NEAR((mcMin.y + mcMax.y) / 2, 100.0f, 8.0f);
    auto [lrMin, lrMax] = bounds(TextAnchor::LowerRight);
    EXPECT_GT(lrMax.x, 390.0f);
    EXPECT_LT(lrMin.y, 15.0f);
}

TEST_F(TextEngineTest, RotateTurnsEachCharacterAboutItsOwnCentre) {
    TextSettings s;
    s.text = "<rotate=90>I</rotate>";
    s.fontSize = 40;
    // The quad is copied out, so it does not depend on the layout staying in the cache when the
    // next one is built.
    const auto q = text.Layout(s, 1.0f).quads.at(0);
    s.text = "I";
    const auto u = text.Layout(s, 1.0f).quads.at(0);
    auto extent = [](const GlyphQuad& g) {
        glm::vec2 mn(1e9f), mx(-1e9f);
        for (auto& c : g.corners) mn = glm::min(mn, c), mx = glm::max(mx, c);
        return mx - mn;
    };
    // A tall, thin "I" turned a quarter is wide and flat.
    EXPECT_GT(extent(u).y, 2 * extent(u).x);
    EXPECT_GT(extent(q).x, 2 * extent(q).y);
}

}  // namespace host::test
