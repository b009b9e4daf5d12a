// FakeNavigation: a navigation without a mesh, for tests of walkers.
//
// The walkable ground is a set of rectangles on the xz plane at height 0
// (none: everywhere). Agents walk straight at their maximum speed and arrive
// within 0.01; destinations off the ground resolve to the nearest point of a
// rectangle. Obstacles are only recorded. A scan takes `scanSteps` steps.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "host/nav/Navigation.h"

namespace host::testing {

// Ground lookups go through NearestWalkable, so `graph` and `walkable` together decide what
// AddAgent, SetDestination, Teleport and FindPath see. Tests set these public fields directly. A
// change takes effect at the next lookup: positions and destinations already stored in a Walker
// are not resolved again.
class FakeNavigation final : public NavigationSystem {
private:
    struct FakeScan final : NavScan {
        // At least one step is forced, so a new scan is not yet done and Step can divide by
        // `total`. `left` has to stay declared before `total`, because members are initialised in
        // declaration order and `total` copies it.
        explicit FakeScan(int n) : left(std::max(1, n)), total(left) {}
        int left, total;
        // With three steps the progress reads 1/3, 2/3, then 1 with stage "done". Further calls
        // leave `left` at 0 and report done again.
        NavScanProgress Step() override {
            if (left > 0) --left;
            NavScanProgress p;
            p.done = left == 0;
            p.progress = 1.0f - static_cast<float>(left) / static_cast<float>(total);
            p.stage = p.done ? "done" : "scanning";
            return p;
        }
        bool Done() const override { return left == 0; }
    };
    struct Walker {
        NavAgentParams params;
        glm::vec3 pos{0}, vel{0}, dest{0};
        bool hasDest = false, canMove = true;
    };
    // Null for an unknown id, which is how the setters below come to ignore agents that were
    // removed or never added.
    Walker* Find(NavAgentId id) {
        auto it = m_agents.find(id);
        return it == m_agents.end() ? nullptr : &it->second;
    }
    std::map<NavAgentId, Walker> m_agents;

public:
    struct Rect {
        float minX, minZ, maxX, maxZ;
    };
    std::vector<Rect> walkable;
    int scanSteps = 3;
    int scans = 0;
    // Stands for both HasGraph and IsUpToDate. Finishing a scan does not change it; a test that
    // needs the switch sets it by hand.
    bool graph = true;

    struct Obstacle {
        NavCylinder shape;
        bool enabled;
    };
    std::map<NavObstacleId, Obstacle> obstacles;

    void SetGroundSource(std::function<NavGround()>) override {}
    std::unique_ptr<NavScan> Scan() override {
        ++scans;
        return std::make_unique<FakeScan>(scanSteps);
    }
    bool HasGraph() const override { return graph; }
    bool IsUpToDate() const override { return graph; }

    // Clamps the point into each rectangle and keeps the closest result, at height 0. With x
    // ranges 0..2 and 4..6, x = 2.5 gives 2 (distance 0.5) rather than 4 (distance 1.5). There is
    // no answer without a graph or when the mask leaves out graph 0. A Rect needs min <= max on
    // both axes, as std::clamp requires.
    std::optional<glm::vec3> NearestWalkable(const glm::vec3& p,
                                             NavGraphMask mask = NavGraphMask::All()) const override {
        if (!graph || !mask.Includes(0)) return std::nullopt;
        if (walkable.empty()) return glm::vec3(p.x, 0, p.z);
        glm::vec3 best{0};
        float bestD = std::numeric_limits<float>::max();
        for (const Rect& r : walkable) {
            const glm::vec3 q(std::clamp(p.x, r.minX, r.maxX), 0, std::clamp(p.z, r.minZ, r.maxZ));
            const float d = glm::distance(glm::vec2(p.x, p.z), glm::vec2(q.x, q.z));
            // The strict comparison lets the rectangle listed first win a tie.
            if (d < bestD) bestD = d, best = q;
        }
        return best;
    }
    // The path is the straight segment between the two resolved ends; gaps between rectangles are
    // not looked at. If either end has no ground, the path comes back without points.
    NavPath FindPath(const glm::vec3& from, const glm::vec3& to,
                     NavGraphMask mask = NavGraphMask::All()) const override {
        NavPath path;
        auto a = NearestWalkable(from, mask), b = NearestWalkable(to, mask);
        if (!a || !b) return path;
        path.points = {*a, *b};
        // Incomplete when the target had to be moved sideways onto the ground. The target's height
        // is dropped first, so a raised target above walkable ground still counts as reached.
        path.complete = glm::distance(*b, glm::vec3(to.x, 0, to.z)) < 1e-4f;
        return path;
    }

