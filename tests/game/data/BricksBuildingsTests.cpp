// The pit and the buildings: brick hit points and material release, gold
// bricks, clearing a layer, building order, deliveries and completion.
#include "game/data/compound/BrickInfo.h"
#include "game/data/compound/BuildInfo.h"

#include <gtest/gtest.h>

#include "game/data/EconomyTestSupport.h"
#include "game/data/compound/WorldEvents.h"

namespace {

using Compound::BrickInfo;
using Compound::BuildInfo;
using Compound::BuildType;
using Compound::WorldInfo;
using economytest::EconomyTest;
using economytest::EventRecorder;
using economytest::World;

// Brick() dereferences the lookup directly, so ids must lie in the pit, 0 to 63. Both helpers
// fetch the world on each call and so keep working after Restart().
class Pit : public EconomyTest {
protected:
    // A brick guaranteed normal: every brick of layers 0 to 2 is.
    BrickInfo& Brick(int32_t id) { return *World().GetBrickInfo(id); }
    // Goes upwards from building 0, since construction moves on in id order. Buildings that are
    // already finished may be included, as happens after the restart in the building order test.
    void CompleteBuildings(int32_t count) {
        for (int32_t b = 0; b < count; ++b) World().GetBuildInfo(b)->CompleteBuild();
    }
};

TEST_F(Pit, BrickHitPointsDependOnTheBuildingUnderConstructionAndTheWorld) {
    Start();
    // Full hit points in world 1, indexed by the building under construction; each step multiplies
    // them by roughly 3.5.
    const float hp[] = {12, 42, 144, 504, 1764, 6174, 21600, 75600, 264000, 924000};
    for (int32_t b = 0; b < 10; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(World().GetBrickAllHp(b), hp[b]);
    }
    EXPECT_EQ(World().BrickCount(), 64);
    EXPECT_EQ(Brick(0).AllHp, 12);
    EXPECT_EQ(Brick(63).CurrentHp(), 12);
    // A brick holds three units, so each is worth a third of the full hit points: 12 / 3 = 4.
    EXPECT_EQ(Brick(0).EveryGetMaterialHp, 4);
    EXPECT_EQ(Brick(0).LeftMaterialCount, 3);
    EXPECT_EQ(Brick(5).ToDataString(), "12/12");

    // The saved world number is read at the restart. World 2 doubles the hit points: 924000
    // becomes 1848000, 12 becomes 24, and the share per unit goes from 4 to 8.
    store().SetInt("CompoundWorld", 2);
    Restart();
    EXPECT_EQ(World().GetBrickAllHp(9), 1848000);
    EXPECT_EQ(Brick(0).AllHp, 24);
    EXPECT_EQ(Brick(0).EveryGetMaterialHp, 8);
}

// With 12 hit points a unit comes free each time the remainder reaches or passes 8, 4 and 0. A hit
// of 9 goes from 12 to 3 and passes two marks at once. A hit of 100 on 7 stops at 0 and frees the
// last two, and a further hit on the empty brick frees none.
TEST_F(Pit, HitsReleaseAUnitForEveryQuarterOfTheBrick) {
    Start();
    struct Hit {
        double attack;
        float hpAfter;
        int32_t released;
    };
    struct Case {
        const char* name;
        std::vector<Hit> hits;
    };
    const Case cases[] = {
        {"hits of 4", {{4, 8, 1}, {4, 4, 1}, {4, 0, 1}}},
        {"hits of 2", {{2, 10, 0}, {2, 8, 1}, {3, 5, 0}, {1, 4, 1}}},
        {"a hit of 9 frees two", {{9, 3, 2}, {3, 0, 1}}},
        {"a hit past zero stops at zero", {{5, 7, 1}, {100, 0, 2}, {1, 0, 0}}},
    };
    int32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes the next brick, so it starts from full hit points.
        BrickInfo& brick = Brick(id++);
        for (const Hit& h : c.hits) {
            EXPECT_EQ(brick.BeAttack(h.attack), h.released);
            EXPECT_EQ(brick.CurrentHp(), h.hpAfter);
            // The remainder is in the store right after each hit, with no separate save step.
            EXPECT_EQ(store().GetFloat(brick.SelfDataNode()->FullName()), h.hpAfter);
        }
    }
    EXPECT_EQ(Brick(0).LeftMaterialCount, 0);
    EXPECT_EQ(Brick(0).ToDataString(), "0/12");
}

