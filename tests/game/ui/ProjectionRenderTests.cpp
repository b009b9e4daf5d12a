// The projected blob shadow: drawn into its render texture, cast onto the ground under a character.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/ui/ProjectionComponent.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/render/Projection.h"
#include "host/render/RenderFixture.h"

namespace {

using host::test::RenderFixture;

class BlobShadowRender : public RenderFixture {
protected:
    void SetUp() override {
        m_OldAssets = host::Paths::AssetRoot();
        host::Paths::SetAssetRoot(MERGEDIG_ASSETS_DIR);
        Open(450, 800);
        // Straight down: world x is screen right, world z screen up, 80 pixels a unit.
        OrthoCamera(5.0f, glm::vec3(0, 30, 0), glm::vec3(90, 0, 0), glm::vec4(0.2f, 0.3f, 0.5f, 1));
        host::GameObject* sun = engine->scene().CreateGameObject("Sun");
        sun->transform().SetLocalEulerAngles(glm::vec3(50, -30, 0));
        sun->AddComponent<host::Light>();
        Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20), glm::vec4(0.55f, 0.75f, 0.4f, 1));
        host::GameObject* body = Box("Character", glm::vec3(2, 0.6f, 0), glm::vec3(0.5f, 0.6f, 0.5f),
                                     glm::vec4(0.9f, 0.5f, 0.2f, 1), host::PrimitiveType::Capsule);
        body->SetLayer(host::Layers::Actor);
        blob = Box("BlobShadow", glm::vec3(2, 0.03f, 0), glm::vec3(2.4f, 2.4f, 1), glm::vec4(0, 0, 0, 0.42f),
                   host::PrimitiveType::Quad);
        blob->transform().SetLocalEulerAngles(glm::vec3(90, 0, 0));
        blob->SetLayer(host::Layers::Shadow);
        host::Material& m = blob->GetComponent<host::MeshRenderer>()->material();
        m.texture = "BlobShadow";
        m.lit = false;
        m.transparent = true;
        m.renderType = "BlobShadow";

        host::GameObject* p = engine->scene().CreateGameObject("ShadowProjector");
        p->transform().SetLocalPosition(glm::vec3(0, 20, 0));
        p->transform().SetLocalEulerAngles(glm::vec3(90, 0, 0));
        auto* projector = p->AddComponent<host::Projector>();
        projector->nearClipPlane = 0.1f;
        projector->farClipPlane = 40.0f;
        projection = p->AddComponent<ProjectionComponent>();
        projection->mProjectorSize = 8.0f;
        projection->mRenderTexSize = 256;
        projection->mLayerCaster = 1u << host::Layers::Shadow;
        projection->mLayerIgnoreReceiver = (1u << host::Layers::Actor) | (1u << host::Layers::Shadow);
        projection->replaceshader = "BlobShadowCaster";
    }
    void TearDown() override {
        RenderFixture::TearDown();
        host::Paths::SetAssetRoot(m_OldAssets);
    }
    static glm::ivec3 At(const host::Image& img, float x, float z) {
        const glm::u8vec4 p = img.At(static_cast<int>(225 + 80 * x), static_cast<int>(400 - 80 * z));
        return {p.r, p.g, p.b};
    }
    static int Brightness(glm::ivec3 c) { return c.r + c.g + c.b; }

    host::GameObject* blob = nullptr;
    ProjectionComponent* projection = nullptr;
    std::filesystem::path m_OldAssets;
};

TEST_F(BlobShadowRender, TheBlobShadowDarkensTheGroundUnderACharacterAndNowhereElse) {
    Frame();  // the projection starts
    const host::Image shaded = Frame();
    SaveArtefact(shaded, "blob-shadow.png");
    ASSERT_NE(projection->mShadowRT, nullptr);
    EXPECT_EQ(projection->mShadowRT->format(), host::RenderTextureFormat::R8);
    EXPECT_EQ(projection->mShadowRT->depth(), 0);
    EXPECT_EQ(projection->mShadowRT->name, "ShadowRT");
    EXPECT_EQ(projection->mShadowCam->depth, -100.0f);

    // The same scene with the projector off: the caster quad is not drawn by the
    // view's camera either (blob shadows are projected, never drawn as decals).
    projection->mProjector->enabled = false;
    Frame();
    const host::Image plain = Frame();

    // Beside the body, within the disc: darker.
    for (glm::vec2 p : {glm::vec2(2.45f, 0.0f), glm::vec2(2.0f, -0.45f), glm::vec2(1.6f, 0.2f)}) {
        SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
        EXPECT_LT(Brightness(At(shaded, p.x, p.y)), Brightness(At(plain, p.x, p.y)) - 30);
    }
    // Elsewhere on the ground, and on the character itself: untouched.
    for (glm::vec2 p : {glm::vec2(-2.0f, 0.0f), glm::vec2(2.0f, 3.0f), glm::vec2(4.0f, -2.0f),
                        glm::vec2(2.0f, 0.0f), glm::vec2(0.0f, 0.0f)}) {
        SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
        const glm::ivec3 d = glm::abs(At(shaded, p.x, p.y) - At(plain, p.x, p.y));
        EXPECT_LE(std::max({d.x, d.y, d.z}), 2);
    }
    EXPECT_LE(std::abs(Brightness(At(plain, 2.45f, 0.0f)) - Brightness(At(plain, -2.0f, 0.0f))), 6);
}

// Hundreds of thrown pieces and visitors cast at once: casters of one kind are one instanced draw, and
// each still shades the ground under it.
TEST_F(BlobShadowRender, ManyCastersOfOneKindShadeEachPlaceInOneDraw) {
    Frame();
    Frame();
    const int oneCaster = video->renderer().stats().drawCalls;
    projection->mProjector->enabled = false;
    Frame();
    const host::Image plain = Frame();
    projection->mProjector->enabled = true;
    const glm::vec2 places[] = {{-3.0f, 2.5f}, {-1.5f, 2.5f}, {0.0f, 2.5f}, {1.5f, -2.5f}, {-3.0f, -2.5f}};
    for (glm::vec2 at : places) {
        host::GameObject* more = host::Instantiate(*blob);
        more->transform().SetLocalPosition(glm::vec3(at.x, 0.03f, at.y));
    }
    Frame();
    const host::Image shaded = Frame();
    EXPECT_EQ(video->renderer().stats().drawCalls, oneCaster);
    for (glm::vec2 at : places) {
        SCOPED_TRACE(::testing::Message() << at.x << ", " << at.y);
        EXPECT_LT(Brightness(At(shaded, at.x + 0.5f, at.y)), Brightness(At(plain, at.x + 0.5f, at.y)) - 30);
    }
    // Between the discs the ground is untouched.
    const glm::ivec3 d = glm::abs(At(shaded, -0.75f, 0.0f) - At(plain, -0.75f, 0.0f));
    EXPECT_LE(std::max({d.x, d.y, d.z}), 2);
}

}  // namespace
