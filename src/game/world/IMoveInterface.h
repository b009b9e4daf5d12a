// IMoveInterface: how everything that walks in the world is moved.
//
// SetDestination is one step, called every frame while the walker is on its
// way: it moves toward endPos at speed and calls arriveAction once the walker
// is there (within a mover's own arrival distance of endPos, or within
// `distance` when that is above 0). Teleport puts the walker at a point,
// StopWalk stops it; Speed is how fast it walks now. The straight-line mover
// (LineMoveEntityChildView) serves the characters and the world follower,
// the path-finding mover (AIMoveChildEntity) the visitors.
// Main thread only.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

// What the straight-line walkers share: how near counts as arrived, and how fast
// a walker turns toward where it goes (a share of the turn a second).
namespace movement {
inline constexpr float kArriveDistance = 0.01f;
inline constexpr float kTurnFactor = 5.0f;
}  // namespace movement

class IMoveInterface {
public:
    virtual ~IMoveInterface() = default;
    virtual float Speed() = 0;
    virtual void Teleport(const glm::vec3& endPos) = 0;
    virtual void SetDestination(const glm::vec3& endPos, float speed,
                                const std::function<void()>& arriveAction, float distance) = 0;
    virtual void StopWalk() = 0;
};
