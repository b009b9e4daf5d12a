// Navigation figures: a crowd of ten walking agents per frame, and one
// obstacle change taken into an up-to-date graph.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include "host/nav/RecastNavigation.h"

namespace {

using host::NavCylinder;
using host::NavGround;
using host::RecastNavigation;

// A 40 x 40 m yard with a few blocks: about the size of one world.
NavGround Yard() {
    NavGround g;
    // Centred on (20, 20) with sides of 40, the ground runs from 0 to 40 on both axes. The blocks
    // stand at x 8, 16, 24 and 32, with z alternating between 14 and 18.
    g.AddQuad(glm::mat4(1), {20, 0, 20}, {40, 40}, true);
    for (int i = 0; i < 4; ++i)
        g.AddBox(glm::mat4(1),
                 {8.0f + 8.0f * static_cast<float>(i), 1, 14.0f + 4.0f * static_cast<float>(i % 2)},
                 {3, 2, 6}, false);
    return g;
}

std::unique_ptr<RecastNavigation> Built() {
    auto nav = std::make_unique<RecastNavigation>();
    const NavGround g = Yard();
    // The ground is captured by value because the local g is gone once the navigation object is
    // returned.
    nav->SetGroundSource([g] { return g; });
    nav->ScanNow();
    return nav;
}

void BM_CrowdOfTenAgents(benchmark::State& state) {
    auto nav = Built();
    std::vector<host::NavAgentId> agents;
    uint64_t seed = 12345;
    // A fixed seed repeats the same walk in each run. The shift drops the weak low bits, and the
    // result lies from 2.00 to 37.99, so goals stay 2 m inside the yard's edge.
    auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((seed >> 33) % 3600) / 100.0f + 2.0f;
    };
    for (int i = 0; i < 10; ++i) {
        agents.push_back(nav->AddAgent({next(), 0, next()}));
        nav->SetDestination(agents.back(), {next(), 0, next()});
    }
    int64_t frames = 0;
    for (auto _ : state) {
        nav->Tick(1.0f / 60.0f);
        // Walkers that arrive get a new goal, as visitors do.
        if (++frames % 30 == 0)
            for (auto id : agents)
                if (nav->Agent(id).reachedDestination) nav->SetDestination(id, {next(), 0, next()});
    }
    state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(BM_CrowdOfTenAgents)->Unit(benchmark::kMicrosecond);

void BM_ObstacleChangeUntilUpToDate(benchmark::State& state) {
    auto nav = Built();
    const auto id = nav->AddObstacle(NavCylinder{{20, 0, 30}, 1.5f, 2.0f}, false);
    // Takes in the disabled obstacle first, so the first timed change starts from an up-to-date
    // graph.
    nav->ScanNow();
    bool enabled = false;
    int64_t steps = 0;
    for (auto _ : state) {
        // Flipping the state makes each iteration a real change.
        enabled = !enabled;
        nav->SetObstacleEnabled(id, enabled);
        // Ticks of zero time move the rebuild on; their count, averaged over the iterations,
        // becomes frames_per_change.
        while (!nav->IsUpToDate()) {
            nav->Tick(0.0f);
            ++steps;
        }
    }
    state.counters["frames_per_change"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ObstacleChangeUntilUpToDate)->Unit(benchmark::kMillisecond);

void BM_FullScan(benchmark::State& state) {
    const NavGround g = Yard();
    for (auto _ : state) {
        RecastNavigation nav;
        // The lambda returns a copy, so handing over the ground is part of the timed scan.
        nav.SetGroundSource([&g] { return g; });
        nav.ScanNow();
        benchmark::DoNotOptimize(nav.TileCount());
    }
}
BENCHMARK(BM_FullScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