TEST_F(Pit, ABrickRestartedPartlyDugKeepsOnlyTheUnitsNotYetReleased) {
    Start();
    EXPECT_EQ(Brick(3).BeAttack(7), 1);  // 12 -> 5: one unit out, two left
    EXPECT_EQ(Brick(4).BeAttack(12), 3);
    Restart();
    EXPECT_EQ(Brick(3).CurrentHp(), 5);
    // The remaining 5 hit points still lie above the marks at 4 and 0, so two units are left.
    EXPECT_EQ(Brick(3).LeftMaterialCount, 2);
    EXPECT_EQ(Brick(4).LeftMaterialCount, 0);
    EXPECT_EQ(Brick(3).BeAttack(1), 1);  // 4 left: the second unit
    EXPECT_EQ(Brick(3).BeAttack(4), 1);
    EXPECT_EQ(Brick(3).BeAttack(4), 0);
}

TEST_F(Pit, GoldBricksOnlyFromLayerThreeAboutOneInAHundredAndTheyYieldNoMaterial) {
    Start();
    WorldInfo& w = World();
    int gold = 0, rolled = 0;
    // Three layers that are always normal, then 200 layers whose bricks are rolled.
    for (int32_t layer = 0; layer < 203; ++layer) {
        for (int32_t id = 0; id < w.BrickCount(); ++id) {
            BrickInfo& b = Brick(id);
            ASSERT_EQ(b.HoleIndex, layer);
            if (layer < 3) {
                ASSERT_EQ(b.GoldBrickType->Value(), BrickInfo::NormalBrickType) << "layer " << layer;
            } else {
                ++rolled;
                if (b.IsGoldBrick()) {
                    ++gold;
                    ASSERT_LE(b.GoldBrickType->Value(), 6);
                }
            }
            // Empties the brick without going through BeAttack, so no units are released.
            // CheckAllBrick() then finds the whole layer empty and lays the next.
            b.LeftHp->SetValue(0);
        }
        w.CheckAllBrick();
    }
    EXPECT_EQ(rolled, 200 * 64);
    // The limits are deliberately wide: the standard deviation is about 11, so both lie more than
    // five deviations from 128 and a random run should hardly ever cross them.
    EXPECT_GT(gold, 64);  // 1% of 12800 is 128
    EXPECT_LT(gold, 200);

    BrickInfo& b = Brick(0);
    // The type is forced because the roll for this brick could have gone either way. A normal
    // brick would give one unit for each of the three hits.
    b.GoldBrickType->SetValue(4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.BeAttack(b.AllHp / 3), 0);
    EXPECT_EQ(b.CurrentHp(), 0);
    EXPECT_EQ(b.LeftMaterialCount, 0) << "a gold brick's units are counted down, not released";
}

TEST_F(Pit, ACertainGoldRollMakesEveryBrickFromLayerThreeGoldInSevenVariants) {
    // A chance of 1 makes each roll succeed, which leaves only the variant to luck. Layers 3 to 5
    // supply 3 * 64 = 192 gold bricks, plenty for all seven variants to turn up if they are
    // equally likely.
    Start([](Lauch& l) { l.ApplyGoldValue = 1.0f; });
    WorldInfo& w = World();
    bool seen[7] = {};
    for (int32_t layer = 0; layer < 6; ++layer) {
        for (int32_t id = 0; id < w.BrickCount(); ++id) {
            BrickInfo& b = Brick(id);
            const int32_t type = b.GoldBrickType->Value();
            if (layer < 3) {
                ASSERT_EQ(type, BrickInfo::NormalBrickType) << "layer " << layer;
            } else {
                ASSERT_TRUE(type >= 0 && type <= 6) << "layer " << layer << " variant " << type;
                seen[type] = true;
            }
            b.LeftHp->SetValue(0);
        }
        w.CheckAllBrick();
    }
    for (int v = 0; v < 7; ++v) EXPECT_TRUE(seen[v]) << "variant " << v;
}

