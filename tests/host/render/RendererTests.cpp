// Renderer: world pass under the offscreen driver, checked by pixels.
#include "RenderFixture.h"

#include <filesystem>

#include "host/core/Log.h"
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

namespace host::test {

TEST_F(RendererTest, CamerasDrawByDepthWithTheirClearFlagsAndCullingMasks) {
    Open();
    const int props = Layers::Define("Props");
    Camera* world = OrthoCamera(5, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1});
    world->cullingMask = Layers::Mask({"Default"});
    Camera* overlay = OrthoCamera(5, {1.5f, 0, -10}, {0, 0, 0}, {1, 1, 0, 1});
    overlay->depth = 1;
    overlay->clearFlags = CameraClearFlags::Depth;
    overlay->cullingMask = 1u << props;
    overlay->rect = {0.5f, 0.0f, 0.5f, 1.0f};  // right half only
    GameObject* a = Box("default", {-1.5f, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
    GameObject* b = Box("props", {1.5f, 0, 0}, {1, 1, 1}, {0, 1, 0, 1});
    b->SetLayer(props);
    for (GameObject* o : {a, b}) o->GetComponent<MeshRenderer>()->material().lit = false;
    Image img = Frame();
    // The world camera shows only the red box; the props camera, drawn later over the right half
    // without clearing colour, adds the green box there (its own projection: a half-width view).
    EXPECT_TRUE(PixelNear(img, 225 - 120, 400, {255, 0, 0}, 2));
    EXPECT_TRUE(PixelNear(img, 337, 400 - 120, {0, 0, 255}, 2));  // the world's picture survives there
    EXPECT_TRUE(PixelNear(img, 337, 400, {0, 255, 0}, 2));  // the props camera's box, centred in its half
    EXPECT_EQ(video->renderer().stats().cameras, 2);

    // Switching a camera off or hiding an object removes it from the picture.
    overlay->enabled = false;
    a->SetActive(false);
    img = Frame();
    EXPECT_TRUE(PixelNear(img, 225 - 120, 400, {0, 0, 255}, 2));
    EXPECT_TRUE(PixelNear(img, 337, 400, {0, 0, 255}, 2));
}

TEST_F(RendererTest, PerspectiveCameraShowsNearerObjectsLarger) {
    Open();
    GameObject* camObj = engine->scene().CreateGameObject("Camera");
    camObj->transform().SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->backgroundColor = {0, 0, 0, 1};
    GameObject* near = Box("near", {0, 1, -5}, {1, 1, 1}, {1, 1, 1, 1});
    GameObject* far = Box("far", {0, -1, 10}, {1, 1, 1}, {1, 1, 1, 1});
    for (GameObject* o : {near, far}) o->GetComponent<MeshRenderer>()->material().lit = false;
    Image img = Frame();
    auto width = [&](glm::vec3 centre) {
        glm::vec3 s = cam->WorldToScreenPoint(centre);
        int y = img.height - 1 - static_cast<int>(s.y), n = 0;
        for (int x = 0; x < img.width; ++x)
            n += img.At(x, y).r > 128 && std::abs(x - static_cast<int>(s.x)) < 150;
        return n;
    };
    int wn = width({0, 1, -5.5f}), wf = width({0, -1, 9.5f});
    // Image size goes with 1 / distance: 5 vs 20 units away (front faces 4.5 and 19.5).
    EXPECT_NEAR(static_cast<double>(wn) / wf, 19.5 / 4.5, 0.25);
    // A screen point maps back onto the same world ray.
    glm::vec3 w = cam->ScreenToWorldPoint({100, 200, 7});
    glm::vec3 s = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(s.x, 100, 0.01);
    EXPECT_NEAR(s.y, 200, 0.01);
    EXPECT_NEAR(s.z, 7, 0.001);
}

TEST_F(RendererTest, TexturedAndTransparentMaterials) {
    // A 2 x 1 sprite: red on the left, blue on the right.
    std::string dir = std::string(MERGEDIG_BINARY_DIR) + "/render_sprites";
    std::filesystem::create_directories(dir);
    Image sprite{2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 255}};
    std::string error;
    ASSERT_TRUE(WritePng(dir + "/stripes.png", sprite, error)) << error;
    TextureCache::SetDefaultDirectories({dir});
    Open();
    TextureCache::SetDefaultDirectories({});
    OrthoCamera(5, {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    GameObject* quad = Box("quad", {0, 2, 0}, {4, 2, 1}, {1, 1, 1, 1}, PrimitiveType::Quad);
    auto& m = quad->GetComponent<MeshRenderer>()->material();
    m.texture = "stripes";
    m.lit = false;
    GameObject* glass = Box("glass", {0, -2, 0}, {4, 2, 1}, {1, 1, 1, 0.5f}, PrimitiveType::Quad);
    glass->GetComponent<MeshRenderer>()->material().lit = false;
    ScopedLogCapture log;
    GameObject* missing = Box("missing", {2.5f, -2, 0}, {1, 1, 1}, {1, 1, 1, 1}, PrimitiveType::Quad);
    missing->GetComponent<MeshRenderer>()->material().texture = "no/such/sprite";
    missing->GetComponent<MeshRenderer>()->material().lit = false;
    Image img = Frame();
    EXPECT_TRUE(PixelNear(img, 225 - 120, 400 - 160, {255, 0, 0}, 3));  // left of the sprite
    EXPECT_TRUE(PixelNear(img, 225 + 120, 400 - 160, {0, 0, 255}, 3));
    EXPECT_TRUE(PixelNear(img, 225, 400 + 160, {128, 128, 128}, 3));        // half white over black
    EXPECT_TRUE(PixelNear(img, 225 + 200, 400 + 160, {255, 255, 255}, 3));  // a missing sprite draws white
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "sprite \"no/such/sprite\" not found; drawn as white"));
}

// A rounded box a few pixels across is drawn as a plain box (no chamfer to see); a large one keeps its
// rounded mesh.
TEST_F(RendererTest, ARoundedBoxAFewPixelsAcrossIsDrawnPlain) {
    Open();  // 80 pixels a unit under the cameras below
    auto triangles = [&](float scale, PrimitiveType mesh) {
        engine->scene().Clear();
        OrthoCamera(5, {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
        Box("piece", {0, 0, 0}, glm::vec3(scale), {1, 0.5f, 0.2f, 1}, mesh);
        Frame();
        return video->renderer().stats().triangles;
    };
    const int64_t plain = triangles(0.05f, PrimitiveType::Box);
    EXPECT_EQ(triangles(0.05f, PrimitiveType::RoundedBox), plain);  // 4 pixels across
    const int64_t rounded = triangles(1.0f, PrimitiveType::RoundedBox);
    EXPECT_GT(rounded, plain);  // 80 pixels across
}

}  // namespace host::test
