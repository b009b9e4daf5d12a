// Navigation on Recast: building from scene surfaces, agents, obstacles, scans.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/nav/NavComponents.h"
#include "host/nav/RecastNavigation.h"

namespace host {
namespace {

// A 30 x 20 floor split by a wall at x 14..16 that leaves a near gap
// (z 0..4) and a far gap (z 16..20): the far way round is much longer.
class TwoGapFloor : public ::testing::Test {
protected:
    // The floor is 30 by 20 around (15, 0, 10), so it covers x 0..30 and z 0..20. Nothing is
    // scanned here: a test calls ScanNow or Scan once its scene is ready, and one of them relies
    // on the graph being absent at first.
    void SetUp() override {
        nav = InstallNavigation(engine, std::make_unique<RecastNavigation>());
        GameObject* floor = engine.scene().CreateGameObject("Floor");
        floor->transform().SetPosition({15, 0, 10});
        auto* s = floor->AddComponent<NavSurface>();
        s->shape = NavSurface::Shape::Quad;
        s->size = {30, 0, 20};
        GameObject* wall = engine.scene().CreateGameObject("Wall");
        wall->transform().SetPosition({15, 1, 10});
        auto* w = wall->AddComponent<NavSurface>();
        // Centred on (15, 1, 10), this spans x 14..16, y 0..2 and z 4..16, which leaves a gap 4
        // wide at either end.
        w->size = {2, 2, 12};
        w->walkable = false;
    }

    // Steps frames until pred holds; false when it never did within maxFrames.
    template <class Pred>
    bool StepUntil(Pred pred, int maxFrames = 1200) {
        // The predicate is tested before each frame and once more after the last, so a condition
        // met by the final step still counts. The default of 1200 frames is 20 s of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            engine.Step(1.0 / 60.0);
        }
        return pred();
    }

