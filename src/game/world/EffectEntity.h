// EffectEntity and ShowEffectComponent: particle effects shown as pooled entities.
//
// A ShowEffectComponent sits where an effect should appear (a brick's gold
// glint, a character's spawn flash) and names the effect's template
// (ShowEffect, usually a hidden child holding a ParticleSystem). Each
// ShowEffectEntity() shows one EffectEntity from that template at the
// component's pose, under the component when isSetParent, at most once per
// IntervalTime seconds when that is not 0. The entity plays its particles
// and hides itself once they have stopped. EffectData is the pooled show
// parameter; the entity releases it when it hides.
// Ownership: the component owns its interval timer; the entity manager owns
// the entities. Main thread only.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "framework/components/entity/EntityLogic.h"
#include "framework/core/ReferencePool.h"
#include "host/core/Component.h"

namespace host {
class FieldTable;
class ParticleSystem;
}  // namespace host
class TimeKeepData;

class EffectData final : public GameFrame::IReference {
public:
    glm::vec3 Position{0.0f};
    glm::vec3 Scale{1.0f};
    glm::vec3 Angle{0.0f};  // Euler degrees; zero keeps the template's rotation

    static EffectData* Create(glm::vec3 position);
    static EffectData* Create(glm::vec3 position, glm::vec3 scale);
    static EffectData* Create(glm::vec3 position, glm::vec3 angle, glm::vec3 scale);
    void Clear() override;
};

class EffectEntity final : public GameFrame::EntityLogic {
public:
    host::ParticleSystem* m_ParticleSystem = nullptr;
    EffectData* m_EffectData = nullptr;
    bool isStop = false;

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, void* userData) override;
};

class ShowEffectComponent final : public host::Behaviour {
public:
    host::GameObject* ShowEffect = nullptr;
    bool isSetParent = false;
    float IntervalTime = 0.0f;
    TimeKeepData* keepData = nullptr;

    ~ShowEffectComponent() override;
    // Shows one effect now, unless the interval of the last one still runs.
    void ShowEffectEntity();

    static const host::FieldTable& Fields();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseTimer();
};
