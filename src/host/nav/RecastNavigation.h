// RecastNavigation: the desktop navigation, on Recast, Detour, DetourTileCache
// and DetourCrowd.
//
// The ground is cut into square tiles; each tile is rasterised once into
// DetourTileCache layers, and the cache rebuilds the navigation-mesh tiles
// under an obstacle when the obstacle changes (one tile per step). A scan of
// new ground builds a whole new graph beside the old one, a few tiles per
// step, and swaps it in when done; agents are carried over at their places.
// Agents are a DetourCrowd (steering, avoidance, path corridors).
//
// Ownership: owns every Recast/Detour object; scans hold a weak link and end
// if the system goes away first. Threading: main thread only.
#pragma once

#include <memory>
#include <unordered_map>

#include "host/nav/Navigation.h"

class dtCrowd;

namespace host {

struct NavBuildSettings {
    float cellSize = 0.2f;    // metres per voxel across
    float cellHeight = 0.1f;  // metres per voxel up
    float agentHeight = 1.8f;
    float agentRadius = 0.4f;
    float agentMaxClimb = 0.5f;
    float agentMaxSlope = 45.0f;  // degrees
    int tileSize = 48;            // voxels per tile side
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;
    int minRegionSize = 4;  // voxels per side of the smallest island kept
    int maxObstacles = 256;
    int maxAgents = 128;
    float maxAgentRadius = 2.0f;
    int tilesPerScanStep =
        4;  // work per scan step of 1/60 s (tiles rasterised or rebuilt); a longer frame does more
};

class RecastNavigation final : public NavigationSystem {
public:
    explicit RecastNavigation(NavBuildSettings settings = {});
    ~RecastNavigation() override;

    const NavBuildSettings& settings() const { return m_settings; }
    // Tiles and polygons of the current graph (figures for logs and benchmarks).
    int TileCount() const;
    int PolygonCount() const;

    void SetGroundSource(std::function<NavGround()> source) override;
    std::unique_ptr<NavScan> Scan() override;
    bool HasGraph() const override;
    bool IsUpToDate() const override;

    std::optional<glm::vec3> NearestWalkable(const glm::vec3& position,
                                             NavGraphMask mask = NavGraphMask::All()) const override;
    NavPath FindPath(const glm::vec3& from, const glm::vec3& to,
                     NavGraphMask mask = NavGraphMask::All()) const override;

    NavObstacleId AddObstacle(const NavCylinder& shape, bool enabled = true) override;
    void SetObstacleEnabled(NavObstacleId id, bool enabled) override;
    void MoveObstacle(NavObstacleId id, const NavCylinder& shape) override;
    void RemoveObstacle(NavObstacleId id) override;
    size_t ObstacleCount() const override;

    NavAgentId AddAgent(const glm::vec3& position, const NavAgentParams& params = {}) override;
    void RemoveAgent(NavAgentId id) override;
    void SetDestination(NavAgentId id, const glm::vec3& destination) override;
    void SetMaxSpeed(NavAgentId id, float speed) override;
    void SetCanMove(NavAgentId id, bool canMove) override;
    void Teleport(NavAgentId id, const glm::vec3& position) override;
    void ClearPath(NavAgentId id) override;
    NavAgentState Agent(NavAgentId id) const override;
    size_t AgentCount() const override { return m_agents.size(); }

    void Tick(float deltaTime) override;

    struct Graph;
    struct Prepared;

private:
    class ScanImpl;
    struct AgentRec;
    struct ObstacleRec {
        NavCylinder shape;
        bool enabled = true;
        bool removed = false;
        uint32_t version = 1;
    };

    // Brings the graph's obstacles in line with m_obstacles as far as the
    // cache's request queue allows.
    void SyncObstacles(Graph& graph);
    // Sync, then up to steps tile rebuilds.
    void UpdateGraph(Graph& graph, int steps);
    void InstallGraph(std::unique_ptr<Graph> graph);
    void RebuildCrowd();
    void PlaceInCrowd(AgentRec& agent);
    void ApplyParams(AgentRec& agent);
    void RequestTarget(AgentRec& agent);
    void DropCollectedObstacles();
    AgentRec* FindAgent(NavAgentId id);
    const AgentRec* FindAgent(NavAgentId id) const;
    float RemainingDistance(const AgentRec& agent) const;

    NavBuildSettings m_settings;
    std::function<NavGround()> m_groundSource;
    std::unique_ptr<Graph> m_graph;
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };
    std::unique_ptr<dtCrowd, CrowdDeleter> m_crowd;
    std::unordered_map<NavObstacleId, ObstacleRec> m_obstacles;
    uint64_t m_obstacleGeneration = 1;
    std::vector<std::unique_ptr<AgentRec>> m_agents;
    NavAgentId m_nextAgent = 1;
    NavObstacleId m_nextObstacle = 1;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_warnedCrowdFull = false;
    // Bumps whenever an agent, the crowd or the graph may have changed: what
    // was worked out from them before (remaining distances) is out of date.
    uint64_t m_agentEpoch = 1;
};

}  // namespace host
