// The procedure chain on the shipped boot scene, headless and in-process:
// the boot order, what the preload sets up, the start screens' offline rule,
// play's screens for a new and a completed world, the last building, the
// next-world preview and the move to the next world.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/BootSceneFixture.h"
#include "app/HostServices.h"
#include "app/procedures/Procedures.h"
#include "common/LogGuard.h"
#include "common/ScratchDir.h"
#include "framework/components/EventComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/procedure/ProcedureComponent.h"
#include "framework/components/procedure/ProcedureEvents.h"
#include "framework/components/services/SoundComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ReferencePool.h"
#include "game/Lauch.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldEvents.h"
#include "game/data/compound/WorldInfo.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/store/Preferences.h"

namespace {

using testing_support::ScratchDir;

using testing_support::BootScene;

// Finds four boot messages in the log and compares their positions, then inspects the objects,
// sound agents, entity groups and windows that the boot leaves behind. BootToBattle has to come
// first, because the Lauch accessors and the log are read in the state it ends in.
TEST_F(BootScene, TheChainBootsInOrderAndThePreloadSetsTheGameUp) {
    BootToBattle();
    const size_t launch = IndexOf("ProcedureLaunch star");
    const size_t splash = IndexOf("ProcedureSplash loading");
    const size_t preload = IndexOf("ProcedurePreload loading");
    const size_t end = IndexOf("load end");
    // The largest size_t stands for a line that was not found. Only the last line needs this
    // check: a missing earlier one would fail its own less-than below, while a missing "load end"
    // would satisfy the last comparison.
    ASSERT_NE(end, std::numeric_limits<size_t>::max());
    EXPECT_LT(launch, splash);
    EXPECT_LT(splash, preload);
    EXPECT_LT(preload, end);

    // The loading backdrop is down once play begins.
    ASSERT_NE(Lauch::App(), nullptr);
    // The backdrop must still exist and merely be inactive. The fatal checks stop the test before
    // a null pointer is followed.
    ASSERT_NE(Lauch::App()->LoadingBg, nullptr);
    EXPECT_FALSE(Lauch::App()->LoadingBg->activeSelf());
    EXPECT_NE(Lauch::SystemSet(), nullptr);
    EXPECT_NE(Lauch::Advertising(), nullptr);
    EXPECT_NE(Lauch::World(), nullptr);

    GameFrame::ISoundManager* sound = Lauch::Sound()->Manager();
    EXPECT_EQ(sound->SoundAgentCount("BGM"), 1);
    EXPECT_EQ(sound->SoundAgentCount("EFF"), 10);

    // The largest values serve as "no limit". They are compared exactly below, so the preload has
    // to store these very numbers and not merely large ones.
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr int32_t kAll = std::numeric_limits<int32_t>::max();
    // One expected entity group, with the fields in the order the rows fill them. MaterialEntity,
    // for example, must have a release interval of 20, a capacity of 700 and an expire time of
    // 1800.
    struct Group {
        const char* name;
        float interval;
        int32_t capacity;
        float expire;
    } groups[] = {
        {"WorldCanvas", kMax, kAll, kMax},
        {"EffectEntity", kMax, kAll, kMax},
        {"WaitMainFlyComponentChild", kMax, kAll, kMax},
        {"CoinComponent", kMax, kAll, kMax},
        {"WorldEntity", 1, kAll, 1},
        {"CharacterEntity", kMax, kAll, kMax},
        {"HumanEntity", kMax, kAll, kMax},
        {"GetGoldEntity", 10, 50, 600},
        {"ShowCharacterEntity", kMax, 3, kMax},
        {"UIBallInfoEntity", kMax, kAll, kMax},
        {"BrickEntity", 10, 100, 600},
        {"MaterialEntity", 20, 700, 1800},
        {"BuildEntity", 10, kAll, kMax},
    };
    GameFrame::EntityComponent* entities = Lauch::Entity();
    // Matches the number of rows above. The loop finds each named group and this count rules out
    // an extra one, so a group added to the preload needs both a new row and a new count.
    EXPECT_EQ(entities->EntityGroupCount(), 13);
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        GameFrame::EntityGroup* group = entities->GetEntityGroup(g.name);
        // A missing group ends the whole test here, including the window checks after the loop.
        // The trace names the row that failed.
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->InstanceAutoReleaseInterval(), g.interval);
        EXPECT_EQ(group->InstanceCapacity(), g.capacity);
        EXPECT_EQ(group->InstanceExpireTime(), g.expire);
    }
    EXPECT_TRUE(Opened("UIEffect"));
    EXPECT_TRUE(Opened("Win_MainWindow"));
    EXPECT_TRUE(Opened("Win_FlashTxtWindow"));
    EXPECT_FALSE(Opened("Win_NextWorld"));
    EXPECT_FALSE(Opened("Win_OfflineWindow"));  // a first start has been away for no time
}

// One start of the game: how long the player was away, whether the save has an income, and whether
// the offline window is expected.
struct OfflineCase {
    const char* what;
    double secondsAway;
    bool withIncome;
    bool opens;
};

// Uses WithParamInterface and not TestWithParam, because BootScene is already a gtest fixture and
// a second Test base would clash.
class OfflineScreen : public BootScene, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineScreen, OpensAfterMoreThanAMinuteAwayWithAnIncome) {
    // The save is seeded before the boot, because the decision to open the window is made on the
    // way into play.
    SeedOffline(GetParam().secondsAway, GetParam().withIncome);
    BootToBattle();
    EXPECT_EQ(Opened("Win_OfflineWindow"), GetParam().opens);
}

