// Navigation: the path-finding service — walkable ground, obstacles, walking agents.
//
// One NavigationSystem per engine (an engine service, see InstallNavigation).
// It holds one graph: a navigation mesh of the walkable ground of the scene.
// The graph is (re)built by a scan (Scan()), which advances one step per call
// so a routine can spread it over frames and report progress. Cylinder
// obstacles are added, enabled, disabled and removed at any time; the graph
// takes them in a step per frame (Tick) until it is up to date again, and a
// scan finishes that work too. Agents walk on the graph at a maximum speed
// toward a destination; a destination off the graph is replaced by the
// nearest walkable point.
//
// Graph masks select the graphs a query may use. There is one graph (index 0),
// so a mask either includes it or finds nothing; NavGraphMask::All is the usual
// choice.
//
// Ownership: the engine owns the system; agents and obstacles are handles
// that stay valid until removed. Threading: main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "host/nav/NavGround.h"

namespace host {

class Engine;

struct NavGraphMask {
    uint32_t bits = 0xFFFFFFFFu;
    static constexpr NavGraphMask All() { return {0xFFFFFFFFu}; }
    static constexpr NavGraphMask None() { return {0u}; }
    static constexpr NavGraphMask Graph(int index) { return {1u << index}; }
    constexpr bool Includes(int graph) const { return (bits >> graph) & 1u; }
    bool operator==(const NavGraphMask&) const = default;
};

using NavAgentId = int32_t;     // 0 is "none"
using NavObstacleId = int32_t;  // 0 is "none"

// Walking agent settings; the speed can change at any time (SetMaxSpeed).
struct NavAgentParams {
    float radius = 0.4f;
    float height = 1.8f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 8.0f;
    // Within this distance of the end of its path an agent counts as arrived.
    float endReachedDistance = 0.2f;
};

// An upright cylinder standing on its foot point. Agents keep their radius
// away from it, as from any edge of the ground.
struct NavCylinder {
    glm::vec3 foot{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
};

struct NavAgentState {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float maxSpeed = 0.0f;
    bool canMove = true;
    bool hasDestination = false;
    glm::vec3 destination{0.0f};  // the walkable point the agent heads for
    // Along the path to the destination; +infinity without one.
    float remainingDistance = std::numeric_limits<float>::infinity();
    bool reachedDestination = false;
    bool onGraph = false;  // false until a graph exists under the agent
};

// Corner points of a path from start to end, both included.
struct NavPath {
    std::vector<glm::vec3> points;
    bool complete = false;  // false when the end cannot be reached and the path stops short
    float Length() const;
};

struct NavScanProgress {
    float progress = 0.0f;  // 0..1
    bool done = false;
    std::string stage;  // what the last step did, for loading screens and logs
};

// One scan in flight. Dropping it before it is done abandons it and the
// previous graph stays in use.
class NavScan {
public:
    virtual ~NavScan() = default;
    // Does one step of work and says how far the scan has come.
    virtual NavScanProgress Step() = 0;
    virtual bool Done() const = 0;
};

class NavigationSystem {
public:
    virtual ~NavigationSystem() = default;

    // The engine's navigation, or nullptr when none is installed.
    static NavigationSystem* Current();

    // Where scans take the ground from. By default: the NavSurface components
    // of the current engine's scene.
    virtual void SetGroundSource(std::function<NavGround()> source) = 0;
    // Starts a scan of all graphs: the ground is read on the first step; when
    // it is unchanged since the last scan only pending obstacle work remains.
    virtual std::unique_ptr<NavScan> Scan() = 0;
    // Runs a whole scan now; false when the ground gives no walkable graph.
    bool ScanNow();
    virtual bool HasGraph() const = 0;
    // A graph exists and every obstacle change has been taken in.
    virtual bool IsUpToDate() const = 0;

    virtual std::optional<glm::vec3> NearestWalkable(const glm::vec3& position,
                                                     NavGraphMask mask = NavGraphMask::All()) const = 0;
    virtual NavPath FindPath(const glm::vec3& from, const glm::vec3& to,
                             NavGraphMask mask = NavGraphMask::All()) const = 0;

    virtual NavObstacleId AddObstacle(const NavCylinder& shape, bool enabled = true) = 0;
    virtual void SetObstacleEnabled(NavObstacleId id, bool enabled) = 0;
    virtual void MoveObstacle(NavObstacleId id, const NavCylinder& shape) = 0;
    virtual void RemoveObstacle(NavObstacleId id) = 0;
    virtual size_t ObstacleCount() const = 0;

    // Agents are placed on the nearest walkable point (once a graph exists).
    virtual NavAgentId AddAgent(const glm::vec3& position, const NavAgentParams& params = {}) = 0;
    virtual void RemoveAgent(NavAgentId id) = 0;
    virtual void SetDestination(NavAgentId id, const glm::vec3& destination) = 0;
    virtual void SetMaxSpeed(NavAgentId id, float speed) = 0;
    // An agent that may not move stands still but keeps its path.
    virtual void SetCanMove(NavAgentId id, bool canMove) = 0;
    // Puts the agent at the position (snapped to the graph) and clears its path.
    virtual void Teleport(NavAgentId id, const glm::vec3& position) = 0;
    virtual void ClearPath(NavAgentId id) = 0;
    virtual NavAgentState Agent(NavAgentId id) const = 0;
    virtual size_t AgentCount() const = 0;

    // One frame: one step of pending obstacle work, then every agent moves.
    virtual void Tick(float deltaTime) = 0;
};

// Adds the system to the engine as its NavigationSystem service and ticks it
// every frame after the routines (the tween phase), then moves the
// transforms of NavAgent components.
NavigationSystem* InstallNavigation(Engine& engine, std::unique_ptr<NavigationSystem> system);

}  // namespace host
