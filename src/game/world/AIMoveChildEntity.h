// AIMoveChildEntity: walks its Root with the navigation's walking agent.
//
// The agent is the NavAgent on Root (one is added when there is none).
// SetDestination, called every frame: p is the walkable point nearest to
// endPos under the query constraint; within 0.1 of p the arrival action runs.
// Otherwise the agent may move, at most at `speed`, toward p, and the
// arrival action runs when the agent reports p reached, or when `distance`
// is above 0 and the agent's remaining way is below it. A point off the
// walkable ground therefore ends the walk at its nearest walkable point.
// Without a graph the target itself is used. StopWalk clears the agent's
// path and keeps it from moving; Speed is 0 then, else the length of its
// velocity. Teleport puts Root and the agent at a point and clears the path.
// Pooled (a child view); Root must outlive the view. Main thread only.
#pragma once

#include "framework/components/entity/EntityChildView.h"
#include "game/world/IMoveInterface.h"
#include "host/nav/Navigation.h"

namespace host {
class NavAgent;
}

class AIMoveChildEntity : public GameFrame::EntityChildView, public IMoveInterface {
public:
    static constexpr float ArriveDistance = 0.1f;

    host::NavAgent* ai = nullptr;
    host::NavGraphMask graphMask = host::NavGraphMask::All();
    // The graphs the nearest-point query may use; all graphs when shown.
    host::NavGraphMask nnConstraint = host::NavGraphMask::All();

    void OnShow(void* userData) override;
    float Speed() override;
    void Teleport(const glm::vec3& endPos) override;
    void SetDestination(const glm::vec3& endPos, float speed, const std::function<void()>& arriveAction,
                        float distance) override;
    void StopWalk() override;
    void SetGraphMask(host::NavGraphMask mask);
    void Clear() override;
};
