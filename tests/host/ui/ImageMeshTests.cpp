// Image meshes: filled amounts, 9-slice borders and tiling.
#include <cmath>

#include "UITestSupport.h"

namespace uitest {
namespace {

// Meshes made by an Image are measured by area, centroid, winding, uv and colour, so the
// filled-image checks do not depend on how a shape is cut into triangles. The two helpers walk the
// index list in threes, and the fixture supplies one 200 x 100 image centred on its own origin.
// Each test sets the image up and then calls PopulateMesh; where a mesh is used again it is
// cleared first.
glm::vec2 Centroid(const UIMesh& m) {
    // Area-weighted centroid of the triangles.
    glm::vec2 sum(0.0f);
    float area = 0.0f;
    // Written as i + 2 < size because size() - 2 would wrap round on an empty list.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        glm::vec2 a(m.vertices[m.indices[i]].position), b(m.vertices[m.indices[i + 1]].position),
            c(m.vertices[m.indices[i + 2]].position);
        // Half the cross product of two edges; abs makes the weight independent of winding.
        float t = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        sum += (a + b + c) / 3.0f * t;
        area += t;
    }
    // An empty mesh gives the origin instead of a division by zero.
    return area > 0 ? sum / area : glm::vec2(0.0f);
}

bool AllCounterClockwise(const UIMesh& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        glm::vec2 a(m.vertices[m.indices[i]].position), b(m.vertices[m.indices[i + 1]].position),
            c(m.vertices[m.indices[i + 2]].position);
        // Twice the signed area, positive for counter-clockwise. The small tolerance lets
        // zero-area triangles through, and an empty mesh passes.
        if ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y) < -1e-4f) return false;
    }
    return true;
}

class ImageMeshTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        GameObject* canvas = MakeCanvas("Canvas");
        image =
            MakeBox(canvas, "Bar", {375, 667}, {200, 100})->GetComponent<Image>();  // rect -100..100, -50..50
    }
    Image* image = nullptr;
};

