// Navigation components: what scenes and prefabs put on objects.
//
// NavSurface  — a box or a horizontal quad that is walkable ground (or, with
//               walkable false, a solid block); scans read them from the scene.
// NavObstacle — an upright cylinder obstacle; enabled while the behaviour is
//               enabled and its object active, removed when destroyed. Its
//               place is taken when it is enabled (obstacles do not follow a
//               moving object).
// NavAgent    — a walking agent; the navigation moves the object's transform
//               every frame and turns it toward where it walks.
// All talk to NavigationSystem::Current(); without one they do nothing.
// Main thread only.
#pragma once

#include <glm/vec3.hpp>

#include "host/core/Component.h"
#include "host/nav/Navigation.h"

namespace host {

class FieldTable;

class NavSurface final : public Component {
public:
    enum class Shape { Box, Quad };
    Shape shape = Shape::Box;
    glm::vec3 center{0.0f};  // local
    glm::vec3 size{1.0f};    // local; a quad uses x and z
    bool walkable = true;

    // Adds this surface, in world space, to the ground.
    void AppendTo(NavGround& ground) const;
    static const FieldTable& Fields();
};

class NavObstacle final : public Behaviour {
public:
    glm::vec3 center{0.0f};  // local foot point
    float radius = 0.5f;
    float height = 2.0f;

    NavObstacleId id() const { return m_id; }
    static const FieldTable& Fields();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    NavCylinder WorldShape() const;
    NavObstacleId m_id = 0;
};

class NavAgent final : public Behaviour {
public:
    NavAgentParams params;
    bool updateRotation = true;

    float maxSpeed() const { return params.maxSpeed; }
    void SetMaxSpeed(float speed);
    bool canMove() const { return m_canMove; }
    void SetCanMove(bool canMove);
    // Heads for the nearest walkable point to destination.
    void SetDestination(const glm::vec3& destination);
    glm::vec3 destination() const;
    glm::vec3 velocity() const;
    float remainingDistance() const;
    bool reachedDestination() const;
    bool hasPath() const;
    // Moves the object and the agent there and clears the path.
    void Teleport(const glm::vec3& position);
    void ClearPath();
    NavAgentId id() const { return m_id; }

    // Engine use: copies every agent's place to its transform.
    static void SyncAll(float deltaTime);
    static const FieldTable& Fields();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Sync(NavigationSystem& nav, float deltaTime);
    NavAgentId m_id = 0;
    bool m_canMove = true;
};

}  // namespace host
