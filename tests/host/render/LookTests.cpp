// The world's look: rounded meshes, linear hemisphere lighting, pit shadows,
// colour variation and multisampling, checked by geometry and by pixels.
#include "RenderFixture.h"

#include <cmath>

#include "host/render/Mesh.h"

namespace host::test {

namespace {
// The world shader's sRGB curve (a power of 2).
int Encode(float linear) {
    return static_cast<int>(std::lround(std::sqrt(std::clamp(linear, 0.0f, 1.0f)) * 255.0f));
}
float Decode(float srgb) {
    return srgb * srgb;
}
}  // namespace

TEST(PrimitiveMeshes, EveryTriangleFacesTheWayItsNormalsSay) {
    for (int t = 0; t < PrimitiveTypeCount; ++t) {
        const auto type = static_cast<PrimitiveType>(t);
        SCOPED_TRACE(PrimitiveTypeName(type));
        MeshData m = BuildPrimitive(type);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // Rounded shapes at a radius of 0.05 in their own units, as the renderer places them.
        auto at = [&](uint32_t i) { return m.vertices[i].position + m.vertices[i].bevel * 0.05f; };
        int wrong = 0, faces = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
            const glm::vec3 n = glm::cross(at(b) - at(a), at(c) - at(a));
            if (glm::length(n) < 1e-6f) continue;  // the poles of round shapes
            ++faces;
            const glm::vec3 avg = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
            wrong += glm::dot(n, avg) <= 0.0f;
        }
        EXPECT_GT(faces, 0);
        EXPECT_EQ(wrong, 0);
        for (const Vertex& v : m.vertices) {
            const glm::vec3 p = v.position + v.bevel * 0.05f;
            // Rounding only pulls a surface in.
            EXPECT_TRUE(glm::all(glm::lessThanEqual(p, m.boundsMax + 1e-4f)) &&
                        glm::all(glm::greaterThanEqual(p, m.boundsMin - 1e-4f)));
            EXPECT_GT(v.ao, 0.0f);
            EXPECT_LE(v.ao, 1.0f);
        }
    }
}

using LookTest = RenderFixture;

TEST_F(LookTest, RoundedBoxKeepsItsEdgeRadiusWhateverItsScaleAndDarkensItsRim) {
    Open();
    // 80 px a unit; a flat 4 x 4 slab seen from above, and a 0.5 unit radius.
    OrthoCamera(5.0f, {0, 10, 0}, {90, 0, 0}, {0, 0, 1, 1});
    GameObject* slab = Box("slab", {0, 0, 0}, {4, 0.5f, 4}, {1, 1, 1, 1}, PrimitiveType::RoundedBox);
    // No light in the scene: lit surfaces show their colour times their occlusion.
    // A radius of 0.5 is clamped to 0.18 of the smallest side: 0.09 units, 7 px.
    slab->GetComponent<MeshRenderer>()->material().bevel = 0.5f;
    Image img = Frame();
    SaveArtefact(img, "look_rounded_box.png");
    // The slab's corner is cut by the rounding: its outermost pixel shows the background.
    EXPECT_TRUE(PixelNear(img, 225 - 159, 400 - 159, {0, 0, 255}, 30));
    // The middle is the full colour; the rim band (within 2.5 radii of the edge) is darker.
    EXPECT_TRUE(PixelNear(img, 225, 400, {255, 255, 255}, 2));
    const glm::u8vec4 rim = img.At(225 + 155, 400);
    EXPECT_LT(rim.r, 245);
    EXPECT_GT(rim.r, 150);
}

