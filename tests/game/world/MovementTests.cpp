// Movement: the straight-line mover, the A* search and a visitor walking on
// the navigation around a building obstacle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "framework/FrameworkFixture.h"
#include "framework/components/BaseComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/ObjectPoolComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "game/Lauch.h"
#include "game/world/HumanEntity.h"
#include "game/world/LineMoveEntityChildView.h"
#include "game/world/WayFinding.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/nav/NavComponents.h"
#include "host/nav/RecastNavigation.h"

namespace {

// ---- straight-line mover -------------------------------------------------

struct LineCase {
    const char* what;
    glm::vec3 start;
    glm::vec3 end;
    float speed;
    // Stop distance: the call arrives when the way left is no longer than this. With 0 the limit
    // is 0.01.
    float distance;
    float dt;
    bool arrives;        // the arrival action runs in this call
    glm::vec3 expected;  // where Root stands after the call
};

class LineMove : public ::testing::TestWithParam<LineCase> {};

// Makes one call of the mover per case and checks the three things it may change: whether the
// arrival action ran, the position and the speed.
TEST_P(LineMove, OneStep) {
    const LineCase& c = GetParam();
    host::GameObject object("Walker");
    object.transform().SetPosition(c.start);
    auto* mover = GameFrame::EntityChildView::Create<LineMoveEntityChildView>(&object);
    // No case uses a speed of 7, so finding 7 afterwards shows that an arriving call left the
    // speed alone, while a moving call must have replaced it.
    mover->m_speed = 7.0f;  // from an earlier step
    int arrived = 0;
    mover->Step(
        c.end, c.speed, [&] { ++arrived; }, c.distance, c.dt);
    EXPECT_EQ(arrived, c.arrives ? 1 : 0);
    const glm::vec3 p = object.transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
    // Arriving leaves the speed of the last step as it was.
    EXPECT_EQ(mover->Speed(), c.arrives ? 7.0f : c.speed);
    // The mover comes from the reference pool and goes back to it instead of being deleted. It is
    // released while the object it moves still exists.
    GameFrame::ReferencePool::Release(mover);
}

// A call either moves or arrives, not both. With speed 30 and 0.1 s the step would be 3 units for
// a way of 1: the mover lands on the end, but the arrival is left to the next call. With speed 100
// and a stop distance of 1.2 the step of 10 is cut to 10 - 1.2 = 8.8. The tests are named by
// index, since gtest names cannot hold the spaces and punctuation of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineMove,
    ::testing::Values(
        LineCase{"within 0.01: arrives, does not move",
                 {0, 0, 0},
                 {0.006f, 0, 0.006f},
                 3,
                 0,
                 0.1f,
                 true,
                 {0, 0, 0}},
        LineCase{"a step longer than the way left lands on the end",
                 {0, 0, 0},
                 {1, 0, 0},
                 30,
                 0,
                 0.1f,
                 false,
                 {1, 0, 0}},
        LineCase{"a short step moves speed x dt along the line",
                 {0, 0, 0},
                 {10, 0, 0},
                 3,
                 0,
                 0.5f,
                 false,
                 {1.5f, 0, 0}},
        LineCase{"inside the stop distance: arrives", {0, 0, 0}, {1, 0, 0}, 3, 1.2f, 0.1f, true, {0, 0, 0}},
        LineCase{"a stop distance of 0 means the 0.01 rule",
                 {0, 0, 0},
                 {0.5f, 0, 0},
                 1,
                 0,
                 0.1f,
                 false,
                 {0.1f, 0, 0}},
        LineCase{"no frame time: no move", {0, 0, 0}, {5, 0, 0}, 3, 0, 0.0f, false, {0, 0, 0}},
        LineCase{"a long step with a stop distance ends on its circle, not at the target",
                 {0, 0, 0},
                 {10, 0, 0},
                 100,
                 1.2f,
                 0.1f,
                 false,
                 {8.8f, 0, 0}},
        LineCase{
            "standing on the stop circle: arrives", {0, 0, 0}, {1.2f, 0, 0}, 3, 1.2f, 0.1f, true, {0, 0, 0}},
        LineCase{"downhill too", {0, 2, 0}, {0, 0, 0}, 1, 0, 0.5f, false, {0, 1.5f, 0}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(LineMoveWalk, ReachesTheEndExactlyAndTurnsTowardIt) {
    host::GameObject object("Walker");
    auto* mover = GameFrame::EntityChildView::Create<LineMoveEntityChildView>(&object);
    const glm::vec3 end{3.0f, 0.0f, 4.0f};
    int arrived = 0, steps = 0;
    // The limit of 1000 steps keeps a mover that does not arrive from hanging the test; the check
    // on arrived then fails.
    while (!arrived && steps < 1000) {
        mover->Step(
            end, 2.0f, [&] { ++arrived; }, 0.0f, 1.0f / 60.0f);
        ++steps;
        // Never past the end: the remaining way only shrinks.
        EXPECT_LE(glm::distance(object.transform().position(), end), 5.0f + 1e-4f);
    }
    EXPECT_EQ(arrived, 1);
    EXPECT_LE(glm::distance(object.transform().position(), end), 0.01f);
    // 5 units at 2 per second: 150 frames, then the arriving call.
    EXPECT_NEAR(steps, 151, 1);
    const glm::vec3 facing = object.transform().forward();
    // Both directions are flattened to the ground and normalised, so the limit of 0.99 allows
    // about 8 degrees between the facing and the way to the end.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(facing.x, 0, facing.z)), glm::normalize(end)), 0.99f);
    // Arriving leaves the walking speed in place, so it takes StopWalk to bring it to zero.
    mover->StopWalk();
    EXPECT_EQ(mover->Speed(), 0.0f);
    GameFrame::ReferencePool::Release(mover);
}

TEST(LineMoveWalk, AWalkOfTwoLegsTakesAsLongInLongFramesAsInShortOnes) {
    // Each leg's end falls inside a frame, and its arrival takes a call of its
    // own: the unused time goes to the next leg, so a coarse run does not lose
    // up to two frames at every leg.
    auto walk = [](double dt) {
        host::Engine engine;
        host::GameObject object("Walker");
        auto* mover = GameFrame::EntityChildView::Create<LineMoveEntityChildView>(&object);
        // The legs are 1.05 and 2.1 units long, 3.15 in all. In frames of 0.1 s a step covers 0.2,
        // so the sixth step of the first leg needs only 0.05 and leaves 0.075 s unused.
        const glm::vec3 legs[] = {{1.05f, 0, 0}, {1.05f, 0, 2.1f}};
        int leg = 0;
        double t = 0;
        while (leg < 2 && t < 10) {
            // The engine's clock has to advance before each call, because time carried over by the
            // mover is tied to the frame it was left in.
            engine.Step(dt);
            t += dt;
            mover->Step(
                legs[leg], 2.0f, [&] { ++leg; }, 0.0f, static_cast<float>(dt));
        }
        GameFrame::ReferencePool::Release(mover);
        return t;
    };
    const double fine = walk(1.0 / 60.0), coarse = walk(0.1);
    EXPECT_NEAR(fine, 3.15 / 2.0, 2.0 / 60.0 + 1e-6);  // the way's time, and an arriving call
    // The coarse run may differ by one long frame. Losing two frames at both legs would put it up
    // to 0.4 s behind.
    EXPECT_LE(std::fabs(coarse - fine), 0.1 + 1e-6) << "coarse " << coarse << " fine " << fine;
}

// Time credited to the walker (a leg decided after the frame's movement)
// is walked by the first step of the next frame, standing still or not in
// between, and is gone a frame later.
TEST(LineMoveWalk, CreditedTimeIsWalkedInTheNextFrameOnly) {
    struct Case {
        const char* what;
        int framesLater;  // frames between the credit and the step
        float walked;     // 2 units a second, 0.1 s frames, 0.25 s credited
    };
    // The two credits add up to 0.25 s. In the next frame the step walks 2 x (0.1 + 0.25) = 0.7; a
    // frame later the credit is gone and 2 x 0.1 = 0.2 is left.
    const Case cases[] = {{"the next frame", 1, 0.7f}, {"a frame later", 2, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Engine engine;
        host::GameObject object("Walker");
        auto* mover = GameFrame::EntityChildView::Create<LineMoveEntityChildView>(&object);
        engine.Step(0.1);
        mover->StopWalk();
        mover->Credit(0.15f);
        mover->Credit(0.1f);
        mover->StopWalk();  // standing still in that frame keeps it
        // Only the clock moves here. With two frames the mover is not called in the first of them,
        // and that is enough to lose the credit.
        for (int i = 0; i < c.framesLater; ++i) engine.Step(0.1);
        // The end is 10 units away, so neither case arrives and no arrival action is needed.
        mover->Step({10, 0, 0}, 2.0f, nullptr, 0.0f, 0.1f);
        EXPECT_NEAR(object.transform().position().x, c.walked, 1e-5f);
        GameFrame::ReferencePool::Release(mover);
    }
}

// ---- A* --------------------------------------------------------------------

using WayFinding::AStart;
using WayFinding::IPoint;
using WayFinding::PointInfo;

// The distance function is a static shared by every search, so each test sets it first and clears
// it afterwards. The fixture also owns the points and gives them back to the pool at the end.
class AStar : public ::testing::Test {
protected:
    void SetUp() override {
        AStart::GetDistanceFun = [](IPoint* a, IPoint* b) {
            return glm::distance(a->PointVec(), b->PointVec());
        };
    }
    void TearDown() override {
        AStart::GetDistanceFun = nullptr;
        for (PointInfo* p : points) GameFrame::ReferencePool::Release(p);
    }
    // Creates a point on the ground plane and keeps it for release in TearDown. The returned
    // pointer stays good as the list grows, since the list holds only pointers.
    PointInfo* Point(float x, float z) {
        points.push_back(PointInfo::Create({x, 0, z}));
        return points.back();
    }
    // Enters each point in the other's list, so a link can be walked both ways. A search takes
    // entries out of these lists, so a linked graph is good for one search and each test builds
    // its own.
    static void Link(PointInfo* a, PointInfo* b) {
        a->SurroundPoints.push_back(b);
        b->SurroundPoints.push_back(a);
    }
    std::vector<PointInfo*> points;
};

TEST_F(AStar, FindsTheShorterWayAndTheParentChainLeadsBack) {
    // s - a - e is short; s - b - c - e goes round.
    PointInfo* s = Point(0, 0);
    PointInfo* a = Point(1, 0.2f);
    PointInfo* e = Point(2, 0);
    PointInfo* b = Point(0, 2);
    PointInfo* c = Point(2, 2);
    // The detour is linked first, so a search that simply followed the first neighbour would go
    // wrong. By way of a the path is about 2.04 long, by way of b and c it is 6.
    Link(s, b);
    Link(b, c);
    Link(c, e);
    Link(s, a);
    Link(a, e);
    ASSERT_TRUE(AStart::StartAStar(s, e));
    const std::vector<IPoint*> path = AStart::GetPath(s, e);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[1], a);
    EXPECT_NEAR(e->G(),
                glm::distance(s->PointVec(), a->PointVec()) + glm::distance(a->PointVec(), e->PointVec()),
                1e-5f);
    // Closed points were taken out of the neighbour lists as the search went.
    EXPECT_TRUE(std::find(a->SurroundPoints.begin(), a->SurroundPoints.end(), s) == a->SurroundPoints.end());
}

TEST_F(AStar, AnUnreachableEndEndsWhenTheOpenListRunsDry) {
    PointInfo* s = Point(0, 0);
    PointInfo* a = Point(1, 0);
    PointInfo* b = Point(2, 0);
    PointInfo* island = Point(9, 9);
    PointInfo* end = Point(10, 9);
    Link(s, a);
    Link(a, b);
    // The end has a neighbour of its own, so the search fails because nothing joins the two
    // groups, not because the end has no links.
    Link(island, end);
    EXPECT_FALSE(AStart::StartAStar(s, end));
    EXPECT_EQ(end->Parent(), nullptr);
    EXPECT_TRUE(AStart::GetPath(s, end).empty());
    // Everything reachable was visited.
    EXPECT_EQ(b->Parent(), a);
}

TEST_F(AStar, TiesGoToTheEarlierPointAndNoDistanceFunctionFindsNothing) {
    PointInfo* p = Point(0, 0);
    PointInfo* q = Point(1, 0);
    // With G at 1 for both, the points tie and the one listed first wins. An H of -0.5 then brings
    // q down to 0.5, and it wins although it comes second.
    p->m_G = 1;
    q->m_G = 1;
    EXPECT_EQ(AStart::GetMinFPoint({p, q}), p);
    q->m_H = -0.5f;
    EXPECT_EQ(AStart::GetMinFPoint({p, q}), q);
    EXPECT_EQ(AStart::GetMinFPoint({}), nullptr);

    host::ScopedLogCapture log;
    AStart::GetDistanceFun = nullptr;
    // The two points are linked, so the missing distance function is the only thing that keeps the
    // search from reaching q.
    Link(p, q);
    EXPECT_FALSE(AStart::StartAStar(p, q));
    EXPECT_TRUE(log->Contains(host::LogLevel::Error,
                              "AStart: no distance function is set; the search finds nothing"));
}

// ---- a visitor on the navigation -------------------------------------------

// A 40 x 20 floor with a building obstacle (radius 3) in the middle.
class VisitorWalk : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // A fixed seed makes random choices during the walk come out the same in each run.
        host::Random::Seed(5);
        // The navigation object is moved into the installer; nav is only a borrowed pointer to it.
        nav = host::InstallNavigation(*engine, std::make_unique<host::RecastNavigation>());
        Add<GameFrame::BaseComponent>("Base");
        Add<GameFrame::EventComponent>("Event");
        Add<GameFrame::ObjectPoolComponent>("ObjectPool");
        entities = Add<GameFrame::EntityComponent>("Entity");
        Lauch::SetEntity(entities);
        entities->AddEntityGroup<HumanEntity>(3.4e38f, 1 << 30, 3.4e38f);

        host::GameObject* floor = engine->scene().CreateGameObject("Floor");
        floor->transform().SetPosition({0, 0, 0});
        auto* s = floor->AddComponent<host::NavSurface>();
        s->shape = host::NavSurface::Shape::Quad;
        s->size = {40, 0, 20};
        host::GameObject* building = engine->scene().CreateGameObject("Building");
        building->SetActive(false);  // the obstacle takes its shape when it is enabled
        building->transform().SetPosition(obstacleCentre);
        building->AddComponent<host::NavObstacle>()->radius = obstacleRadius;
        building->SetActive(true);

        templates = engine->scene().CreateGameObject("Templates");
        // Being inactive, the parent keeps the template under it from acting as a visitor itself.
        // WalkTo takes the first child, so Human1 has to stay first.
        templates->SetActive(false);
        host::GameObject* human = templates->CreateChild("Human1");
        human->AddComponent<HumanBind>()->InitSpeed = 3.0f;
        // The scan comes after the floor and the enabled obstacle, since the walkable ground is
        // worked out from what is in the scene at that moment.
        ASSERT_TRUE(nav->ScanNow());
    }
    void TearDown() override {
        // The entity component is taken out of the static slot before the base fixture tears down,
        // so the slot does not keep a pointer to a component that is gone.
        Lauch::SetEntity(nullptr);
        FrameworkFixture::TearDown();
    }

    struct Walk {
        bool arrived = false;
        glm::vec3 last{0.0f};
        float closestToObstacle = 1e9f;
    };
    // Shows a visitor with the given start and end, then steps until it is no longer available,
    // which counts as having arrived. After 3600 frames (one minute) it gives up and arrived stays
    // false.
    Walk WalkTo(glm::vec3 start, glm::vec3 end) {
        Walk w;
        HumanEntity* visitor = entities->ShowEntity<HumanEntity>(
            "Human1", templates->children().front().get(), HumanData::Create(start, end));
        // A gtest ASSERT cannot be used in a function that returns a value, so a failed show is
        // reported here and the empty walk is returned.
        EXPECT_NE(visitor, nullptr);
        if (!visitor) return w;
        host::GameObject* object = visitor->gameObject();
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (!visitor->Available()) {
                w.arrived = true;
                break;
            }
            // Read before the step and only while the visitor is available, so last ends up as its
            // position just before it hid.
            w.last = object->transform().position();
            // Height is left out: the distance to the obstacle is measured on the ground plane.
            const glm::vec2 flat(w.last.x - obstacleCentre.x, w.last.z - obstacleCentre.z);
            w.closestToObstacle = std::min(w.closestToObstacle, glm::length(flat));
            Step();
        }
        return w;
    }

