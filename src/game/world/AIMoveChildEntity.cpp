// AIMoveChildEntity: the visitors' mover over the navigation's agent.
#include "game/world/AIMoveChildEntity.h"

#include <glm/geometric.hpp>

#include "framework/core/Type.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/nav/NavComponents.h"

// Walks Root through a NavAgent that OnShow finds or adds; the other methods use that cached
// pointer and leave the agent alone while it is null. SetDestination snaps its target under
// nnConstraint, which SetGraphMask narrows and OnShow resets, so a mask has to be set after
// OnShow.
GAMEFRAME_REGISTER_TYPE(AIMoveChildEntity, "AIMoveChildEntity", GameFrame::EntityChildView);

void AIMoveChildEntity::OnShow(void* userData) {
    GameFrame::EntityChildView::OnShow(userData);
    ai = nullptr;
    if (Root) {
        ai = Root->GetComponent<host::NavAgent>();
        if (!ai) ai = Root->AddComponent<host::NavAgent>();
    }
    nnConstraint = host::NavGraphMask::All();
}

float AIMoveChildEntity::Speed() {
    if (!ai || !ai->canMove()) return 0.0f;
    return glm::length(ai->velocity());
}

void AIMoveChildEntity::Teleport(const glm::vec3& endPos) {
    if (Root) Root->transform().SetPosition(endPos);
    if (ai) ai->Teleport(endPos);
}

void AIMoveChildEntity::SetDestination(const glm::vec3& endPos, float speed,
                                       const std::function<void()>& arriveAction, float distance) {
    if (!Root) return;
    glm::vec3 p = endPos;
    if (host::NavigationSystem* nav = host::NavigationSystem::Current())
        if (auto nearest = nav->NearestWalkable(endPos, nnConstraint)) p = *nearest;
    // This straight-line test comes before the agent is needed, so arrival is reported even
    // without one. An agent keeps its earlier path and speed on this way out.
    if (glm::distance(Root->transform().position(), p) < ArriveDistance) {
        if (arriveAction) arriveAction();
        return;
    }
    if (!ai) return;
    ai->SetCanMove(true);
    ai->SetMaxSpeed(speed);
    ai->SetDestination(p);
    // The agent is not stopped on arrival, so a caller that goes on calling gets the action again
    // each time.
    if (ai->reachedDestination() || (distance > 0.0f && ai->remainingDistance() < distance)) {
        if (arriveAction) arriveAction();
    }
}

void AIMoveChildEntity::StopWalk() {
    if (!ai) return;
    ai->ClearPath();
    ai->SetCanMove(false);
}

void AIMoveChildEntity::SetGraphMask(host::NavGraphMask mask) {
    graphMask = mask;
    nnConstraint = mask;
}

void AIMoveChildEntity::Clear() {
    // The owner releases the view while Root still stands (or drops ai first).
    StopWalk();
    // StopWalk needs the pointer, so it is dropped only afterwards; the next OnShow looks the
    // agent up again.
    ai = nullptr;
    graphMask = host::NavGraphMask::All();
    nnConstraint = host::NavGraphMask::All();
    GameFrame::EntityChildView::Clear();
}
