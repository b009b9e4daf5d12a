// Sprites: the generated PNGs in assets/Sprites load by name with their settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/assets/Paths.h"
#include "host/core/Log.h"
#include "host/ui/Sprite.h"

namespace {

using namespace host::ui;

// Checks that sprites are found by name, decoded to four bytes a pixel and cached, and that bad
// names give an exact message. The library's folder is shared static state, so the fixture points
// it at the assets before a test and resets it afterwards. A last test builds textures and a
// sprite from pixels in code and needs no folder.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { SpriteLibrary::SetDirectory(MERGEDIG_ASSETS_DIR "/Sprites"); }
    void TearDown() override { SpriteLibrary::SetDirectory(""); }
};

TEST_F(SpriteTest, EveryCommittedSpriteLoadsAndDecodes) {
    const auto names = SpriteLibrary::Names();
    for (const char* expected : {"Checkmark", "Circle", "Ring", "Square", "UISprite"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string error;
        auto sprite = SpriteLibrary::Find(name, &error);
        // These two stop the test on failure, since the lines below dereference the sprite and its
        // texture.
        ASSERT_TRUE(sprite) << error;
        ASSERT_TRUE(sprite->texture);
        EXPECT_EQ(sprite->rect.width, float(sprite->texture->width()));
        const auto& px = sprite->texture->pixels();
        EXPECT_EQ(px.size(), size_t(sprite->texture->width()) * sprite->texture->height() * 4);
        EXPECT_EQ(SpriteLibrary::Find(name), sprite);  // cached
    }
    auto circle = SpriteLibrary::Find("Circle");
    const auto& px = circle->texture->pixels();
    const int w = circle->texture->width();
    // Row w / 2, column w / 2, then byte 3 for alpha. Using the width for the row too relies on a
    // square image: at w = 64 the index is (32 * 64 + 32) * 4 + 3 = 8323.
    EXPECT_EQ(px[size_t((w / 2) * w + w / 2) * 4 + 3], 255);  // opaque in the middle
    EXPECT_EQ(px[3], 0);                                      // clear in the corner
    EXPECT_EQ(SpriteLibrary::Find("UISprite")->border, glm::vec4(12, 12, 12, 12));
    EXPECT_EQ(SpriteLibrary::Find("Circle")->border, glm::vec4(0.0f));
}

TEST_F(SpriteTest, BadNamesAreRefusedWithAMessage) {
    struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"Missing", "Sprites/Missing.png: not found or not a PNG"},
        {"../Config/Sprites", "\"../Config/Sprites\" is not a sprite name"},
        {"", "\"\" is not a sprite name"},
        {"Sprites", "Sprites/Sprites.png: not found or not a PNG"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(SpriteLibrary::Find(c.name, &error));
        EXPECT_EQ(error, c.error);
    }
    // Without a folder of its own the library follows the asset root.
    const std::filesystem::path savedRoot = host::Paths::AssetRoot();
    SpriteLibrary::SetDirectory("");
    host::Paths::SetAssetRoot("");
    std::string error;
    EXPECT_FALSE(SpriteLibrary::Find("Circle", &error));
    EXPECT_EQ(error, "sprite \"Circle\": the sprite folder is not set");
    host::Paths::SetAssetRoot(MERGEDIG_ASSETS_DIR);
    EXPECT_TRUE(SpriteLibrary::Find("Circle"));
    host::Paths::SetAssetRoot(savedRoot);
}

TEST(Sprite, CodeMadeTexturesKeepTheirPixelsAndRefuseWrongSizes) {
    auto t = Texture::FromPixels("Grey", 2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(t->pixels().size(), 8u);
    EXPECT_NE(t->id(), Texture::FromPixels("Other", 1, 1, {0, 0, 0, 0})->id());
    host::ScopedLogCapture capture;
    // A 2 x 2 texture needs 16 bytes. With 3 the call still returns a texture, but one without
    // pixels, and logs the reason.
    auto bad = Texture::FromPixels("Bad", 2, 2, {1, 2, 3});
    EXPECT_TRUE(bad->pixels().empty());
    EXPECT_TRUE(capture->Contains(host::LogLevel::Error, "texture Bad: 3 bytes for 2x2 RGBA pixels"));
    auto s = Sprite::Create(t);
    // The sprite takes its name from the texture and covers all of it.
    EXPECT_EQ(s->name, "Grey");
    EXPECT_EQ(s->uvRect(), glm::vec4(0, 0, 1, 1));
}

}  // namespace
