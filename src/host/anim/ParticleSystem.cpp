// ParticleSystem: emission, simulation and the JSON loader.
#include "host/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "host/anim/AnimJson.h"
#include "host/anim/AnimationSystems.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"

namespace host {

namespace {
// Emits, moves and ages particles, and builds the table that loads the settings from JSON.
// OnEnable registers the system with AnimationSystems, and Simulate then does the work per step:
// it ages and moves live particles, emits new ones through Emit and EmitOne, and finally writes
// world positions. PlaySelf and StopSelf act on one system, while Play, Stop and Clear spread the
// same action over the children. Emission progress is held in m_time, m_delayLeft, m_rateCarry and
// m_cycleStart, which PlaySelf resets together.
constexpr float Gravity = 9.81f;
constexpr float kParticlePi = 3.14159265358979f;

uint64_t NextSeed() {
    static uint64_t counter = 0;
    // splitmix64 of a counter: distinct, well-mixed seeds in creation order.
    uint64_t z = (++counter) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The low bit is forced on because Rand01 takes a zero state to mean that no seed was chosen
    // yet.
    return (z ^ (z >> 31)) | 1u;
}

// Reads [[time, value], ...] keys over a particle's life, sorted by time;
// readValue fills the key's value from the second element.
template <class Key, class ReadValue>
void ReadLifetimeKeys(const nlohmann::json& v, animjson::Errors& e, const char* what, std::vector<Key>& out,
                      ReadValue readValue) {
    using namespace animjson;
    if (!v.is_array()) return e.Add("", std::string("expected an array of [time, ") + what + "] keys");
    for (size_t i = 0; i < v.size(); ++i) {
        Key k;
        std::string path = Join("", i);
        // A malformed key is reported under its index and skipped, so the remaining keys are still
        // checked in the same load.
        if (!v[i].is_array() || v[i].size() != 2) {
            e.Add(path, std::string("expected a key [time, ") + what + "]");
            continue;
        }
        if (ReadNumber(v[i][0], Join(path, 0), e, k.time) && readValue(v[i][1], Join(path, 1), k))
            out.push_back(k);
    }
    // Stable, so two keys with the same time keep their written order; Curve and Gradient turn
    // such a pair into a sudden step.
    std::stable_sort(out.begin(), out.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Linear interpolation between keys, which must be sorted by time. No keys gives 1, a neutral
// multiplier, and times outside the keys hold the nearest end value. With keys (0, 1) and (1, 0),
// t = 0.25 gives 0.75.
float Curve(const std::vector<ParticleFloatKey>& keys, float t) {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float span = b.time - a.time;
            float u = span > 0.0f ? (t - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * u;
        }
    return keys.back().value;
}

// The same lookup as Curve for colours, with alpha blended like the other channels; no keys gives
// opaque white, which leaves the start colour unchanged.
glm::vec4 Gradient(const std::vector<ParticleColorKey>& keys, float t) {
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float span = b.time - a.time;
            float u = span > 0.0f ? (t - a.time) / span : 1.0f;
            return glm::mix(a.color, b.color, u);
        }
    return keys.back().color;
}
}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    // Still set if the object is destroyed without OnDisable having run; removal here keeps the
    // registry from holding a dangling pointer.
    if (m_system) m_system->Remove(this);
}

void ParticleSystem::OnEnable() {
    // Kept in a member so that removal goes to the instance this system was added to. It may be
    // null, in which case the system is not registered.
    m_system = AnimationSystems::Current();
    if (m_system) m_system->Add(this);
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(true);
    if (m_system) m_system->Remove(this);
    // Cleared so that the destructor does not remove the system a second time.
    m_system = nullptr;
}

float ParticleSystem::Rand01() {
    // Seeding waits for the first draw, so a seed loaded or set before then is honoured, while a
    // later change has no effect: the xorshift steps never turn a non-zero state into zero.
    if (m_rng == 0) m_rng = seed != 0 ? seed : NextSeed();
    // xorshift64*
    m_rng ^= m_rng >> 12;
    m_rng ^= m_rng << 25;
    m_rng ^= m_rng >> 27;
    uint64_t r = m_rng * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

// Uniform over the sphere: equal slices of height have equal area, so a uniform height and a
// uniform angle are enough. The height goes into y, and max guards the root against a slightly
// negative rounding result.
glm::vec3 ParticleSystem::UnitVector() {
    float z = Rand01() * 2.0f - 1.0f;
    float a = Rand01() * 2.0f * kParticlePi;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return glm::vec3(r * std::cos(a), z, r * std::sin(a));
}

void ParticleSystem::PlaySelf() {
    // A repeated Play must not restart the delay or fire the cycle's first bursts again.
    if (m_emitting) return;
    m_emitting = true;
    m_delayLeft = startDelay;
    m_time = 0.0f;
    m_rateCarry = 0.0f;
    // Lets a burst at time 0 fire in the first pass; the window is otherwise open at its lower
    // end.
    m_cycleStart = true;
}

void ParticleSystem::StopSelf(bool clear) {
    m_emitting = false;
    if (clear) m_particles.clear();
}

template <class F>
static void ForSystems(ParticleSystem& root, bool withChildren, F&& f) {
    if (!withChildren || !root.gameObject()) {
        f(root);
        return;
    }
    // The root gets no separate call here, so it is handled through this list.
    for (ParticleSystem* p : root.gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSystems(*this, withChildren, [clear](ParticleSystem& p) { p.StopSelf(clear); });
}

void ParticleSystem::Clear(bool withChildren) {
    // Emission state is untouched, so a playing system goes on filling up again.
    ForSystems(*this, withChildren, [](ParticleSystem& p) { p.m_particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!isStopped()) return true;
    if (!withChildren || !gameObject()) return false;
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (!p->isStopped()) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    // A zero or negative count does nothing, and EmitOne applies the maxParticles limit to each
    // particle.
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit the new particle is dropped, not swapped for an old one. The check comes before
    // any random draw, so a dropped particle does not advance the generator.
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    glm::vec3 pos(0.0f), dir(0.0f, 1.0f, 0.0f);
    switch (shape) {
        case ParticleShape::Point:
            dir = UnitVector();
            break;
        case ParticleShape::Sphere: {
            dir = UnitVector();
            // The cube root spreads points evenly through the volume; a plain uniform radius would
            // crowd the centre, as the inner half of the radius holds just 1/8 of the ball.
            pos = dir * (shapeRadius * std::cbrt(Rand01()));
            break;
        }
        case ParticleShape::Cone: {
            // A point on the base disc; particles further out lean further,
            // up to the cone's angle at the rim.
            float r = std::sqrt(Rand01());
            float a = Rand01() * 2.0f * kParticlePi;
            glm::vec2 disc(std::cos(a) * r, std::sin(a) * r);
            pos = glm::vec3(disc.x, 0.0f, disc.y) * shapeRadius;
            // The clamp stays short of 90 degrees, where the tangent blows up. The lean uses the
            // unit disc, not shapeRadius, so a radius of 0 still yields a spread. At 25 degrees
            // the rim leans 25 and r = 0.5 about 13.
            float lean = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
            dir = glm::normalize(glm::vec3(disc.x * lean, 1.0f, disc.y * lean));
            break;
        }
    }
    Particle p;
    // The floor keeps the divisor of age / lifetime in Simulate positive. The order of the draws
    // from here on matters: changing it changes what a given seed produces.
    p.lifetime = std::max(0.001f, RandRange(startLifetime));
    float speed = RandRange(startSpeed);
    p.startSize = RandRange(startSize);
    // One draw blends all four channels, so colours lie on the line between the two ends.
    p.startColor = useColorRange ? glm::mix(startColor, startColorMax, Rand01()) : startColor;
    p.size = p.startSize * Curve(sizeOverLifetime, 0.0f);
    p.color = p.startColor * Gradient(colorOverLifetime, 0.0f);
    if (simulationSpace == ParticleSpace::World && gameObject()) {
        const Transform& t = gameObject()->transform();
        p.simPosition = t.TransformPoint(pos);
        // The direction is rotated but not scaled, so the emitter's scale does not change the
        // speed in world space.
        p.velocity = t.rotation() * dir * speed;
    } else {
        p.simPosition = pos;
        p.velocity = dir * speed;
    }
    // For a Local particle this is still a local point; the last pass of Simulate replaces it with
    // the world position.
    p.position = p.simPosition;
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Live particles age first, so that those emitted in this step start
    // the next frame at age 0, on their spawn point.
    glm::vec3 gravity(0.0f, -Gravity * gravityModifier, 0.0f);
    const Transform* t = gameObject() ? &gameObject()->transform() : nullptr;
    // Velocities are in local space here, so world down is turned into the emitter's frame. Doing
    // it on each step keeps the pull downwards while the emitter rotates.
    if (simulationSpace == ParticleSpace::Local && t) gravity = glm::inverse(t->rotation()) * gravity;
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Removal by moving the last particle into the gap: cheap, but the order is not kept.
            // The index stays put so that the moved particle is processed too.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        // Velocity is updated before position, so the move uses the new speed: from rest, with
        // gravityModifier 1 and dt 0.1, the particle drops 0.0981 in the first step.
        p.velocity += gravity * dt;
        p.simPosition += p.velocity * dt;
        float life = p.age / p.lifetime;
        p.size = p.startSize * Curve(sizeOverLifetime, life);
        p.color = p.startColor * Gradient(colorOverLifetime, life);
        ++i;
    }
    if (m_emitting) {
        float left = dt;
        if (m_delayLeft > 0.0f) {
            // Time beyond the delay still counts for emission: with 0.03 s of delay left and dt
            // 0.1, the cycle advances by 0.07 s.
            float used = std::min(left, m_delayLeft);
            m_delayLeft -= used;
            left -= used;
        }
        if (m_delayLeft <= 0.0f) {
            // The loader demands a duration above 0, but the field is public; the floor makes sure
            // a pass can advance.
            float cycle = std::max(duration, 0.001f);
            // One pass per cycle touched by this step; a burst fires when the
            // cycle time passes it (a cycle's first pass includes its start).
            for (int guard = 0; guard < 64; ++guard) {
                // With duration 1, m_time 0.9 and dt 0.3, the first pass covers 0.9 to 1.0 and the
                // second 0 to 0.2.
                float a = m_time, b = std::min(a + left, cycle);
                for (const auto& burst : bursts)
                    if ((m_cycleStart ? burst.time >= a : burst.time > a) && burst.time <= b)
                        Emit(burst.count);
                m_cycleStart = false;
                m_rateCarry += rateOverTime * (b - a);
                // Whole particles are emitted and the fraction is carried over, so low rates are
                // not lost to truncation. At rate 10 and dt 0.0625 the first step carries 0.625
                // and emits none; the second reaches 1.25, emits one and keeps 0.25.
                int n = static_cast<int>(m_rateCarry);
                m_rateCarry -= static_cast<float>(n);
                Emit(n);
                left -= b - a;
                m_time = b;
                if (b < cycle) break;
                // Emission ends here, but live particles keep ageing in later steps until
                // isStopped becomes true.
                if (!looping) {
                    m_emitting = false;
                    break;
                }
                m_time = 0.0f;
                m_cycleStart = true;
                // When the step ends exactly on the cycle's end, the bursts at time 0 wait for the
                // next step.
                if (left <= 0.0f) break;
            }
        }
    }

    if (simulationSpace == ParticleSpace::Local && t) {
        // Recomputed for all particles, new ones included, so they follow the emitter even when dt
        // is 0.
        glm::mat4 m = t->localToWorldMatrix();
        for (auto& p : m_particles) p.position = glm::vec3(m * glm::vec4(p.simPosition, 1.0f));
    } else {
        for (auto& p : m_particles) p.position = p.simPosition;
    }
}

namespace {
// A key read by an animation-content reader: its messages are recorded on the key.
template <class V, class F>
auto Sub(F read) {
    return [read](FieldReader& r, std::string_view key, V& out) {
        std::vector<std::string> errors;
        animjson::Errors e("", errors);
        // The key must be present, as at() throws for a missing one. The error prefix is empty, so
        // messages are relative to the key.
        read(r.json().at(std::string(key)), e, out);
        for (auto& msg : errors) r.Fail(key, msg);
        return errors.empty();
    };
}

bool ReadSeed(FieldReader& r, std::string_view key, uint64_t& out) {
    int64_t seed = 0;
    if (!r.Read(key, seed)) return false;
    // A negative number wraps modulo 2^64, so -1 becomes the largest seed; 0 stays 0 and leaves
    // the choice to NextSeed.
    out = static_cast<uint64_t>(seed);
    return true;
}

// A random colour range once its upper end is given.
bool ReadColorMax(ParticleSystem& p, FieldReader& r, std::string_view key, glm::vec4& out) {
    if (!r.Read(key, out)) return false;
    // Set after a successful read, so a malformed colour does not switch the range on.
    p.useColorRange = true;
    return true;
}
}  // namespace

// "startLifetime", "startSpeed" and "startSize" are a number or [min, max];
// "sizeOverLifetime" and "colorOverLifetime" are [[t, value], ...].
const FieldTable& ParticleSystem::Fields() {
    using namespace animjson;
    using P = ParticleSystem;
    auto range =
        Sub<glm::vec2>([](const nlohmann::json& v, Errors& e, glm::vec2& out) { ReadRange(v, "", e, out); });
    // Built on the first call and shared by later ones; the field pointers refer to members, not
    // to a particular system.
    static const FieldTable table{
        Field("duration", &P::duration).Above(0.0f),
        Field("looping", &P::looping),
        Field("playOnAwake", &P::playOnAwake),
        Field("startDelay", &P::startDelay),
        Field("gravityModifier", &P::gravityModifier),
        Field("maxParticles", &P::maxParticles).NotNegative(),
        Field("rateOverTime", &P::rateOverTime).NotNegative(),
        Field("shapeAngle", &P::shapeAngle),
        Field("shapeRadius", &P::shapeRadius),
        Field("unscaledTime", &P::unscaledTime),
        Field("seed", &P::seed).Read(ReadSeed),
        Field("startColor", &P::startColor),
        Field("startColorMax", &P::startColorMax).Read(ReadColorMax),
        Field("useColorRange", &P::useColorRange),
        Field("startLifetime", &P::startLifetime).Read(range),
        Field("startSpeed", &P::startSpeed).Read(range),
        Field("startSize", &P::startSize).Read(range),
        Enum("simulationSpace", &P::simulationSpace,
             {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}}),
        Enum("shape", &P::shape,
             {{"Point", ParticleShape::Point},
              {"Sphere", ParticleShape::Sphere},
              {"Cone", ParticleShape::Cone}}),
        Field("bursts", &P::bursts)
            .Read(Sub<std::vector<ParticleBurst>>(
                [](const nlohmann::json& v, Errors& e, std::vector<ParticleBurst>& out) {
                    if (!v.is_array()) return e.Add("", "expected an array of {\"time\", \"count\"}");
                    for (size_t i = 0; i < v.size(); ++i) {
                        ParticleBurst b;
                        std::string path = Join("", i);
                        if (!v[i].is_object()) {
                            e.Add(path, "expected {\"time\", \"count\"}");
                            continue;
                        }
                        ReadField(v[i], "time", path, e, b.time, ReadNumber);
                        ReadField(v[i], "count", path, e, b.count, ReadInt);
                        // The burst is still appended, but the recorded error makes Sub return
                        // false for the whole field.
                        if (b.count < 0) e.Add(Join(path, "count"), "cannot be negative");
                        out.push_back(b);
                    }
                })),
        Field("sizeOverLifetime", &P::sizeOverLifetime)
            .Read(Sub<std::vector<ParticleFloatKey>>(
                [](const nlohmann::json& v, Errors& e, std::vector<ParticleFloatKey>& out) {
                    // The value reader shares e, so errors in times and values end up in one list.
                    ReadLifetimeKeys(v, e, "size", out,
                                     [&](const nlohmann::json& x, const std::string& path,
                                         ParticleFloatKey& k) { return ReadNumber(x, path, e, k.value); });
                })),
        Field("colorOverLifetime", &P::colorOverLifetime)
            .Read(Sub<std::vector<ParticleColorKey>>(
                [](const nlohmann::json& v, Errors& e, std::vector<ParticleColorKey>& out) {
                    ReadLifetimeKeys(v, e, "colour", out,
                                     [&](const nlohmann::json& x, const std::string& path,
                                         ParticleColorKey& k) { return ReadColour(x, path, e, k.color); });
                })),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem");

}  // namespace host
