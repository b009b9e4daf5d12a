// ParticleSystem: bursts, rate, life, stopping and simulation space.
#include <gtest/gtest.h>

#include "host/anim/AnimationSystems.h"
#include "host/anim/ParticleSystem.h"
#include "host/core/Engine.h"

namespace host {
namespace {

// Each test sets up a system through Make, advances the engine with Run and reads the counts and
// states back. The base object "Effect" stays active unless a test switches it off, so a system
// plays as soon as Make attaches it, provided its playOnAwake is on.
class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() {
        InstallAnimation(engine);
        effect = engine.scene().CreateGameObject("Effect");
    }
    // A system set up before its object is attached, as content loading does.
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup) {
        // The object is built outside the scene so that setup runs before activation; a
        // playOnAwake or looping value set after Add would come too late for the automatic start.
        // Ownership moves to the scene in Add, and the returned pointer stays usable only while
        // that object lives.
        auto object = std::make_unique<GameObject>("Dust");
        auto* ps = object->AddComponent<ParticleSystem>();
        // A fixed seed makes random ranges repeat from run to run. It is set before setup, so a
        // test can still override it.
        ps->seed = 7;
        setup(*ps);
        engine.scene().Add(std::move(object), effect);
        return ps;
    }
    // With the default step, ten frames make one second, which is how the tests turn frame counts
    // into times.
    void Run(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    Engine engine;
    GameObject* effect = nullptr;
};

TEST_F(ParticleTest, BurstsFireOnTheirTimeAndANonLoopingSystemStopsItself) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 1.0f;
        p.rateOverTime = 0.0f;
        p.startLifetime = {0.35f, 0.35f};
        p.bursts = {{0.0f, 10}, {0.5f, 4}};
    });
    // Nothing has been emitted yet, but a playing system does not count as stopped merely because
    // it is empty.
    EXPECT_FALSE(ps->isStopped());
    Run(1);
    EXPECT_EQ(ps->particleCount(), 10);
    Run(4);  // 0.5 s: the first burst has died, the second arrives
    // With the rate at 0 only bursts add particles. The first ten live 0.35 s and are gone by 0.5
    // s, so a count of 4 is the second burst alone.
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_TRUE(ps->isEmitting());
    Run(6);  // the cycle ends at 1 s; the last particles die at 0.9 s
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, RateEmitsPerSecondAndLoopingSystemsRepeatTheirBursts) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.duration = 1.0f;
        p.rateOverTime = 20.0f;
        p.startLifetime = {10.0f, 10.0f};
        p.bursts = {{0.0f, 5}};
    });
    Run(25);  // into the third cycle: 3 bursts of 5 and 2.5 s x 20
    // The 10 s lifetime outlasts the run, so no particle dies and the count equals everything
    // emitted. The tolerance of 1 allows for a particle or burst rounding falling on either side
    // of a step edge.
    EXPECT_NEAR(ps->particleCount(), 15 + 50, 1);
    EXPECT_FALSE(ps->isStopped());
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutAndPlayStartsAgain) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 10.0f;
        p.startLifetime = {1.0f, 1.0f};
    });
    Run(10);
    ASSERT_GT(ps->particleCount(), 0);
    ps->Stop();
    EXPECT_FALSE(ps->isStopped());  // particles still alive
    // Eleven frames are 1.1 s, just past the 1 s lifetime, so even a particle born in the last
    // frame before Stop has died.
    Run(11);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    Run(5);
    EXPECT_GT(ps->particleCount(), 0);
    // With the second argument true the living particles go as well, so isStopped holds at once,
    // without another step.
    ps->Stop(true, true);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, SizeAndColourFollowTheirKeysOverLife) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 0.0f;
        p.bursts = {{0.0f, 1}};
        p.startLifetime = {2.0f, 2.0f};
        p.startSize = {0.5f, 0.5f};
        p.startColor = {1, 0.5f, 0, 1};
        p.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 3.0f}};
        p.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    });
    Run(11);  // the burst fires in the first step; then 1 s of life: half of it
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.age, 1.0f, 1e-4f);
    // At half of life the size key lies midway between 1 and 3, so the factor is 2 and the size
    // 0.5 x 2 = 1. The colour keys multiply the start colour in the same way: alpha 1 x 0.5, green
    // 0.5 x 1.
    EXPECT_NEAR(p.size, 0.5f * 2.0f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-3f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhileLocalOnesMoveWithTheEmitter) {
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        SCOPED_TRACE(space == ParticleSpace::World ? "world" : "local");
        ParticleSystem* ps = Make([space](ParticleSystem& p) {
            p.simulationSpace = space;
            p.rateOverTime = 0.0f;
            p.bursts = {{0.0f, 1}};
            // Zero speed and a point shape leave the emitter as the only source of movement, so x
            // shows the simulation space alone.
            p.startSpeed = {0.0f, 0.0f};
            p.shape = ParticleShape::Point;
            p.startLifetime = {10.0f, 10.0f};
        });
        ps->gameObject()->transform().SetPosition({0, 0, 0});
        Run(1);
        ps->gameObject()->transform().SetPosition({5, 0, 0});
        Run(1);
        ASSERT_EQ(ps->particleCount(), 1);
        // Positions read back in world coordinates in both modes: the local particle reports 5
        // because it was carried along by its emitter.
        EXPECT_NEAR(ps->particles()[0].position.x, space == ParticleSpace::World ? 0.0f : 5.0f, 1e-4f);
        // The object is removed and a step run before the next pass, so the two systems do not
        // overlap.
        Destroy(ps->gameObject());
        Run(1);
    }
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.simulationSpace = ParticleSpace::World;
        p.rateOverTime = 0.0f;
        p.bursts = {{0.0f, 1}};
        p.startSpeed = {0.0f, 0.0f};
        p.gravityModifier = 1.0f;
        p.shape = ParticleShape::Point;
    });
    // This step only gives birth to the particle; the ten that follow give it 1 s of fall. The
    // bounds are loose, since the distance after stepped integration depends on the order in which
    // velocity and position are updated.
    Run(1);
    Run(10);
    EXPECT_LT(ps->particles()[0].velocity.y, -9.0f);
    EXPECT_LT(ps->particles()[0].position.y, -4.0f);
}