    host::NavigationSystem* nav = nullptr;
    GameFrame::EntityComponent* entities = nullptr;
    host::GameObject* templates = nullptr;
    const glm::vec3 obstacleCentre{0, 0, 0};
    const float obstacleRadius = 3.0f;
};

TEST_F(VisitorWalk, WalksAroundTheBuildingToItsEndPointAndHides) {
    // The straight line between these points runs exactly through the obstacle's centre, so a
    // visitor that ignored the navigation would bring closestToObstacle close to 0.
    const glm::vec3 start{-15, 0, 0.5f}, end{15, 0, -0.5f};
    const Walk w = WalkTo(start, end);
    ASSERT_TRUE(w.arrived) << "still at " << w.last.x << ", " << w.last.z;
    EXPECT_LT(glm::distance(w.last, end), 0.35f);
    // The straight line crosses the building; the walk kept out of it.
    EXPECT_GT(w.closestToObstacle, obstacleRadius - 0.05f);
    // A visitor that has arrived also leaves its group.
    EXPECT_EQ(entities->GetEntityGroup("HumanEntity")->EntityCount(), 0);
}

TEST_F(VisitorWalk, AnEndOffTheWalkableGroundEndsAtItsNearestWalkablePoint) {
    const glm::vec3 inside{0, 0, 0};  // the building's centre
    // The expected point is asked from the navigation itself, because from the centre of a round
    // obstacle every direction is about equally near and a point worked out by hand could lie on
    // another side.
    const auto nearest = nav->NearestWalkable(inside);
    ASSERT_TRUE(nearest);
    const Walk w = WalkTo({-15, 0, 5}, inside);
    ASSERT_TRUE(w.arrived);
    EXPECT_LT(glm::distance(w.last, *nearest), 0.35f);
}

}  // namespace
