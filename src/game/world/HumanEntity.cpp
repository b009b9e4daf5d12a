// HumanEntity: spawn, walk with pauses, arrive and hide.
#include "game/world/HumanEntity.h"

#include "framework/components/entity/EntityComponent.h"
#include "framework/core/Type.h"
#include "game/Lauch.h"
#include "game/data/TimeKeepData.h"
#include "game/world/AIMoveChildEntity.h"
#include "host/anim/Animator.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"

// Runs a visitor as a two-state walk paced by a pooled timer. OnShow takes over the data, creates
// a fresh mover and starts the first timer; from then on OnUpdate either repeats the destination
// or stops the mover, depending on the state. The mover reports arrival through ArrivePos, which
// asks the entity manager to hide the visitor. OnHide gives back data, timer and mover, and the
// destructor does the same for an instance that still holds them.
GAMEFRAME_REGISTER_TYPE(HumanData, "HumanData");
GAMEFRAME_REGISTER_TYPE(HumanEntity, "HumanEntity", GameFrame::EntityLogic);
// {"type": "HumanBind", "InitSpeed": 3}
const host::FieldTable& HumanBind::Fields() {
    static const host::FieldTable table{
        host::Field("InitSpeed", &HumanBind::InitSpeed),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(HumanBind, "HumanBind");

namespace {
// The first wait after a visitor appears, and the pause it sometimes takes.
constexpr float kFirstWalkTime = 0.5f;
constexpr float kPauseTime = 1.0f;
constexpr float kPauseChance = 0.9f;  // a draw above this pauses
constexpr float kMinWalkTime = 1.0f;
constexpr float kMaxWalkTime = 5.0f;
}  // namespace

HumanData* HumanData::Create(const glm::vec3& spawnPos, const glm::vec3& endPos) {
    HumanData* d = GameFrame::ReferencePool::Acquire<HumanData>();
    d->SpawnPos = spawnPos;
    d->EndPos = endPos;
    return d;
}

void HumanData::Clear() {
    SpawnPos = glm::vec3(0.0f);
    EndPos = glm::vec3(0.0f);
}

HumanEntity::~HumanEntity() {
    ClearTime();
    if (Data) GameFrame::ReferencePool::Release(Data);
    Data = nullptr;
    // Destroyed with its object: the agent may be gone already.
    if (moveChildEntity) {
        moveChildEntity->ai = nullptr;
        ReleaseMover();
    }
}

void HumanEntity::OnInit(void* userData) {
    EntiyLogicBindBehaviour<HumanBind>::OnInit(userData);
    m_Animator = gameObject()->GetComponentInChildren<host::Animator>(true);
}

float HumanEntity::InitSpeed() const {
    return BindView ? BindView->InitSpeed : 3.0f;
}

void HumanEntity::OnShow(void* userData) {
    Data = static_cast<HumanData*>(userData);
    // A mover left from an earlier show goes back to the pool before its pointer is overwritten.
    // Without Data the new mover is not placed, and OnUpdate returns early, so the visitor does
    // not walk.
    ReleaseMover();
    moveChildEntity = GameFrame::EntityChildView::Create<AIMoveChildEntity>(gameObject());
    if (Data) moveChildEntity->Teleport(Data->SpawnPos);
    state = State::Walk;
    ClearTime();
    timeKeepData = TimeKeepData::Create(kFirstWalkTime, true);
}

void HumanEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntiyLogicBindBehaviour<HumanBind>::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!moveChildEntity || !Data) return;
    if (m_Animator) m_Animator->SetFloat("Speed", moveChildEntity->Speed());
    // Each expiry returns to Walk before drawing again, so pauses can follow one another: a draw
    // of 0.95 is above 0.9 and idles for 1 s, and the next draw may do the same, while 0.4 walks
    // on for 1 to 5 s.
    if (timeKeepData && timeKeepData->Progress() >= 1.0f) {
        state = State::Walk;
        ClearTime();
        if (host::Random::Range(0.0f, 1.0f) > kPauseChance) {
            state = State::Idle;
            timeKeepData = TimeKeepData::Create(kPauseTime, true);
        } else {
            timeKeepData = TimeKeepData::Create(host::Random::Range(kMinWalkTime, kMaxWalkTime), true);
        }
    }
    // The step is repeated every frame, as IMoveInterface expects. A distance of 0 leaves the
    // decision about arrival to the mover's own arrival distance.
    if (state == State::Walk)
        moveChildEntity->SetDestination(
            Data->EndPos, InitSpeed(), [this] { ArrivePos(); }, 0.0f);
    else
        moveChildEntity->StopWalk();
}

void HumanEntity::ArrivePos() {
    if (moveChildEntity) moveChildEntity->StopWalk();
    if (!Available()) return;
    if (GameFrame::EntityComponent* entities = Lauch::Entity()) entities->HideEntity(this);
}

// Nulling the pointer makes repeated calls harmless, which OnShow, OnUpdate, OnHide and the
// destructor rely on.
void HumanEntity::ClearTime() {
    if (timeKeepData) GameFrame::ReferencePool::Release(timeKeepData);
    timeKeepData = nullptr;
}

void HumanEntity::ReleaseMover() {
    if (moveChildEntity) GameFrame::ReferencePool::Release(moveChildEntity);
    moveChildEntity = nullptr;
}

void HumanEntity::OnHide(bool isShutdown, void* userData) {
    EntiyLogicBindBehaviour<HumanBind>::OnHide(isShutdown, userData);
    if (Data) GameFrame::ReferencePool::Release(Data);
    Data = nullptr;
    ClearTime();
    ReleaseMover();
}