    NavObstacleId AddObstacle(const NavCylinder& shape, bool enabled = true) override {
        // Ids count up from 1 and are not reused after a removal. The shape has no effect on paths
        // or agents.
        obstacles[m_nextObstacle] = {shape, enabled};
        return m_nextObstacle++;
    }
    void SetObstacleEnabled(NavObstacleId id, bool enabled) override {
        if (auto it = obstacles.find(id); it != obstacles.end()) it->second.enabled = enabled;
    }
    void MoveObstacle(NavObstacleId id, const NavCylinder& shape) override {
        if (auto it = obstacles.find(id); it != obstacles.end()) it->second.shape = shape;
    }
    void RemoveObstacle(NavObstacleId id) override { obstacles.erase(id); }
    size_t ObstacleCount() const override { return obstacles.size(); }

    NavAgentId AddAgent(const glm::vec3& position, const NavAgentParams& params = {}) override {
        Walker a;
        a.params = params;
        // Without a graph the position is taken as given, height included.
        a.pos = NearestWalkable(position).value_or(position);
        m_agents[m_nextAgent] = a;
        return m_nextAgent++;
    }
    void RemoveAgent(NavAgentId id) override { m_agents.erase(id); }
    void SetDestination(NavAgentId id, const glm::vec3& d) override {
        if (auto* a = Find(id)) {
            a->hasDest = true;
            // Resolved once, here, so the distance Agent reports is measured to the point on the
            // ground and not to the one asked for.
            a->dest = NearestWalkable(d).value_or(d);
        }
    }
    void SetMaxSpeed(NavAgentId id, float s) override {
        if (auto* a = Find(id)) a->params.maxSpeed = s;
    }
    void SetCanMove(NavAgentId id, bool c) override {
        if (auto* a = Find(id)) a->canMove = c;
    }
    void Teleport(NavAgentId id, const glm::vec3& p) override {
        if (auto* a = Find(id)) {
            a->pos = NearestWalkable(p).value_or(p);
            a->hasDest = false;
            a->vel = glm::vec3(0);
        }
    }
    void ClearPath(NavAgentId id) override {
        // The velocity stays as it was until the next Tick zeroes it, and the old `dest` is still
        // reported, with hasDestination false.
        if (auto* a = Find(id)) a->hasDest = false;
    }
    NavAgentState Agent(NavAgentId id) const override {
        NavAgentState s;
        auto it = m_agents.find(id);
        if (it == m_agents.end()) return s;
        const auto& a = it->second;
        s.position = a.pos;
        s.velocity = a.vel;
        s.maxSpeed = a.params.maxSpeed;
        s.canMove = a.canMove;
        s.hasDestination = a.hasDest;
        s.destination = a.dest;
        s.onGraph = graph;
        // Without a destination the distance and the reached flag keep the defaults of
        // NavAgentState.
        if (a.hasDest) {
            s.remainingDistance = glm::distance(a.pos, a.dest);
            s.reachedDestination = s.remainingDistance <= 0.01f;
        }
        return s;
    }
    size_t AgentCount() const override { return m_agents.size(); }

    void Tick(float dt) override {
        for (auto& [id, a] : m_agents) {
            // Reset before the checks, so an agent that is stopped, idle or already there reports
            // no speed.
            a.vel = glm::vec3(0);
            // Skipping dt <= 0 also protects the division by dt below.
            if (!a.hasDest || !a.canMove || dt <= 0) continue;
            const glm::vec3 d = a.dest - a.pos;
            const float len = glm::length(d);
            // An agent on its destination has no direction; dividing by this length would give
            // NaN. It keeps hasDest, so it goes on reporting that it has arrived.
            if (len <= 1e-6f) continue;
            // Capped at the remaining length so the agent cannot overshoot. At speed 2 and dt 0.1
            // a step is 0.2; with 0.05 left it moves 0.05 and reports a speed of 0.5 for that
            // tick.
            const float step = std::min(len, a.params.maxSpeed * dt);
            a.pos += d / len * step;
            a.vel = d / len * (step / dt);
        }
    }

    NavAgentId m_nextAgent = 1;
    NavObstacleId m_nextObstacle = 1;
};

}  // namespace host::testing
