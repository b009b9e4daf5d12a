// A whole world played through the screens by an input script, headless:
// the developer entry finishes the building under construction ten times
// (each new-floor screen is closed with its button), the next-world prompt
// opens, its enter button runs the transition and play starts in world 2,
// with world 2's own wallet, an untouched pit and its own prices: spawn,
// merge and income twice world 1's, capacity (2 x 2 - 1) = 3 times.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/BootSceneFixture.h"
#include "common/LogGuard.h"
#include "game/data/compound/BrickInfo.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldInfo.h"

namespace {

using testing_support::BootScene;

// The four upgrade prices at levels 0 to 9.
std::array<double, 40> Prices(const Compound::WorldInfo& w) {
    std::array<double, 40> out{};
    const GrowUpdataWithGood* upgrades[] = {w.AddLevelData, w.CompoundLevelData, w.IncomeLevelData,
                                            w.CapacityData};
    for (int u = 0; u < 4; ++u)
        for (int level = 0; level < 10; ++level)
            out[u * 10 + level] = upgrades[u]->GetLevelUpCost(level).Count;
    return out;
}

TEST_F(BootScene, AScriptFinishesWorldOneThroughTheScreensAndStartsWorldTwo) {
    std::string script;
    double t = 1.0;
    for (int i = 0; i < 10; ++i) {
        script += std::to_string(t) + " debug 建筑升级完成\n";
        script += std::to_string(t + 0.5) + " click Win_NewFloorWindow/Panel/btnOK\n";
        t += 1.5;
    }
    script += std::to_string(t + 0.5) + " click Win_NextWorld/Panel/btnEnter\n";
    std::string error;
    std::optional<host::InputScript> parsed = host::InputScript::Parse(script, "world1.txt", error);
    ASSERT_TRUE(parsed) << error;
    BootToBattle(std::move(parsed));
    const std::array<double, 40> world1 = Prices(*Lauch::World()->WorldInfo);

    // Ten buildings, the prompt.
    ASSERT_TRUE(StepUntil([] { return Lauch::UI()->GetUIForm("Win_NextWorld") != nullptr; }, 60 * 30))
        << "the next-world prompt never opened";
    EXPECT_TRUE(Lauch::World()->WorldInfo->IsBuildAllEnd());
    EXPECT_EQ(Lauch::UI()->GetUIForm("Win_MainWindow"), nullptr) << "the prompt replaces the main window";

    // Enter: the transition, then play in world 2.
    ASSERT_TRUE(StepUntil([] { return Is<ProcedureTransition>(); }, 60 * 5)) << "enter did nothing";
    EXPECT_FALSE(log->Contains(host::LogLevel::Warning, "the transition screen did not open"));
    ASSERT_TRUE(StepUntil([] { return Is<ProcedureBattle>(); }, 60 * 10)) << "world 2 never started";

    EXPECT_EQ(store->GetInt("CompoundWorld"), 2);
    Compound::WorldInfo* w2 = Lauch::World()->WorldInfo;
    ASSERT_EQ(w2->WorldID, 2);
    EXPECT_EQ(w2->GoldData->GoodKey, "Gold_2");
    EXPECT_EQ(w2->GoldData->Count(), 0) << "world 2's own wallet, empty";
    EXPECT_EQ(w2->HoleZIndex->Value(), 0);
    const float full = w2->GetBrickAllHp(0);
    for (int32_t b = 0; b < w2->BrickCount(); ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(w2->GetBrickInfo(b)->CurrentHp(), full) << "an untouched pit";
    }
    for (int32_t i = 0; i < w2->BuildCount(); ++i) EXPECT_EQ(w2->GetBuildInfo(i)->CurrentBuildCount(), 0);

    const std::array<double, 40> world2 = Prices(*w2);
    for (size_t i = 0; i < world1.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(world2[i], (i < 30 ? 2 : 3) * world1[i]);
    }
}

}  // namespace