    Engine engine;
    // The engine was given the system when it was installed; this is only a borrowed pointer,
    // valid as long as engine is.
    NavigationSystem* nav = nullptr;
    const glm::vec3 west{5, 0, 2}, east{25, 0, 2};
};

TEST_F(TwoGapFloor, ScanBuildsTheGroundAndWallsBlockIt) {
    ASSERT_TRUE(nav->ScanNow());
    EXPECT_TRUE(nav->IsUpToDate());
    // The cast holds because SetUp installed exactly this type.
    EXPECT_GT(static_cast<RecastNavigation*>(nav)->TileCount(), 0);

    const NavPath near = nav->FindPath(west, east);
    ASSERT_TRUE(near.complete);
    EXPECT_NEAR(near.Length(), 20.0f, 1.5f);  // straight through the near gap
    // A point inside the wall is not walkable; its nearest walkable point lies beside the wall.
    const auto inWall = nav->NearestWalkable({15, 0, 10});
    ASSERT_TRUE(inWall);
    // The wall is 2 thick around x 15, so any point beside it is at least 1 away from its middle.
    EXPECT_GE(std::abs(inWall->x - 15.0f), 1.0f);
}

TEST_F(TwoGapFloor, ObstacleAcrossTheNearGapChangesTheRouteAfterTheRescan) {
    ASSERT_TRUE(nav->ScanNow());
    const float before = nav->FindPath(west, east).Length();
    GameObject* post = engine.scene().CreateGameObject("Post");
    post->SetActive(false);  // so the obstacle is set up before it is enabled
    post->transform().SetPosition({15, 0, 2});
    auto* obstacle = post->AddComponent<NavObstacle>();
    // Around z 2 this covers z -0.5..4.5, the whole gap from the floor's edge to the wall at 4. A
    // radius below 2 would leave a strip open at both sides.
    obstacle->radius = 2.5f;
    post->SetActive(true);
    // Enabling the obstacle only marks the graph as out of date; the route changes once a scan or
    // later frames have taken it in.
    EXPECT_FALSE(nav->IsUpToDate());

    auto scan = nav->Scan();
    NavScanProgress p;
    int steps = 0;
    float last = 0;
    // Progress may stand still but not fall, and it stays below 1 until the step that reports
    // done. The limit of 1000 steps ends the loop if that never comes.
    while (!(p = scan->Step()).done && steps < 1000) {
        EXPECT_GE(p.progress, last);
        EXPECT_LT(p.progress, 1.0f);
        last = p.progress;
        ++steps;
    }
    ASSERT_TRUE(p.done);
    EXPECT_EQ(p.progress, 1.0f);
    EXPECT_TRUE(nav->IsUpToDate());
    const NavPath around = nav->FindPath(west, east);
    ASSERT_TRUE(around.complete);
    // The way round the wall's far end is at least about 35 long: 16.6 from (5, 2) to the corner
    // at (14, 16), 2 along the wall's end and 16.6 back, against 20 before.
    EXPECT_GT(around.Length(), before + 10.0f);

    // Disabling the obstacle opens the gap again; removing it keeps it open.
    obstacle->SetEnabled(false);
    nav->ScanNow();
    EXPECT_NEAR(nav->FindPath(west, east).Length(), before, 0.5f);
    obstacle->SetEnabled(true);
    nav->ScanNow();
    EXPECT_GT(nav->FindPath(west, east).Length(), before + 10.0f);
    engine.scene().Destroy(post);
    // A frame runs after Destroy so that the object is really gone, and its obstacle with it,
    // before the scan and the count.
    engine.Step(1.0 / 60.0);
    nav->ScanNow();
    EXPECT_EQ(nav->ObstacleCount(), 0u);
    EXPECT_NEAR(nav->FindPath(west, east).Length(), before, 0.5f);
}

TEST_F(TwoGapFloor, FramesTakeObstacleChangesInWithoutAScan) {
    ASSERT_TRUE(nav->ScanNow());
    const float before = nav->FindPath(west, east).Length();
    // The same circle as the post in the test above, but handed straight to the system without a
    // component.
    nav->AddObstacle(NavCylinder{{15, 0, 2}, 2.5f, 2.0f});
    // No scan is asked for: the frames themselves must bring the graph up to date, within 100 of
    // them.
    EXPECT_TRUE(StepUntil([&] { return nav->IsUpToDate(); }, 100));
    EXPECT_GT(nav->FindPath(west, east).Length(), before + 10.0f);
}

TEST_F(TwoGapFloor, AgentWalksToAReachableDestination) {
    ASSERT_TRUE(nav->ScanNow());
    GameObject* walker = engine.scene().CreateGameObject("Walker");
    walker->transform().SetPosition(west);
    auto* agent = walker->AddComponent<NavAgent>();
    agent->SetMaxSpeed(4.0f);
    // On the other side of the wall and in line with the far gap, so the agent has to cross the
    // floor diagonally.
    agent->SetDestination({25, 0, 18});
    EXPECT_FALSE(agent->reachedDestination());
    engine.Step(1.0 / 60.0);
    // The straight distance from (5, 2) to (25, 18) is already 25.6, so whichever gap the path
    // takes, more than 20 remains after one frame.
    EXPECT_GT(agent->remainingDistance(), 20.0f);

    bool moved = false;
    // At a top speed of 4 the walk takes at least 6.4 s, well inside the 20 s that StepUntil
    // allows. The speed is sampled on the way, since it says nothing about the walk once the agent
    // has arrived.
    ASSERT_TRUE(StepUntil([&] {
        moved = moved || glm::length(agent->velocity()) > 3.0f;
        return agent->reachedDestination();
    }));
    EXPECT_TRUE(moved);
    EXPECT_LT(glm::distance(walker->transform().position(), glm::vec3(25, 0, 18)), 0.3f);
    EXPECT_LE(glm::length(agent->velocity()), 4.0f + 1e-3f);
}

TEST_F(TwoGapFloor, DestinationOffTheGraphResolvesToTheNearestWalkablePoint) {
    ASSERT_TRUE(nav->ScanNow());
    // 15 beyond the floor's edge at x 30, level with its middle.
    const glm::vec3 off{45, 0, 10};
    const auto nearest = nav->NearestWalkable(off);
    ASSERT_TRUE(nearest);
    EXPECT_NEAR(nearest->x, 30.0f, 0.6f);
    EXPECT_NEAR(nearest->z, 10.0f, 0.3f);

    GameObject* walker = engine.scene().CreateGameObject("Walker");
    walker->transform().SetPosition({20, 0, 10});
    auto* agent = walker->AddComponent<NavAgent>();
    agent->SetDestination(off);
    // The agent keeps the resolved point, so destination() does not return the value that was set.
    EXPECT_LT(glm::distance(agent->destination(), *nearest), 1e-3f);
    // Waits for the walker's real position instead of the agent's own report of having arrived.
    const bool arrived =
        StepUntil([&] { return glm::distance(walker->transform().position(), *nearest) < 0.1f; });
    ASSERT_TRUE(arrived) << walker->transform().position().x << " " << walker->transform().position().y << " "
                         << walker->transform().position().z << " vs " << nearest->x << " " << nearest->y
                         << " " << nearest->z;
}

TEST_F(TwoGapFloor, StoppedAgentStandsStillAndTeleportClearsThePath) {
    ASSERT_TRUE(nav->ScanNow());
    GameObject* walker = engine.scene().CreateGameObject("Walker");
    walker->transform().SetPosition(west);
    auto* agent = walker->AddComponent<NavAgent>();
    agent->SetDestination(east);
    // Half a second of walking, so the agent is under way when it is stopped.
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60.0);
    agent->SetCanMove(false);
    const glm::vec3 held = walker->transform().position();
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60.0);
    EXPECT_LT(glm::distance(walker->transform().position(), held), 0.05f);
    // Stopping only suspends the movement; the path is kept and could be resumed.
    EXPECT_TRUE(agent->hasPath());

    agent->SetCanMove(true);
    agent->Teleport({5, 0, 18});
    // Movement was allowed again just before, so a path left over would take the agent back
    // towards east. The half second of frames below shows that it stays.
    EXPECT_FALSE(agent->hasPath());
    const glm::vec3 landed = walker->transform().position();
    EXPECT_LT(glm::distance(landed, *nav->NearestWalkable({5, 0, 18})), 1e-3f);
    EXPECT_NEAR(landed.x, 5.0f, 1e-3f);
    EXPECT_NEAR(landed.z, 18.0f, 1e-3f);
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60.0);
    EXPECT_LT(glm::distance(walker->transform().position(), landed), 0.01f);
}

