// HumanEntity: a visitor that walks from one spawn area to another and goes.
//
// Shown with a HumanData (where it appears, where it heads). It walks with
// the path-finding mover (AIMoveChildEntity, added on its own object) at the
// binding's InitSpeed; every time its timer runs out (first after 0.5 s,
// then after a uniform 1..5 s) it pauses for one second with a 10 % chance.
// The animator's float "Speed" follows the mover's speed. On arrival at the
// walkable point nearest its end point it stops and hides itself.
//
// HumanData is pooled user data: the visitor releases it when it hides.
// HumanBind is the binding on the visitor's model ("HumanBind" in content,
// field InitSpeed). Main thread only.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "framework/components/entity/EntityBindBehaviour.h"
#include "framework/components/ui/UIBindView.h"
#include "framework/core/Enum.h"
#include "framework/core/ReferencePool.h"

namespace host {
class Animator;
class FieldTable;
}  // namespace host

class AIMoveChildEntity;
class TimeKeepData;

class HumanData final : public GameFrame::IReference {
public:
    glm::vec3 SpawnPos{0.0f};
    glm::vec3 EndPos{0.0f};

    static HumanData* Create(const glm::vec3& spawnPos, const glm::vec3& endPos);
    void Clear() override;
};

class HumanBind : public GameFrame::UIBindView {
public:
    float InitSpeed = 3.0f;

    static const host::FieldTable& Fields();
};

class HumanEntity : public GameFrame::EntiyLogicBindBehaviour<HumanBind> {
public:
    enum class State : int32_t { Idle = 0, Walk = 1 };

    // The mover (an AIMoveChildEntity) while shown.
    AIMoveChildEntity* moveChildEntity = nullptr;
    HumanData* Data = nullptr;
    TimeKeepData* timeKeepData = nullptr;
    State state = State::Idle;
    host::Animator* m_Animator = nullptr;

    ~HumanEntity() override;

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, void* userData) override;

    void ArrivePos();
    void ClearTime();

private:
    float InitSpeed() const;
    void ReleaseMover();
};
GAMEFRAME_ENUM_NAMES(HumanEntity::State, Idle, Walk)
