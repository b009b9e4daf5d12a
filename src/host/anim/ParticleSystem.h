// ParticleSystem: an emitter of short-lived coloured points.
//
// While playing, the system emits `rateOverTime` particles a second and the
// `bursts` at their times, for `duration` seconds (again and again when
// `looping`). Each particle starts with a lifetime, speed, size and colour
// drawn from the start ranges, flies from the emitter's shape, falls with
// `gravityModifier` x 9.81 m/s², and is sized and tinted over its life by
// the `sizeOverLifetime` and `colorOverLifetime` keys (multipliers of the
// start values). The emitter shoots along its local +Y axis: a cone opens
// `shapeAngle` degrees around it from a disc of `shapeRadius`; a sphere
// emits outward from a ball of that radius; a point from its centre.
// Particles live in world space (they stay where they were emitted) or in
// the emitter's local space (they move with it).
//
// Play starts a new cycle unless the system is emitting (an emitting one goes
// on; one whose emission ended keeps its live particles); Stop ends emission
// and lets the particles live out (or clears them); `isStopped` is true once
// the system neither emits nor has particles - a non-looping system gets
// there by itself. A system plays when its object becomes active if
// `playOnAwake`, and is stopped and cleared when the object goes inactive.
//
// Simulation runs in the engine's Animators phase (AnimationSystems), after
// the animators, on scaled time (unscaled with `unscaledTime`). Randomness
// comes from the system's own generator, so effects never disturb the
// game's seeded sequence.
//
// Drawing: the renderer reads particles(): each Particle's `position` is in
// world space after every step, `size` is its edge length in world units and
// `color` its RGBA (0..1). Draw them as camera-facing squares, on the
// system object's layer. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "host/core/Component.h"

namespace host {

class FieldTable;

class AnimationSystems;

struct Particle {
    glm::vec3 position{0.0f};     // world space
    float size = 1.0f;            // edge length, world units
    glm::vec4 color{1.0f};        // RGBA, 0..1
    glm::vec3 velocity{0.0f};     // in simulation space
    glm::vec3 simPosition{0.0f};  // in simulation space (world or local)
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

struct ParticleFloatKey {
    float time = 0.0f;  // fraction of a particle's life
    float value = 1.0f;
};

struct ParticleColorKey {
    float time = 0.0f;
    glm::vec4 color{1.0f};
};

enum class ParticleShape { Point, Sphere, Cone };
enum class ParticleSpace { Local, World };

class ParticleSystem final : public Behaviour {
public:
    ParticleSystem();
    ~ParticleSystem() override;
    std::string_view TypeName() const override { return "ParticleSystem"; }
    static const FieldTable& Fields();

    // Settings (read when particles are emitted or stepped).
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    glm::vec2 startLifetime{5.0f, 5.0f};  // [min, max] seconds
    glm::vec2 startSpeed{5.0f, 5.0f};
    glm::vec2 startSize{1.0f, 1.0f};
    glm::vec4 startColor{1.0f};
    glm::vec4 startColorMax{1.0f};  // a random colour between startColor and this when useColorRange
    bool useColorRange = false;
    float gravityModifier = 0.0f;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;
    float shapeRadius = 1.0f;
    std::vector<ParticleFloatKey> sizeOverLifetime;   // empty: constant
    std::vector<ParticleColorKey> colorOverLifetime;  // empty: constant
    bool unscaledTime = false;
    // Seed of the system's generator; 0 picks one from the order of creation.
    uint64_t seed = 0;

    // Play, Stop and Clear act on the child systems too unless withChildren is false.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits count particles now, whether playing or not.
    void Emit(int count);

    bool isPlaying() const { return !isStopped(); }
    bool isEmitting() const { return m_emitting; }
    bool isStopped() const { return !m_emitting && m_particles.empty(); }
    // Whether it or (withChildren) any child system still emits or has particles.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return m_time; }
    std::span<const Particle> particles() const { return m_particles; }

    // One simulation step; AnimationSystems calls it each frame.
    void Simulate(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaySelf();
    void StopSelf(bool clear);
    void EmitOne();
    float Rand01();
    float RandRange(const glm::vec2& r) { return r.x + (r.y - r.x) * Rand01(); }
    glm::vec3 UnitVector();

    std::vector<Particle> m_particles;
    bool m_emitting = false;
    float m_delayLeft = 0.0f;
    float m_time = 0.0f;
    float m_rateCarry = 0.0f;
    bool m_cycleStart = true;  // the next pass includes the cycle's start
    uint64_t m_rng = 0;
    AnimationSystems* m_system = nullptr;
    friend class AnimationSystems;
};

}  // namespace host
