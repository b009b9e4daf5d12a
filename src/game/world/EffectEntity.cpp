// EffectEntity and ShowEffectComponent.
#include "game/world/EffectEntity.h"

#include "framework/components/entity/EntityComponent.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "game/data/TimeKeepData.h"
#include "host/anim/ParticleSystem.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"

using GameFrame::Log;

// Turns a request made at a scene object into a pooled entity that plays particles once and then
// hides itself. ShowEffectEntity copies the component's pose into an EffectData, which travels
// through ShowEntity as user data to OnShow; OnUpdate then polls the particle system, and OnHide
// returns the record to the pool. Between requests the component keeps only its interval timer,
// which is released before a new one replaces it.
GAMEFRAME_REGISTER_TYPE(EffectEntity, "EffectEntity", GameFrame::EntityLogic);
const host::FieldTable& ShowEffectComponent::Fields() {
    static const host::FieldTable table{
        host::Ref("ShowEffect", &ShowEffectComponent::ShowEffect),
        host::Field("isSetParent", &ShowEffectComponent::isSetParent),
        host::Field("IntervalTime", &ShowEffectComponent::IntervalTime)
            .Check([](float t) { return t >= 0; }, "must not be negative"),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(ShowEffectComponent, "ShowEffectComponent");

EffectData* EffectData::Create(glm::vec3 position) {
    return Create(position, glm::vec3(0.0f), glm::vec3(1.0f));
}

EffectData* EffectData::Create(glm::vec3 position, glm::vec3 scale) {
    return Create(position, glm::vec3(0.0f), scale);
}

EffectData* EffectData::Create(glm::vec3 position, glm::vec3 angle, glm::vec3 scale) {
    auto* data = GameFrame::ReferencePool::Acquire<EffectData>();
    data->Position = position;
    data->Angle = angle;
    data->Scale = scale;
    return data;
}

void EffectData::Clear() {
    Position = glm::vec3(0.0f);
    Scale = glm::vec3(1.0f);
    Angle = glm::vec3(0.0f);
}

void EffectEntity::OnInit(void* userData) {
    m_ParticleSystem = gameObject()->GetComponentInChildren<host::ParticleSystem>(true);
}

void EffectEntity::OnShow(void* userData) {
    m_EffectData = static_cast<EffectData*>(userData);
    isStop = false;
    if (m_EffectData) {
        CachedTransform()->SetPosition(m_EffectData->Position);
        CachedTransform()->SetLocalScale(m_EffectData->Scale);
        if (m_EffectData->Angle != glm::vec3(0.0f)) CachedTransform()->SetEulerAngles(m_EffectData->Angle);
    }
    if (m_ParticleSystem) m_ParticleSystem->Play();
}

void EffectEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // Without particles there is nothing to wait for.
    if (isStop || (m_ParticleSystem && !m_ParticleSystem->isStopped())) return;
    // Set before the hide request, so further updates return early instead of asking again; OnShow
    // and OnHide reset it for the next use.
    isStop = true;
    if (GameFrame::EntityComponent* entities = Lauch::Entity()) entities->HideEntity(this);
}

void EffectEntity::OnHide(bool isShutdown, void* userData) {
    isStop = false;
    if (m_EffectData) GameFrame::ReferencePool::Release(m_EffectData);
    m_EffectData = nullptr;
}

ShowEffectComponent::~ShowEffectComponent() {
    ReleaseTimer();
}

void ShowEffectComponent::Awake() {
    for (const auto& child : gameObject()->children()) child->SetActive(false);
}

void ShowEffectComponent::OnDisable() {
    ReleaseTimer();
}
void ShowEffectComponent::OnDestroy() {
    ReleaseTimer();
}

// Clearing the pointer makes repeated calls harmless: disable, destroy and the destructor can
// follow one another, and only the first returns the timer to the pool.
void ShowEffectComponent::ReleaseTimer() {
    if (keepData) GameFrame::ReferencePool::Release(keepData);
    keepData = nullptr;
}

void ShowEffectComponent::ShowEffectEntity() {
    if (!ShowEffect) {
        Log::Warning("ShowEffect is null");
        return;
    }
    // A request during the interval is dropped, not queued. With an IntervalTime of 2, a call 1.5
    // seconds after the last effect shows nothing.
    if (keepData && keepData->Progress() < 1.0f) return;
    GameFrame::EntityComponent* entities = Lauch::Entity();
    if (!entities) return;
    host::Transform* self = transform();
    entities->ShowEntity<EffectEntity>(
        ShowEffect->name(), ShowEffect,
        EffectData::Create(self->position(), self->eulerAngles(), self->localScale()),
        isSetParent ? gameObject() : nullptr);
    ReleaseTimer();
    // Reached only after an effect was requested, so the early returns above start no interval.
    // With 0 no timer exists and the next call passes the check at once.
    if (IntervalTime != 0.0f) keepData = TimeKeepData::Create(IntervalTime, true);
}