TEST_F(Pit, TheGoldRollIsSavedOnceAndReadBack) {
    // The saved layer must be 3 or deeper, or the bricks would not be rolled at all. A stored -2
    // counts as not rolled yet and is replaced on loading, while the 6 stored for brick 3 is kept.
    store().SetInt("HoleZIndex_1", 5);
    for (int32_t id = 0; id < 64; ++id)
        store().SetInt("BrickGold_<Root>.World1.Brick" + std::to_string(id), -2);
    store().SetInt("BrickGold_<Root>.World1.Brick3", 6);
    Start();
    EXPECT_EQ(Brick(3).GoldBrickType->Value(), 6);
    EXPECT_TRUE(Brick(3).IsGoldBrick());
    for (int32_t id = 0; id < 64; ++id) {
        // The fallback of -9 also fails the check below, so a missing key cannot pass as a saved
        // roll.
        const int32_t saved = store().GetInt("BrickGold_<Root>.World1.Brick" + std::to_string(id), -9);
        ASSERT_GE(saved, -1) << "brick " << id << " was rolled and saved";
        ASSERT_EQ(saved, Brick(id).GoldBrickType->Value());
    }
}

TEST_F(Pit, ClearingTheLastBrickLaysTheNextLayerWithTheCurrentHardness) {
    Start();
    WorldInfo& w = World();
    EventRecorder<ShowDestroyBrickEventArg> laid;
    for (int32_t id = 0; id < 63; ++id) Brick(id).BeAttack(12);
    w.CheckAllBrick();
    EXPECT_EQ(w.HoleZIndex->Value(), 0) << "one brick still stands";
    CompleteBuildings(2);  // the next layer is laid for building 2
    Brick(63).BeAttack(12);
    w.CheckAllBrick();
    // The layer itself changes inside CheckAllBrick(); the step is there to deliver the event.
    Step();
    EXPECT_EQ(w.HoleZIndex->Value(), 1);
    EXPECT_EQ(store().GetInt("HoleZIndex_1"), 1);
    ASSERT_EQ(laid.events.size(), 1u);
    EXPECT_EQ(laid.senders[0], &w);
    for (int32_t id = 0; id < 64; ++id) {
        SCOPED_TRACE(id);
        // Hardness is taken when the layer is laid: 144 is the value for building 2, and a third
        // of it, 48, frees one unit.
        EXPECT_EQ(Brick(id).CurrentHp(), 144);
        EXPECT_EQ(Brick(id).LeftMaterialCount, 3);
        EXPECT_EQ(Brick(id).EveryGetMaterialHp, 48);
        EXPECT_EQ(Brick(id).HoleIndex, 1);
    }
}

TEST_F(Pit, APitLeftFullyDugIsLaidAgainWhenTheWorldLoads) {
    Start();
    // CheckAllBrick() is not called before closing, so the pit is saved empty while still on layer
    // 0. Loading has to move it on, or there would be nothing left to dig.
    for (int32_t id = 0; id < 64; ++id) Brick(id).BeAttack(100);
    Restart();
    EXPECT_EQ(World().HoleZIndex->Value(), 1);
    EXPECT_EQ(Brick(0).CurrentHp(), 12);
}