// The half seconds show that fractions do not count: 60.5 s is over a minute yet must not open the
// window, while 61.5 s must. The last row repeats the 61.5 s without an income, so that only the
// income can make the difference.
INSTANTIATE_TEST_SUITE_P(Cases, OfflineScreen,
                         ::testing::Values(OfflineCase{"61 s with an income", 61.5, true, true},
                                           OfflineCase{"60 s with an income", 60.5, true, false},
                                           OfflineCase{"61 s without an income", 61.5, false, false}),
                         [](const auto& info) {
                             // Gtest names allow no spaces, so the row's text cannot be used. The
                             // names follow the row order, and any row after the second becomes
                             // "NoIncome"; a fourth row therefore needs its own name, as
                             // duplicates are rejected.
                             return std::string(info.index == 0   ? "Away61s"
                                                : info.index == 1 ? "Away60s"
                                                                  : "NoIncome");
                         });

TEST_F(BootScene, ACompletedWorldOpensTheNextWorldPromptInsteadOfTheMainWindow) {
    // Saves each building's count at its full need before the boot, so that the world already
    // loads as completed.
    for (int32_t i = 0; i < 10; ++i)
        store->SetInt("<Root>.World1.BuildIndex_" + std::to_string(i),
                      Compound::WorldInfo::ExpandNeedList[i]);
    BootToBattle();
    // Checks the premise first: if the saved keys no longer produced a completed world, the test
    // would stop here and not blame the prompt.
    ASSERT_TRUE(Lauch::World()->WorldInfo->IsBuildAllEnd());
    EXPECT_TRUE(Opened("Win_NextWorld"));
    EXPECT_FALSE(Opened("Win_MainWindow"));
}

TEST_F(BootScene, OnlyTheLastBuildingOpensTheNextWorldPrompt) {
    BootToBattle();
    GameFrame::EventComponent* events = Lauch::Event();
    // Building indices start at 0, so 8 is the ninth. Nothing has been built in this world, so the
    // prompt has to follow the index in the event. FireNow handles the event within the call, and
    // no frame is stepped before the check.
    events->FireNow(nullptr, ShowBuildSuccessEventArg::Create(8));
    EXPECT_FALSE(Opened("Win_NextWorld")) << "the ninth building";
    events->FireNow(nullptr, ShowBuildSuccessEventArg::Create(9));
    EXPECT_TRUE(Opened("Win_NextWorld")) << "the tenth building";
}

TEST_F(BootScene, ThePreviewGoesBackToPlayAndTheTransitionMovesToTheNextWorld) {
    BootToBattle();
    GameFrame::EventComponent* events = Lauch::Event();
    // Emptied before each switch, so that nothing logged earlier can count for the checks that
    // follow.
    log->Clear();
    events->FireNow(nullptr, GameFrame::ChangeProcedureEventArg::Create<ProcedureShowNext>());
    EXPECT_TRUE(Is<ProcedureShowNext>());
    EXPECT_TRUE(Opened("Win_NewWorldWindow"));
    log->Clear();
    events->FireNow(nullptr, GameFrame::ChangeProcedureEventArg::Create<ProcedureBattle>());
    EXPECT_TRUE(Is<ProcedureBattle>());
    EXPECT_TRUE(Opened("Win_MainWindow")) << "play opens the main window again";

    // Fixes the starting world, so that the 2 expected at the end proves a move of exactly one
    // world.
    ASSERT_EQ(Lauch::World()->CurrentWorldID->Value(), 1);
    events->FireNow(nullptr, GameFrame::ChangeProcedureEventArg::Create<ProcedureTransition>());
    EXPECT_TRUE(Is<ProcedureTransition>());
    // Without the transition screen the two actions still run, 0.2 s apart, and play begins in world 2.
    ASSERT_TRUE(StepUntil([] { return Is<ProcedureBattle>(); }));
    // The current ID and the world data are checked separately, since the ID could move on while
    // WorldInfo still described world 1.
    EXPECT_EQ(Lauch::World()->CurrentWorldID->Value(), 2);
    EXPECT_EQ(Lauch::World()->WorldInfo->WorldID, 2);
}

}  // namespace

namespace {

// Needs no booted scene, as FramingSize is called statically with the world width, the camera's
// own size and the screen's width over height. It returns the size needed, or 0 when the camera's
// own is enough: 11.3 / 0.75 = 15.07 is below 20 and gives 0. The narrow case is 11.3 * 1334 / 750
// = 20.0989, just inside the tolerance around 20.098.
TEST(BattleFraming, ACameraTallEnoughForTheWorldsWidthOnNarrowScreens) {
    // 750 x 1334: 11.3 / 0.562 = 20.1 > 20, so the width decides.
    EXPECT_NEAR(ProcedureBattle::FramingSize(11.3f, 20.0f, 750.0f / 1334.0f), 20.098f, 1e-3f);
    // A wider view shows the width at the camera's own size.
    EXPECT_EQ(ProcedureBattle::FramingSize(11.3f, 20.0f, 0.75f), 0.0f);
    // An aspect of 0 cannot be divided by, so it must also give 0.
    EXPECT_EQ(ProcedureBattle::FramingSize(11.3f, 20.0f, 0.0f), 0.0f);
}

}  // namespace
