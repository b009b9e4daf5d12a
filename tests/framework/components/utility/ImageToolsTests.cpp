// Grey sprites, images set by name from the sprite table, and easing curve names.
#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include "framework/components/ComponentFixture.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/curves/EaseCurve.h"
#include "framework/components/utility/ComTool.h"
#include "framework/components/utility/SceneExtensions.h"
#include "framework/core/FrameworkTables.h"
#include "host/core/Log.h"
#include "host/ui/Image.h"
#include "host/ui/Sprite.h"

namespace {

// Covers three helpers around images: making a grey copy of a sprite, putting a sprite on an image
// by its name in the sprite table, and converting easing curves to and from their names. For
// SetImage the path runs from the image name to a table row, from there to a sprite file or bare
// sprite name, and then to the image. Failures are checked in two ways, by the logged message and
// by what stays unchanged.
TEST(ComToolGrayScale, EveryPixelBecomesTheMeanOfItsColoursAndKeepsItsAlpha) {
    // 3 x 1: pure red half transparent, a mixed pixel whose mean rounds down, white clear.
    std::vector<uint8_t> rgba{255, 0, 0, 128, 10, 20, 31, 255, 255, 255, 255, 0};
    auto texture = host::ui::Texture::FromPixels("tiles", 3, 1, rgba);
    auto source = std::make_shared<host::ui::Sprite>();
    source->name = "tile";
    source->texture = texture;
    // The rect takes in two of the three pixels, yet the whole texture is expected to turn grey,
    // and the rect is carried over to pick out the same part.
    source->rect = host::ui::Rect{1, 0, 2, 1};
    source->pivot = glm::vec2(0.25f, 0.75f);
    source->border = glm::vec4(1.0f);
    source->pixelsPerUnit = 50.0f;

    std::shared_ptr<const host::ui::Sprite> grey = ComTool::GrayScale(source);
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(grey->texture, nullptr);
    // The grey sprite must own a new texture with its own id, because other sprites may share the
    // source's pixels.
    EXPECT_NE(grey->texture, source->texture);
    EXPECT_NE(grey->texture->id(), texture->id());
    EXPECT_EQ(grey->texture->width(), 3);
    EXPECT_EQ(grey->texture->height(), 1);
    // Means by integer division: 255 / 3 = 85, and (10 + 20 + 31) / 3 = 61 / 3 = 20. Alpha stays
    // out of the mean, so the clear white pixel keeps its 255s and its 0.
    EXPECT_EQ(grey->texture->pixels(),
              (std::vector<uint8_t>{85, 85, 85, 128, 20, 20, 20, 255, 255, 255, 255, 0}));
    EXPECT_EQ(grey->rect.x, 1.0f);
    EXPECT_EQ(grey->rect.width, 2.0f);
    EXPECT_EQ(grey->pivot, glm::vec2(0.25f, 0.75f));
    // Border and pixels per unit are not taken from the source, which has 1 and 50; the copy has 0
    // and 100.
    EXPECT_EQ(grey->border, glm::vec4(0.0f));
    EXPECT_EQ(grey->pixelsPerUnit, 100.0f);
    // The source is untouched.
    EXPECT_EQ(texture->pixels(), rgba);
}

TEST(ComToolGrayScale, NoSpriteOrNoPixelsIsLoggedAndYieldsNone) {
    testsupport::ExpectErrorLog("cannot decode");
    host::ScopedLogCapture log;
    EXPECT_EQ(ComTool::GrayScale(nullptr), nullptr);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "GrayScale: no sprite given"));

    auto bare = std::make_shared<host::ui::Sprite>();
    bare->name = "bare";
    EXPECT_EQ(ComTool::GrayScale(bare), nullptr);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "GrayScale: sprite 'bare' has no texture"));

    // A file texture is created with a given size and without an error; the missing file shows
    // only when GrayScale asks for the pixels.
    auto unreadable =
        host::ui::Sprite::Create(host::ui::Texture::FromFile("gone", "/nonexistent/gone.png", 4, 4), "gone");
    EXPECT_EQ(ComTool::GrayScale(unreadable), nullptr);
    EXPECT_TRUE(
        log->Contains(host::LogLevel::Error, "GrayScale: the pixels of sprite 'gone' can not be read"));
}