TEST_F(ImageMeshTest, FilledImagesCoverTheirAmountFromTheirOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        // The meaning depends on the method: 0 is left for Horizontal but bottom for Vertical and
        // Radial360, where 2 is top.
        int origin;
        bool clockwise;
        float amount;
        // Radial sweeps are spread over the rect so that this matches the amount: an eighth from
        // the bottom, clockwise, is the triangle (0,0), (0,-50), (-100,-50), with area 2500 of
        // 20000 and centroid (-33.3,-33.3).
        float areaFraction;
        glm::vec2 centroid;  // of the covered part, in the rect's local space (-100..100, -50..50)
    } cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {-75, 0}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {75, 0}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, 0.5f, {0, -25}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0, 25}},
        {"nothing", FillMethod::Horizontal, 0, true, 0.0f, 0.0f, {0, 0}},
        {"radial 360 from the top, clockwise, a quarter",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         0.25f,
         {50, 25}},
        {"radial 360 from the top, counter-clockwise, a quarter",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         0.25f,
         {-50, 25}},
        {"radial 360 from the bottom, an eighth",
         FillMethod::Radial360,
         0,
         true,
         0.125f,
         0.125f,
         {-100.0f / 3, -100.0f / 3}},
        {"radial 360, three quarters: all but the top-left",
         FillMethod::Radial360,
         2,
         true,
         0.75f,
         0.75f,
         {50.0f / 3, -25.0f / 3}},
        {"radial 360, full", FillMethod::Radial360, 1, true, 1.0f, 1.0f, {0, 0}},
        {"radial 180 from the bottom edge, half", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {-50, 0}},
        {"radial 90 from the bottom-left corner, half",
         FillMethod::Radial90,
         0,
         true,
         0.5f,
         0.5f,
         {-100.0f / 3, 50.0f / 3}},
    };
    const float fullArea = 200.0f * 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->type = ImageType::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        UIMesh mesh;
        image->PopulateMesh(mesh);
        EXPECT_NEAR(mesh.Area() / fullArea, c.areaFraction, 1e-4f);
        // With no area there is no meaningful centroid, so the row with amount 0 skips it.
        if (c.areaFraction > 0) ExpectVec2Near(Centroid(mesh), c.centroid, 0.05f);
        EXPECT_TRUE(AllCounterClockwise(mesh));
        for (const UIVertex& v : mesh.vertices) {
            // uv follows position across the whole rect (no sprite: 0..1).
            EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-4f);
            EXPECT_NEAR(v.uv.y, (v.position.y + 50) / 100, 1e-4f);
        }
    }
    image->SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    // NaN fails every ordered comparison, so a plain min/max clamp may let it through; it must
    // come out as 0.
    image->SetFillAmount(NAN);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(ImageMeshTest, SlicedImagesKeepTheirBordersAndTiledOnesRepeat) {
    auto texture = Texture::FromPixels("Frame", 32, 32, std::vector<uint8_t>(32 * 32 * 4, 255));
    image->SetSprite(Sprite::Create(texture, "Frame", {8, 8, 8, 8}));
    image->type = ImageType::Sliced;
    UIMesh mesh;
    image->PopulateMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 9u * 4u);
    EXPECT_NEAR(mesh.Area(), 200.0f * 100.0f, 1e-2f);
    // The lower-left corner piece is 8 x 8 units and shows the sprite's corner (uv 0..0.25).
    EXPECT_EQ(mesh.vertices[0].position, glm::vec3(-100, -50, 0));
    EXPECT_EQ(mesh.vertices[2].position, glm::vec3(-92, -42, 0));
    EXPECT_NEAR(mesh.vertices[2].uv.x, 0.25f, 1e-6f);
    image->fillCenter = false;
    mesh.Clear();
    image->PopulateMesh(mesh);
    // Without the centre, a piece of 200 - 2 * 8 = 184 by 100 - 2 * 8 = 84 is missing from the
    // area.
    EXPECT_NEAR(mesh.Area(), 200.0f * 100.0f - 184.0f * 84.0f, 1e-2f);

    image->type = ImageType::Tiled;  // 32-unit tiles over 200 x 100: 7 x 4, the last ones cut
    mesh.Clear();
    image->PopulateMesh(mesh);
    // 200 / 32 = 6.25 and 100 / 32 = 3.125 round up to 7 and 4. fillCenter is still false and the
    // sprite keeps its borders, yet the tiles cover the whole rect.
    EXPECT_EQ(mesh.vertices.size(), 7u * 4u * 4u);
    EXPECT_NEAR(mesh.Area(), 200.0f * 100.0f, 1e-2f);

    image->type = ImageType::Simple;
    image->preserveAspect = true;  // a square sprite in a 2:1 rect: 100 x 100 in the middle
    mesh.Clear();
    image->PopulateMesh(mesh);
    EXPECT_NEAR(mesh.Area(), 100.0f * 100.0f, 1e-2f);
    ExpectVec2Near(Centroid(mesh), {0, 0});
}

TEST_F(ImageMeshTest, TheMeshCarriesTheFinalColour) {
    image->SetColor({1, 0.5f, 0.25f, 0.8f});
    // The zero duration makes the tint apply at once, with no step needed before the mesh is read.
    image->CrossFadeColor({0.5f, 1, 1, 0.5f}, 0);
    // The group sits on the canvas above the image and affects only alpha: 0.8 * 0.5 * 0.5 = 0.2,
    // while red is 1 * 0.5 = 0.5.
    image->gameObject()->parent()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    UIMesh mesh;
    image->PopulateMesh(mesh);
    ASSERT_FALSE(mesh.vertices.empty());
    const glm::vec4 c = mesh.vertices[0].color;
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.g, 0.5f, 1e-5f);
    EXPECT_NEAR(c.b, 0.25f, 1e-5f);
    EXPECT_NEAR(c.a, 0.8f * 0.5f * 0.5f, 1e-5f);
}

}  // namespace
}  // namespace uitest
