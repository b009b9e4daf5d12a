// The world follower: it walks the legs toward the pit while the world is
// touched and back while it is not, turns round on a change of touch, and
// heads for the end point once every building is finished.
#include <gtest/gtest.h>

#include <vector>

#include "game/world/BuildEntityChildView.h"
#include "game/world/WorldFollowChildView.h"
#include "game/world/WorldTestSupport.h"

namespace worldtest {
namespace {

using State = CharacterState;

class WorldFollowTest : public WorldFixture {
protected:
    // Steps until the follower's state changes (or maxFrames pass); the new state.
    State NextState(WorldFollowChildView* f, int maxFrames = 6000) {
        const State from = f->State;
        for (int i = 0; i < maxFrames && f->State == from; ++i) Step();
        return f->State;
    }
};

TEST_F(WorldFollowTest, WalksTheLegsDownWhileTouchedAndBackWhenLetGo) {
    WorldEntity* world = ShowWorld(1);
    ASSERT_NE(world, nullptr);
    WorldFollowChildView* follower = world->moveChildEntity;
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->State, State::GoBuild2);
    // Placed at the current building's plot when shown.
    EXPECT_EQ(follower->Root->transform().position(),
              world->GetCurrentBuildEntityChildView()->Root->transform().position());

    world->m_IsTouch = true;
    std::vector<State> legs;
    for (int i = 0; i < 5; ++i) legs.push_back(NextState(follower));
    EXPECT_EQ(legs, (std::vector<State>{State::GoBuild1, State::GoInit, State::GoFloor, State::TakeFloor,
                                        State::FindBrick}));
    // On the pit floor it stays: that leg has no arrival.
    Step(600);
    EXPECT_EQ(follower->State, State::FindBrick);
    const glm::vec3 floor = follower->Root->transform().position();
    EXPECT_NEAR(floor.x, world->InitLocalFollowPos.x, 1e-3f);
    EXPECT_NEAR(floor.z, world->InitLocalFollowPos.z, 1e-3f);

    // Letting go turns it round at once, without a step.
    world->m_IsTouch = false;
    Step();
    EXPECT_EQ(follower->State, State::TakeFloor);
    EXPECT_EQ(follower->Root->transform().position(), floor);
    for (State want : {State::GoFloor, State::GoInit, State::GoBuild1, State::GoBuild2}) {
        SCOPED_TRACE(GameFrame::EnumName(want));
        EXPECT_EQ(NextState(follower), want);
    }
    // At the building it stays (the step is clamped at the first leg).
    Step(600);
    EXPECT_EQ(follower->State, State::GoBuild2);
}

TEST_F(WorldFollowTest, OnceEveryBuildingIsFinishedItGoesToTheEndPointAndStays) {
    WorldEntity* world = ShowWorld(1);
    WorldFollowChildView* follower = world->moveChildEntity;
    ASSERT_NE(follower, nullptr);
    for (int32_t i = 0; i < Info().BuildCount(); ++i) Info().GetBuildInfo(i)->AddBuildCount(1 << 20);
    ASSERT_TRUE(Info().IsBuildAllEnd());
    Step();
    EXPECT_EQ(follower->State, State::BuildAllEnd);
    world->m_IsTouch = true;
    Step(600);
    EXPECT_EQ(follower->State, State::BuildAllEnd);
    EXPECT_LT(
        glm::distance(follower->Root->transform().position(), world->BindView->BuildAllEndSpawn->position()),
        0.02f);
}

}  // namespace
}  // namespace worldtest
