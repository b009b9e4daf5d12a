// AnimationSystems: the engine service that runs animators and particles.
//
// Enabled animators and particle systems on active objects list themselves
// here (OnEnable / OnDisable). The service's Animators-phase hook advances
// every animator (animation events fire there), then simulates every
// particle system, so emitters on animated children use this frame's pose.
// The renderer reads particleSystems() to draw them. Objects may come and go
// during the step (an event handler may destroy or make objects); lists are
// compacted after it. Owned by the engine; Main thread only.
#pragma once

#include <vector>

namespace host {

class Animator;
class Engine;
class ParticleSystem;

class AnimationSystems {
public:
    AnimationSystems() = default;
    ~AnimationSystems();
    AnimationSystems(const AnimationSystems&) = delete;
    AnimationSystems& operator=(const AnimationSystems&) = delete;

    // Adds the service and its hook to an engine (once) and returns it.
    static AnimationSystems& Install(Engine& engine);
    // The running engine's service, installed on first use; nullptr when no engine runs.
    static AnimationSystems* Current();

    // Enabled animators and particle systems (no null entries outside Tick).
    const std::vector<Animator*>& animators() const { return m_animators; }
    const std::vector<ParticleSystem*>& particleSystems() const { return m_particles; }

    // One step: animators by dt (or unscaledDt for those on unscaled time), then particles.
    void Tick(float dt, float unscaledDt);

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);

private:
    std::vector<Animator*> m_animators;
    std::vector<ParticleSystem*> m_particles;
    int m_ticking = 0;
};

// Installs the tween service and the animation systems on an engine, in
// frame order. Safe to call more than once.
void InstallAnimation(Engine& engine);

}  // namespace host