TEST_F(LookTest, LightIsLinearWithSkyAboveAndGroundBounceBelow) {
    Open();
    OrthoCamera(5.0f, {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    GameObject* l = engine->scene().CreateGameObject("Light");
    l->transform().SetLocalEulerAngles({0, 0, 0});  // shines along +z: lights faces towards the camera
    auto* light = l->AddComponent<Light>();
    light->intensity = 0.5f;
    light->ambient = glm::vec3(0.2f);
    light->groundAmbient = glm::vec3(0.0f);
    // A quad facing the camera: half sky, half ground bounce, plus the key light.
    GameObject* front = Box("front", {0, 0, 0}, {4, 4, 1}, {0.5f, 0.5f, 0.5f, 1}, PrimitiveType::Quad);
    Image img = Frame();
    const float base = Decode(0.5f);
    const int expect = Encode(base * (0.5f * 0.2f + 0.5f));
    EXPECT_TRUE(PixelNear(img, 225, 400, {expect, expect, expect}, 3));

    // Facing up with the light sideways: sky only. Facing down: the ground's colour only.
    l->transform().SetLocalEulerAngles({0, 90, 0});
    light->groundAmbient = glm::vec3(0.05f, 0.0f, 0.0f);
    GameObject* cam = engine->scene().FindObjectOfType<Camera>()->gameObject();
    cam->transform().SetLocalPosition({0, 10, 0});
    cam->transform().SetLocalEulerAngles({90, 0, 0});
    front->transform().SetLocalEulerAngles({90, 0, 0});  // faces up
    img = Frame();
    const int up = Encode(base * 0.2f);
    EXPECT_TRUE(PixelNear(img, 225, 400, {up, up, up}, 3));
    front->transform().SetLocalEulerAngles({-90, 0, 0});
    cam->transform().SetLocalPosition({0, -10, 0});
    cam->transform().SetLocalEulerAngles({-90, 0, 0});
    img = Frame();
    EXPECT_TRUE(PixelNear(img, 225, 400, {Encode(base * 0.05f), 0, 0}, 3));
}

TEST_F(LookTest, ThePitsRimShadesTheFloorOnTheLightsSide) {
    Open();
    OrthoCamera(8.0f, {0, 10, 0}, {90, 0, 0}, {0, 0, 0, 1});
    GameObject* l = engine->scene().CreateGameObject("Light");
    // From the -x side, 45 degrees up: the rim casts a shadow one pit depth wide on the -x side.
    l->transform().SetLocalEulerAngles({45, 90, 0});
    auto* light = l->AddComponent<Light>();
    light->ambient = glm::vec3(0.1f);
    GameObject* floor = Box("floor", {0, -2.0f, 0}, {10, 10, 1}, {0.8f, 0.8f, 0.8f, 1}, PrimitiveType::Quad);
    floor->transform().SetLocalEulerAngles({90, 0, 0});
    Image open = Frame();
    GameObject* pit = engine->scene().CreateGameObject("Pit");
    pit->transform().SetLocalPosition({0, 0, 0});
    pit->AddComponent<HoleShadow>()->size = {6, 6};
    Image shaded = Frame();
    SaveArtefact(shaded, "look_pit_shadow.png");
    // 50 px a unit. The floor lies 2 below the rim and the light comes in at 45 degrees, so the
    // shadow reaches 2 in from the -x wall (x = -3): x = -2.5 is in it, x = -0.5 and x = 2 are in
    // the light, x = 4 is outside the pit.
    auto px = [](float x) { return static_cast<int>(225 + x * 50); };
    EXPECT_LT(shaded.At(px(-2.5f), 400).r, open.At(px(-2.5f), 400).r - 60);
    EXPECT_NEAR(shaded.At(px(-0.5f), 400).r, open.At(px(-0.5f), 400).r, 30);
    EXPECT_NEAR(shaded.At(px(2.0f), 400).r, open.At(px(2.0f), 400).r, 30);
    EXPECT_EQ(shaded.At(px(4.0f), 400).r, open.At(px(4.0f), 400).r);
}

TEST_F(LookTest, ColourVariationIsSteadyPerRendererAndOffByDefault) {
    Open();
    OrthoCamera(5.0f, {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    std::vector<MeshRenderer*> parts;
    for (int i = 0; i < 4; ++i) {
        GameObject* b = Box("b", {-1.5f + i, 2, 0}, {0.9f, 0.9f, 0.9f}, {0.6f, 0.6f, 0.6f, 1});
        auto& m = b->GetComponent<MeshRenderer>()->material();
        m.lit = false;
        m.variation = 0.15f;
        parts.push_back(b->GetComponent<MeshRenderer>());
        GameObject* plain = Box("p", {-1.5f + i, -2, 0}, {0.9f, 0.9f, 0.9f}, {0.6f, 0.6f, 0.6f, 1});
        plain->GetComponent<MeshRenderer>()->material().lit = false;
    }
    Image a = Frame(), b = Frame();
    int differ = 0;
    for (int i = 0; i < 4; ++i) {
        const int x = 225 + (-3 + 2 * i) * 40;
        const glm::u8vec4 va = a.At(x, 400 - 160), vb = b.At(x, 400 - 160);
        EXPECT_EQ(va, vb);  // the same every frame
        EXPECT_NEAR(va.g, 153, 153 * 0.16);
        differ += va.g != a.At(225 - 120, 400 - 160).g;
        EXPECT_TRUE(PixelNear(a, x, 400 + 160, {153, 153, 153}, 1));
    }
    EXPECT_GT(differ, 0);
}

TEST_F(LookTest, MultisamplingOrTheEdgePassSmoothsEdgesAndBothCanBeSwitchedOff) {
    Open();
    OrthoCamera(5.0f, {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    GameObject* b = Box("tilted", {0, 0, 0}, {3, 3, 1}, {1, 1, 1, 1}, PrimitiveType::Quad);
    b->transform().SetLocalEulerAngles({0, 0, 30});
    b->GetComponent<MeshRenderer>()->material().lit = false;
    auto partial = [](const Image& img) {
        int n = 0;
        for (int y = 200; y < 600; ++y)
            for (int x = 0; x < 450; ++x) {
                const int r = img.At(x, y).r;
                n += r > 20 && r < 235;
            }
        return n;
    };
    Renderer& r = video->renderer();
    ASSERT_TRUE(r.postAntiAliasing());  // the default
    const int post = partial(Frame());
    r.SetMultisample(4);
    ASSERT_GE(r.multisample(), 2);
    const int samples = partial(Frame());
    r.SetMultisample(0);
    r.SetPostAntiAliasing(false);
    const int hard = partial(Frame());
    // About one pixel in two to four along ~1,000 px of edge.
    EXPECT_GT(samples, 400);
    EXPECT_GT(post, 300);
    EXPECT_LT(hard, 10);
}

}  // namespace host::test

namespace host::test {

TEST_F(LookTest, PartsTakeTheirDissolveHeightFromTheRendererTheyName) {
    Open();
    OrthoCamera(5.0f, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1});
    // An undrawn 4-unit-tall box whose material holds the height, in its own units (-0.5 .. 0.5).
    GameObject* cut = Box("cut", {0, 0, 0}, {1, 4, 1}, {1, 1, 1, 1});
    auto* cutRenderer = cut->GetComponent<MeshRenderer>();
    cutRenderer->enabled = false;
    cutRenderer->material().SetFloat(Material::DefaultDissolveProperty, 0.0f);
    GameObject* part = Box("part", {0, 0, 0}, {2, 4, 1}, {1, 0, 0, 1});
    auto* mr = part->GetComponent<MeshRenderer>();
    mr->material().lit = false;
    mr->dissolveSpace = cut;
    mr->dissolveFrom = cut;
    Image img = Frame();
    EXPECT_TRUE(PixelNear(img, 225, 400 + 80, {255, 0, 0}, 2));  // below the cut
    EXPECT_TRUE(PixelNear(img, 225, 400 - 80, {0, 0, 255}, 2));  // above it
    cutRenderer->material().SetFloat(Material::DefaultDissolveProperty, 0.5f);
    img = Frame();
    EXPECT_TRUE(PixelNear(img, 225, 400 - 80, {255, 0, 0}, 2));
}

}  // namespace host::test