TEST_F(Pit, BuildingsAreBuiltOneAfterAnotherInIdOrder) {
    Start();
    WorldInfo& w = World();
    EXPECT_EQ(w.BuildCount(), 10);
    const int32_t need[] = {500, 700, 1000, 1400, 1900, 2500, 3200, 4000, 4900, 6000};
    for (int32_t b = 0; b < 10; ++b) EXPECT_EQ(w.GetBuildInfo(b)->BuildMaxCount, need[b]);
    EXPECT_EQ(w.GetBuildInfo(0)->CurrentBuildType(), BuildType::Building);
    EXPECT_EQ(w.GetBuildInfo(1)->CurrentBuildType(), BuildType::Init);
    EXPECT_EQ(w.CurrentBuildingID(), 0);

    // One unit short of the 500 needed, so the next building must not start. The following unit
    // finishes this one and starts building 1 within the same call.
    w.GetBuildInfo(0)->AddBuildCount(499);
    EXPECT_EQ(w.GetBuildInfo(1)->CurrentBuildType(), BuildType::Init);
    w.GetBuildInfo(0)->AddBuildCount(1);
    EXPECT_EQ(w.GetBuildInfo(0)->CurrentBuildType(), BuildType::Builded);
    EXPECT_EQ(w.GetBuildInfo(1)->CurrentBuildType(), BuildType::Building);
    EXPECT_EQ(w.GetBuildInfo(2)->CurrentBuildType(), BuildType::Init);
    EXPECT_EQ(w.CurrentBuildingID(), 1);
    EXPECT_FALSE(w.IsBuildAllEnd());

    Restart();
    EXPECT_EQ(World().CurrentBuildingID(), 1);
    EXPECT_EQ(World().GetBuildInfo(0)->ToDataString(), "500/500");
    CompleteBuildings(10);
    // The current id stays at the last building once all are done, so only IsBuildAllEnd() tells a
    // finished world from one still working on building 9.
    EXPECT_EQ(World().CurrentBuildingID(), 9);
    EXPECT_TRUE(World().IsBuildAllEnd());
}

TEST_F(Pit, DeliveriesReportProgressAndOnlyTheCompletingOneReportsSuccess) {
    Start();
    Step(8, 0.25);  // two seconds of play
    BuildInfo& b0 = *World().GetBuildInfo(0);
    EventRecorder<ShowBuildProgressEventArg> progress;
    EventRecorder<ShowBuildSuccessEventArg> success;
    b0.FutureMaterialCount = 2;
    b0.AddBuildCount(498);
    b0.AddBuildCount(3);  // completes it, with one unit to spare
    b0.AddBuildCount(1);  // a piece that was still in the air lands
    Step();
    // One progress event per delivery, carrying the amount delivered and not the total. The total
    // runs 498, 501, 502, and only the step across 500 reports success.
    ASSERT_EQ(progress.events.size(), 3u);
    EXPECT_EQ(progress.events[0].Count, 498);
    EXPECT_EQ(progress.events[2].Count, 1);
    EXPECT_EQ(progress.senders[1], &b0);
    ASSERT_EQ(success.events.size(), 1u);
    EXPECT_EQ(success.events[0].BuildID, 0);
    EXPECT_EQ(b0.CurrentBuildCount(), 502) << "deliveries are not clamped";
    EXPECT_EQ(m_log->Count("worldID:1 buildID:0 BuildComplete time:2"), 1u);
    EXPECT_EQ(store().GetInt("<Root>.World1.BuildIndex_0"), 502);

    BuildInfo& b1 = *World().GetBuildInfo(1);
    b1.CompleteBuild();
    Step();
    ASSERT_EQ(progress.events.size(), 4u);
    EXPECT_EQ(progress.events[3].BuildID, 1);
    // Completing directly also raises a progress event, with a count of 0, and fills the building
    // to exactly its maximum.
    EXPECT_EQ(progress.events[3].Count, 0);
    ASSERT_EQ(success.events.size(), 2u);
    EXPECT_EQ(success.events[1].BuildID, 1);
    EXPECT_EQ(b1.CurrentBuildCount(), 700);
    EXPECT_EQ(World().CurrentBuildingID(), 2);
}

}  // namespace
