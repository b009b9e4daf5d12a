// Renderer: world pass under the offscreen driver, checked by pixels.
#include "RenderFixture.h"

#include "host/render/Renderer.h"

namespace host::test {

using RendererTest = RenderFixture;

TEST_F(RendererTest, UnlitBoxFillsItsProjectedSquareAndBackgroundElsewhere) {
    Open();
    OrthoCamera(5.0f, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1});
    GameObject* box = Box("box", {0, 0, 0}, {2, 2, 2}, {1, 0, 0, 1});
    box->GetComponent<MeshRenderer>()->material().lit = false;
    Image img = Frame();
    SaveArtefact(img, "render_unlit_box.png");
    ASSERT_EQ(img.width, 450);
    ASSERT_EQ(img.height, 800);
    // 800 px tall view spans 10 units: 80 px per unit; the box spans 160 px.
    EXPECT_TRUE(PixelNear(img, 225, 400, {255, 0, 0}, 2));
    EXPECT_TRUE(PixelNear(img, 225 + 70, 400 - 70, {255, 0, 0}, 2));
    EXPECT_TRUE(PixelNear(img, 225 + 90, 400, {0, 0, 255}, 2));
    EXPECT_TRUE(PixelNear(img, 225, 400 + 90, {0, 0, 255}, 2));
}

}  // namespace host::test