TEST_F(ParticleTest, PlaysOnActivationAndClearsOnDeactivation) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 10.0f;
        p.startLifetime = {5.0f, 5.0f};
    });
    Run(5);
    ASSERT_GT(ps->particleCount(), 0);
    // The parent is switched off, not the system's own object, so the change has to travel down
    // the hierarchy. The particles are cleared within this call, before any step.
    effect->SetActive(false);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    Run(5);
    EXPECT_EQ(ps->particleCount(), 0);  // not simulated while inactive
    effect->SetActive(true);
    Run(5);
    EXPECT_GT(ps->particleCount(), 0);
    // Going inactive and active again must leave one registration, not two, or the system would be
    // stepped twice per frame.
    EXPECT_EQ(AnimationSystems::Current()->particleSystems().size(), 1u);
}

TEST_F(ParticleTest, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = Make([](ParticleSystem& p) { p.playOnAwake = false; });
    auto sparks = std::make_unique<GameObject>("Sparks");
    auto* child = sparks->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    engine.scene().Add(std::move(sparks), parent->gameObject());
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(child->isStopped());
    parent->Play();
    EXPECT_TRUE(child->isEmitting());
    parent->Stop(true, true);
    EXPECT_TRUE(child->isStopped());
    // Passing false keeps the call to this system alone. The full stop before it matters, because
    // the child must be at rest for the check to mean anything.
    parent->Play(false);
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    auto setup = [](ParticleSystem& p) {
        p.rateOverTime = 50.0f;
        p.startSpeed = {1.0f, 4.0f};
        p.shape = ParticleShape::Sphere;
    };
    ParticleSystem* a = Make(setup);
    ParticleSystem* b = Make(setup);
    // The two systems are stepped side by side, so equal results also require that they do not
    // draw from one shared random sequence. Positions are compared exactly, as the same arithmetic
    // on the same numbers gives the same bits.
    Run(5);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[static_cast<size_t>(i)].position,
                  b->particles()[static_cast<size_t>(i)].position);
}

}  // namespace
}  // namespace host
