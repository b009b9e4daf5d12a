// Particles in the world pass: camera-facing squares where the simulation
// put them, behind opaque objects, blended over them, by layer.
#include "RenderFixture.h"

#include <cmath>

#include "host/anim/ParticleSystem.h"

namespace host::test {

class ParticleRenderTest : public RenderFixture {
protected:
    ParticleSystem* Emitter(const std::string& name, glm::vec3 pos, glm::vec4 color, float size) {
        GameObject* o = engine->scene().CreateGameObject(name);
        o->transform().SetLocalPosition(pos);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->rateOverTime = 0;
        ps->startLifetime = {10, 10};
        ps->startSpeed = {0, 0};
        ps->startSize = {size, size};
        ps->startColor = color;
        ps->simulationSpace = ParticleSpace::World;
        ps->shape = ParticleShape::Point;  // with no speed, every particle stays on the emitter
        return ps;
    }
    // Game-view pixel (y from the top) of a world point.
    glm::ivec2 PixelOf(const Camera& cam, glm::vec3 world) const {
        glm::vec3 s = cam.WorldToScreenPoint(world);
        return {static_cast<int>(std::lround(s.x)), 800 - static_cast<int>(std::lround(s.y))};
    }
};

TEST_F(ParticleRenderTest, ABurstShowsUpAsCameraFacingSquaresWhereItsParticlesFlew) {
    Open();
    // Tilted like the game's camera: squares in the world's XY plane would look squashed.
    Camera* cam = OrthoCamera(5.0f, {0, 10, -10}, {45, 0, 0}, {0, 0, 0.25f, 1});
    ParticleSystem* sparks = Emitter("Sparks", {-2, -1, 0}, {1, 1, 0, 1}, 1.0f);
    sparks->shape = ParticleShape::Cone;
    sparks->shapeAngle = 0;
    sparks->shapeRadius = 0;
    sparks->startSpeed = {4, 4};
    sparks->bursts = {{0.0f, 30}};
    sparks->Play();
    ParticleSystem* embers = Emitter("Embers", {2, 0, 0}, {1, 0.5f, 0, 1}, 0.5f);
    embers->Emit(5);

    Frame();  // the burst leaves the emitter
    Image img;
    for (int i = 0; i < 30; ++i) img = Frame();
    SaveArtefact(img, "render_particles.png");
    ASSERT_EQ(sparks->particleCount(), 30);
    // Half a second at 4 units a second, straight up.
    const glm::vec3 at = sparks->particles()[0].position;
    EXPECT_NEAR(at.x, -2.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f, 1e-3f);

    // 80 px a unit: a 1-unit square reaches 40 px each way, on screen as in the world.
    const glm::ivec2 c = PixelOf(*cam, at);
    const glm::ivec3 yellow(255, 255, 0), background(0, 0, 64);
    EXPECT_TRUE(PixelNear(img, c.x, c.y, yellow));
    for (glm::ivec2 d : {glm::ivec2(34, 0), glm::ivec2(-34, 0), glm::ivec2(0, 34), glm::ivec2(0, -34)}) {
        SCOPED_TRACE(testing::Message() << "offset " << d.x << ", " << d.y);
        EXPECT_TRUE(PixelNear(img, c.x + d.x, c.y + d.y, yellow));
        EXPECT_TRUE(PixelNear(img, c.x + d.x * 3 / 2, c.y + d.y * 3 / 2, background));
    }
    const glm::ivec2 start = PixelOf(*cam, {-2, -1, 0});
    EXPECT_TRUE(PixelNear(img, start.x, start.y, background)) << "nothing is left at the emitter";
    const glm::ivec2 e = PixelOf(*cam, {2, 0, 0});
    EXPECT_TRUE(PixelNear(img, e.x, e.y, {255, 128, 0}));
    // Both systems, neighbours in the transparent order, share one call.
    EXPECT_EQ(video->renderer().stats().particles, 35);
    EXPECT_EQ(video->renderer().stats().drawCalls, 1);
}

TEST_F(ParticleRenderTest, OpaqueObjectsHideParticlesBehindThemAndBlendUnderThoseInFront) {
    Open();
    const int props = Layers::Define("Props");
    Camera* cam = OrthoCamera(5.0f, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1});
    GameObject* box = Box("box", {0, 0, 0}, {2, 2, 2}, {1, 0, 0, 1});
    box->GetComponent<MeshRenderer>()->material().lit = false;
    // Behind the box (farther along the view), on the left half of it: hidden.
    Emitter("Behind", {-0.5f, 0, 3}, {0, 1, 0, 1}, 0.6f)->Emit(1);
    // In front, on the right half: half-transparent white over red.
    ParticleSystem* front = Emitter("Front", {0.5f, 0, -3}, {1, 1, 1, 0.5f}, 0.6f);
    front->gameObject()->SetLayer(props);
    front->Emit(1);
    // Beside the box, behind its depth: nothing covers it.
    Emitter("Beside", {-2.5f, 0, 3}, {0, 1, 0, 1}, 0.6f)->Emit(1);

    Image img = Frame();
    SaveArtefact(img, "render_particles_depth.png");
    EXPECT_TRUE(PixelNear(img, 225 - 40, 400, {255, 0, 0}, 2)) << "hidden behind the box";
    EXPECT_TRUE(PixelNear(img, 225 + 40, 400, {255, 128, 128}, 3)) << "blended over the box";
    EXPECT_TRUE(PixelNear(img, 225 - 200, 400, {0, 255, 0}, 2));

    // A camera that does not see the emitter's layer does not draw its particles.
    cam->cullingMask = Layers::Mask({"Default"});
    img = Frame();
    EXPECT_TRUE(PixelNear(img, 225 + 40, 400, {255, 0, 0}, 2));
    EXPECT_TRUE(PixelNear(img, 225 - 200, 400, {0, 255, 0}, 2));
    // Nor does anyone once the emitter's object is inactive.
    cam->cullingMask = Layers::Everything;
    front->gameObject()->SetActive(false);
    img = Frame();
    EXPECT_TRUE(PixelNear(img, 225 + 40, 400, {255, 0, 0}, 2));
}

}  // namespace host::test
