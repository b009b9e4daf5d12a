// AnimationSystems: the lists and the Animators-phase step.
#include "host/anim/AnimationSystems.h"

#include <algorithm>

#include "host/anim/Animator.h"
#include "host/anim/ParticleSystem.h"
#include "host/anim/Tweens.h"
#include "host/core/Engine.h"
#include "host/core/Time.h"

namespace host {

namespace {
// Keeps two lists of raw pointers, animators and particle systems, and steps them once a frame
// from an engine phase hook. Add and Remove can be called while Tick is walking the lists, so a
// removal then only blanks its slot, keeping the other indices in place, and the outermost Tick
// drops the blanks at the end. The lists don't own their entries, so an object must be removed
// before it is destroyed.
template <class T>
void Erase(std::vector<T*>& list, T* item, bool ticking) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    if (ticking)
        *it = nullptr;  // compacted after the step
    else
        list.erase(it);
}
}  // namespace

AnimationSystems::~AnimationSystems() {
    // Whatever is still listed outlives the service only during engine
    // teardown; make sure nothing reaches back.
    for (Animator* a : m_animators)
        if (a) a->m_system = nullptr;
    for (ParticleSystem* p : m_particles)
        if (p) p->m_system = nullptr;
}

AnimationSystems& AnimationSystems::Install(Engine& engine) {
    // The lookup keeps the hook unique; a second hook would advance everything twice a frame.
    if (auto* s = engine.GetService<AnimationSystems>()) return *s;
    auto* s = engine.AddService(std::make_unique<AnimationSystems>());
    engine.AddPhaseHook(FramePhase::Animators,
                        [s] { s->Tick(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    return *s;
}

AnimationSystems* AnimationSystems::Current() {
    Engine* e = Engine::Current();
    return e ? &Install(*e) : nullptr;
}

void AnimationSystems::Add(Animator* a) {
    // Listing twice is ignored, so an entry is stepped once per pass.
    if (std::find(m_animators.begin(), m_animators.end(), a) == m_animators.end()) m_animators.push_back(a);
}
void AnimationSystems::Remove(Animator* a) {
    Erase(m_animators, a, m_ticking > 0);
}
void AnimationSystems::Add(ParticleSystem* p) {
    if (std::find(m_particles.begin(), m_particles.end(), p) == m_particles.end()) m_particles.push_back(p);
}
void AnimationSystems::Remove(ParticleSystem* p) {
    Erase(m_particles, p, m_ticking > 0);
}

void AnimationSystems::Tick(float dt, float unscaledDt) {
    // A counter rather than a flag, so a nested Tick does not compact lists the outer one is still
    // walking.
    ++m_ticking;
    // By index, re-reading each slot: a step may add or remove entries.
    for (size_t i = 0; i < m_animators.size(); ++i)
        if (Animator* a = m_animators[i]) a->Advance(a->unscaledTime ? unscaledDt : dt);
    for (size_t i = 0; i < m_particles.size(); ++i)
        if (ParticleSystem* p = m_particles[i]) p->Simulate(p->unscaledTime ? unscaledDt : dt);
    --m_ticking;
    if (m_ticking == 0) {
        std::erase(m_animators, nullptr);
        std::erase(m_particles, nullptr);
    }
}

void InstallAnimation(Engine& engine) {
    Tweens::Install(engine);
    AnimationSystems::Install(engine);
}

}  // namespace host