TEST_F(TwoGapFloor, GraphMaskWithoutTheGraphFindsNothing) {
    ASSERT_TRUE(nav->ScanNow());
    EXPECT_TRUE(nav->NearestWalkable(west, NavGraphMask::All()));
    EXPECT_TRUE(nav->NearestWalkable(west, NavGraphMask::Graph(0)));
    // One graph exists, with index 0. A mask that names only another index matches nothing, even
    // though the point itself is walkable.
    EXPECT_FALSE(nav->NearestWalkable(west, NavGraphMask::Graph(1)));
    EXPECT_TRUE(nav->FindPath(west, east, NavGraphMask::None()).points.empty());
}

TEST_F(TwoGapFloor, AgentsMadeBeforeTheGraphJoinItAndKeepTheirPlaceAcrossRebuilds) {
    GameObject* walker = engine.scene().CreateGameObject("Walker");
    walker->transform().SetPosition({5, 0, 10});
    auto* agent = walker->AddComponent<NavAgent>();
    engine.Step(1.0 / 60.0);
    // Without a graph there is no path, and the distance reads as infinite, so a test for "close
    // enough" cannot mistake it for arrival.
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
    ASSERT_TRUE(nav->ScanNow());
    agent->SetDestination({8, 0, 10});
    ASSERT_TRUE(StepUntil([&] { return agent->reachedDestination(); }));

    // New ground (a second floor piece) means a new graph; the agent stays where it is.
    GameObject* more = engine.scene().CreateGameObject("More");
    // This piece covers z 20..30 and adjoins the first floor along z 20.
    more->transform().SetPosition({15, 0, 25});
    auto* s = more->AddComponent<NavSurface>();
    s->shape = NavSurface::Shape::Quad;
    s->size = {30, 0, 10};
    const glm::vec3 at = walker->transform().position();
    ASSERT_TRUE(nav->ScanNow());
    engine.Step(1.0 / 60.0);
    EXPECT_LT(glm::distance(walker->transform().position(), at), 0.1f);
    // z 28 lies only on the new piece, so an answer there proves that the new graph is in use.
    EXPECT_TRUE(nav->NearestWalkable({15, 0, 28}));
    EXPECT_NEAR(nav->NearestWalkable({15, 0, 28})->z, 28.0f, 0.1f);
}