class SetImageTest : public fwtest::ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        // The sprite library is static and would carry loaded sprites over between tests, so it is
        // emptied before and after each one.
        host::ui::SpriteLibrary::Clear();
        tables = Add<GameFrame::DataTableComponent>("DataTable");
        Step();
        auto* table = tables->CreateDataTable<GameFrame::SpriteConfigInfo>();
        // The rows stand for three cases: a path with folder and extension, a bare sprite name,
        // and a path with no file behind it.
        table->AddDataRow(Row(1, "icon_tick", "Sprites/Checkmark.png"));
        table->AddDataRow(Row(2, "icon_ring", "Ring"));
        table->AddDataRow(Row(3, "icon_gone", "Sprites/NoSuchSprite.png"));
        image = engine->scene().CreateGameObject("Icon")->AddComponent<host::ui::Image>();
    }
    void TearDown() override {
        host::ui::SpriteLibrary::Clear();
        ComponentFixture::TearDown();
    }
    static GameFrame::SpriteConfigInfo Row(int32_t id, std::string name, std::string sprite) {
        GameFrame::SpriteConfigInfo r;
        r.ID = id;
        r.ImageName = std::move(name);
        r.ImageSprite = std::move(sprite);
        return r;
    }
    GameFrame::DataTableComponent* tables = nullptr;
    host::ui::Image* image = nullptr;
};

TEST_F(SetImageTest, PutsTheSpriteOfTheRowNamedOnTheImage) {
    SceneExtensions::SetImage(image, "icon_tick");
    ASSERT_NE(image->sprite(), nullptr);
    // The sprite is named after its file, without folder and extension.
    EXPECT_EQ(image->sprite()->name, "Checkmark");
    SceneExtensions::SetImage(image, "icon_ring");  // a bare sprite name works as well
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name, "Ring");
    EXPECT_FALSE(log->Contains(host::LogLevel::Error, "is not find in SpriteConfigInfo"));
}

TEST_F(SetImageTest, AMissingRowOrSpriteIsLoggedAndTheImageKeepsItsSprite) {
    SceneExtensions::SetImage(image, "icon_tick");
    // The sprite set here is the reference for the rest of the test: each failing call below on
    // this image must leave this very object in place.
    const auto before = image->sprite();
    ASSERT_NE(before, nullptr);

    SceneExtensions::SetImage(image, "icon_star");
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "imageName:icon_star is not find in SpriteConfigInfo"));
    EXPECT_EQ(image->sprite(), before);
    SceneExtensions::SetImage(image, "ICON_TICK");  // names are exact
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "imageName:ICON_TICK is not find in SpriteConfigInfo"));
    EXPECT_EQ(image->sprite(), before);

    // The row is found this time, but its file isn't, so the message names the path as well.
    SceneExtensions::SetImage(image, "icon_gone");
    EXPECT_TRUE(log->Contains(
        host::LogLevel::Error,
        "imageName:icon_gone in SpriteConfigInfo: Sprites/NoSuchSprite.png: not found or not a PNG"));
    EXPECT_EQ(image->sprite(), before);

    // A null image is reported and the call returns without touching anything.
    SceneExtensions::SetImage(nullptr, "icon_tick");
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "SetImage: no image to show imageName:icon_tick"));

    // Without the data table component there is no row either.
    host::Destroy(tables->gameObject());
    Step();
    // The icon_ring row was valid until its component went, so the error comes from the missing
    // table; the message is the same as for a missing row.
    SceneExtensions::SetImage(image, "icon_ring");
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "imageName:icon_ring is not find in SpriteConfigInfo"));
    EXPECT_EQ(image->sprite(), before);
}

TEST(EaseCurveNames, EveryMemberHasItsNameInValueOrder) {
    const std::vector<EaseCurve>& values = GameFrame::EnumValues<EaseCurve>();
    ASSERT_EQ(values.size(), static_cast<size_t>(EaseCurveCount));
    // Values run from 0 without gaps, so a curve can be cast to its index in this list and back.
    for (int32_t v = 0; v < EaseCurveCount; ++v) EXPECT_EQ(static_cast<int32_t>(values[v]), v);
    const struct {
        EaseCurve curve;
        const char* name;
    } cases[] = {{EaseCurve::Linear, "Linear"},       {EaseCurve::OutQuint, "OutQuint"},
                 {EaseCurve::InOutBack, "InOutBack"}, {EaseCurve::InBack, "InBack"},
                 {EaseCurve::OutBack, "OutBack"},     {EaseCurve::InOutElastic, "InOutElastic"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameFrame::EnumName(c.curve), c.name);
        EaseCurve parsed = EaseCurve::Linear;
        EXPECT_TRUE(GameFrame::TryParseEnum(c.name, parsed));
        EXPECT_EQ(parsed, c.curve);
    }
    // A value without a member is given as its number in digits.
    EXPECT_EQ(GameFrame::EnumName(static_cast<EaseCurve>(31)), "31");
    EaseCurve untouched = EaseCurve::OutSine;
    // Parsing is case-sensitive, and a failed parse leaves the output as it was. OutSine is used
    // as the start value so that a reset to Linear, the member with value 0, would show.
    EXPECT_FALSE(GameFrame::TryParseEnum("inback", untouched));
    EXPECT_EQ(untouched, EaseCurve::OutSine);
}

}  // namespace