TEST(Navigation, GroundWithNothingWalkableGivesNoGraphAndAWarning) {
    ScopedLogCapture log;
    Engine engine;
    NavigationSystem* nav = InstallNavigation(engine, std::make_unique<RecastNavigation>());
    // The scene has no surfaces at all. The scan reports failure and leaves the system without a
    // graph, and queries then come back empty.
    EXPECT_FALSE(nav->ScanNow());
    EXPECT_FALSE(nav->HasGraph());
    EXPECT_FALSE(nav->NearestWalkable({0, 0, 0}));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "navigation: the ground has nothing walkable"));
    // Agents and obstacles can still be made; they wait for a graph.
    const NavAgentId a = nav->AddAgent({0, 0, 0});
    nav->SetDestination(a, {1, 0, 1});
    nav->AddObstacle(NavCylinder{});
    engine.Step(1.0 / 60.0);
    EXPECT_FALSE(nav->Agent(a).onGraph);
}

// A scan stepped once a frame takes about as long in game time at long
// frames as at short ones (what waits for it, the loading backdrop, too).
TEST(Navigation, AScanLastsAsLongInGameTimeAtAnyFrameRate) {
    // Returns the game time a full scan takes at a fixed frame length. With one tile per step at
    // any length, frames of 0.1 s would need six times as long as frames of 1/60 s, so the scan
    // has to do more tiles in a longer frame.
    auto secondsToScan = [](double dt) {
        Engine engine;
        NavBuildSettings settings;
        settings.tilesPerScanStep = 1;
        NavigationSystem* nav = InstallNavigation(engine, std::make_unique<RecastNavigation>(settings));
        NavGround ground;
        ground.AddQuad(glm::mat4(1), {100, 0, 100}, {200, 200}, true);
        nav->SetGroundSource([&] { return ground; });
        auto scan = nav->Scan();
        // Starts at 1 for the frame run just below, before the first scan step; each unfinished
        // step then adds one more.
        int frames = 1;
        engine.Step(dt);
        while (!scan->Step().done && frames < 100000) {
            engine.Step(dt);
            ++frames;
        }
        EXPECT_TRUE(nav->HasGraph());
        return frames * dt;
    };
    const double fine = secondsToScan(1.0 / 60.0), coarse = secondsToScan(0.1);
    EXPECT_GT(fine, 0.5);  // enough tiles to tell
    // The steps that are not tiles (reading the ground, settling) take a frame each.
    EXPECT_NEAR(coarse, fine, 0.35) << "fine " << fine << " s, coarse " << coarse << " s";
}

TEST(Navigation, DroppedScanLeavesTheOldGraph) {
    Engine engine;
    NavigationSystem* nav = InstallNavigation(engine, std::make_unique<RecastNavigation>());
    NavGround ground;
    ground.AddQuad(glm::mat4(1), {10, 0, 10}, {20, 20}, true);
    // The lambda captures ground by reference and returns a copy, so a later scan sees whatever
    // ground holds by then.
    nav->SetGroundSource([&] { return ground; });
    ASSERT_TRUE(nav->ScanNow());
    EXPECT_TRUE(nav->NearestWalkable({10, 0, 10}));
    ground.Clear();
    // The new ground covers 40..60 on both axes and no longer contains the point (10, 0, 10).
    ground.AddQuad(glm::mat4(1), {50, 0, 50}, {20, 20}, true);
    {
        // Two steps are too few to finish. Leaving the block destroys the scan halfway, which must
        // not touch the graph in use.
        auto scan = nav->Scan();
        scan->Step();
        scan->Step();
        EXPECT_FALSE(scan->Done());
    }
    // Only the old graph has ground here; on the new one the nearest x would be about 40.
    EXPECT_NEAR(nav->NearestWalkable({10, 0, 10})->x, 10.0f, 0.1f);
}

}  // namespace
}  // namespace host
