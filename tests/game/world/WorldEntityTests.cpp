// The world entity: current and next world, touch and automatic mode,
// characters (stagger, merges), plots and visitors.
#include <gtest/gtest.h>

#include "common/FakeNavigation.h"
#include "framework/components/touch/TouchScreenComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "game/data/compound/WorldEvents.h"
#include "game/world/BuildEntityChildView.h"
#include "game/world/MaterialData.h"
#include "game/world/WorldTestSupport.h"
#include "host/core/Screen.h"
#include "host/input/Input.h"
#include "host/nav/NavComponents.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

namespace worldtest {

using State = CharacterState;

class WorldEntityTest : public WorldFixture {
protected:
    // Returns the characters of that level as they are now, so it must be called again after each
    // step. The merge tests also rely on the order, which is that of creation.
    std::vector<CharacterEntity*> Characters(int32_t level) {
        return entities->GetEntities<CharacterEntity>(
            [level](CharacterEntity* c) { return c->ItemID() == level; });
    }
    // Only the gold matters here; the pieces are told apart by it later, so the positions are left
    // at zero.
    MaterialData* Piece(double gold) {
        return MaterialData::Create(nullptr, nullptr, glm::vec3(0), glm::vec3(0), glm::vec3(0), gold);
    }
};

TEST_F(WorldEntityTest, TheNextWorldIsSceneryAtItsPlaceAndTheCurrentOneIsLive) {
    WorldEntity* current = ShowWorld(1);
    WorldEntity* next = ShowWorld(2);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(current->CachedTransform()->position(), glm::vec3(0));
    EXPECT_EQ(next->CachedTransform()->position(), glm::vec3(300, 0, 0));
    EXPECT_EQ(next->BindView->FollowNode->localPosition(), glm::vec3(0));
    EXPECT_EQ(current->InitLocalFollowPos, glm::vec3(1, 2, 3));
    // The loop would also pass on an empty list. The true argument asks for inactive children as
    // well, which is needed because the plots are expected to be inactive.
    for (BuildBind* plot : next->gameObject()->GetComponentsInChildren<BuildBind>(true))
        EXPECT_FALSE(plot->gameObject()->activeSelf());
    // Scenery has no world data, while the live world points at the very object that Info()
    // returns, so changes made through Info() reach it.
    EXPECT_EQ(next->WorldInfo, nullptr);
    EXPECT_EQ(current->WorldInfo, &Info());
    EXPECT_EQ(WorldEntity::Current(), current);
    // Only the current world has a pit and characters (one item of level 1 in a new world).
    for (BrickEntity* b : entities->GetEntities<BrickEntity>())
        EXPECT_EQ(b->gameObject()->parent(), current->BindView->HoleSpawn->gameObject());
    EXPECT_EQ(Characters(1).size(), 1u);
    EXPECT_EQ(Characters(1)[0]->State, State::Idle);
    EXPECT_NE(current->moveChildEntity, nullptr);
}

TEST_F(WorldEntityTest, PlotsShowTheirBuildingsStateAndFollowCompletion) {
    WorldEntity* world = ShowWorld(1);
    auto plots = world->GetEntitiesChild<BuildEntityChildView>();
    ASSERT_EQ(plots.size(), 10u);
    // Looks a plot up by its building's id, so the checks don't depend on the order of the list.
    // It gives null for an unknown id.
    auto plot = [&](int32_t id) {
        for (BuildEntityChildView* p : plots)
            if (p->Data->BuildID == id) return p;
        // The cast gives both returns the same type, which the lambda needs to deduce its result.
        return static_cast<BuildEntityChildView*>(nullptr);
    };
    EXPECT_EQ(world->GetCurrentBuildEntityChildView(), plot(0));
    EXPECT_TRUE(plot(0)->BindView->Building->activeSelf());
    EXPECT_TRUE(plot(0)->BindView->Obstacle->enabled());
    EXPECT_FALSE(plot(1)->BindView->Building->activeSelf());
    EXPECT_FALSE(plot(1)->BindView->Builded->activeSelf());
    EXPECT_FALSE(plot(1)->BindView->Obstacle->enabled());
    EXPECT_FALSE(world->BindView->ShowAllBuildEffect->activeSelf());

    // Completing a building also moves the work on: plot 0 changes from Building to Builded, and
    // plot 1 becomes the current one with its obstacle switched on. The steps let the event reach
    // the plots.
    Info().GetBuildInfo(0)->CompleteBuild();
    Step(2);
    EXPECT_TRUE(plot(0)->BindView->Builded->activeSelf());
    EXPECT_FALSE(plot(0)->BindView->Building->activeSelf());
    EXPECT_TRUE(plot(1)->BindView->Building->activeSelf());
    EXPECT_TRUE(plot(1)->BindView->Obstacle->enabled());
    EXPECT_EQ(world->GetCurrentBuildEntityChildView(), plot(1));

    // Starts at 1 because building 0 is already complete. The effect must show once all ten are
    // done.
    for (int32_t id = 1; id < 10; ++id) Info().GetBuildInfo(id)->CompleteBuild();
    Step(2);
    EXPECT_TRUE(world->BindView->ShowAllBuildEffect->activeSelf());
}

TEST_F(WorldEntityTest, AFinishedBuildingHasTheWalkableAreaScannedAgainAStepAFrame) {
    // The engine takes over the fake, and the returned pointer is the same object, so the cast
    // back is valid. It stays usable only as long as the engine keeps it.
    auto* nav = static_cast<host::testing::FakeNavigation*>(
        host::InstallNavigation(*engine, std::make_unique<host::testing::FakeNavigation>()));
    // The scan needs four steps. The ten frames run later are more than enough to finish it and
    // would reveal a second one.
    nav->scanSteps = 4;
    ShowWorld(1);
    Step(2);
    // Showing the world alone must not start a scan; only the finished building does.
    EXPECT_EQ(nav->scans, 0);
    Info().GetBuildInfo(0)->CompleteBuild();
    Step();  // the success event is dispatched and the scan's first step runs
    EXPECT_EQ(nav->scans, 1);
    Step(10);
    EXPECT_EQ(nav->scans, 1);  // one scan, run to its end
}

TEST_F(WorldEntityTest, ANewTopLevelOpensTheNewFloorOffer) {
    auto* ui = engine->scene().CreateGameObject("UI")->AddComponent<GameFrame::UIComponent>();
    Lauch::SetUI(ui);
    Step();
    ShowWorld(1);
    // The log stands in for the window: each attempt to open it writes this text, so counting the
    // text counts the offers.
    const char* opening = "typeName:Win_NewFloorGetMoreWindow not find in UIFormConfigInfo";
    EXPECT_FALSE(log->Contains(opening));
    Info().MaxCompoundID->SetValue(
        2);  // the form is not built yet: the UI system's warning says it was asked for
    EXPECT_EQ(log->Count(opening), 1u);
    Info().MaxCompoundID->SetValue(2);  // no change, no offer
    EXPECT_EQ(log->Count(opening), 1u);
    // The component belongs to this test's scene, so the global pointer is cleared before the
    // scene goes and leaves nothing dangling for later tests.
    Lauch::SetUI(nullptr);
}

TEST_F(WorldEntityTest, WaitingSlotsFillAroundThePlotAlternatingSides) {
    WorldEntity* world = ShowWorld(1);
    BuildEntityChildView* plot = world->GetCurrentBuildEntityChildView();
    ASSERT_NE(plot, nullptr);
    // With the list empty, the first call below takes slot 0.
    plot->BuildCharacterList.clear();  // the world's first character waits there already
    const glm::vec3 centre = plot->GetLookPos();
    // The slots are 18 degrees apart, and odd ones go to the negative side. Slot 3 is two steps
    // out at -36 and slot 4 mirrors it at 36.
    const float expectedDegrees[] = {0, -18, 18, -36, 36};
    for (int i = 0; i < 5; ++i) {
        // These are made-up addresses that serve only to tell the characters apart. Nothing may
        // dereference them, so no frame is run while they are in the list, and the list is cleared
        // at the end.
        auto* who = reinterpret_cast<CharacterEntity*>(static_cast<uintptr_t>(0x100 + i));
        const glm::vec3 d = plot->GetBuildPos(who) - centre;
        SCOPED_TRACE(i);
        EXPECT_NEAR(glm::length(d), 2.0f, 1e-4f);  // the plot's radius
        // The angle is measured in the ground plane from the x axis, with z as the second
        // coordinate.
        EXPECT_NEAR(glm::degrees(std::atan2(d.z, d.x)), expectedDegrees[i], 1e-3f);
    }
    EXPECT_EQ(plot->BuildCharacterList.size(), 5u);
    plot->BuildCharacterList.clear();
}

TEST_F(WorldEntityTest, CharactersCreatedTogetherLeaveTwoTenthsOfASecondApart) {
    WorldEntity* world = ShowWorld(1);
    // Without this wait the first character's own start time could still push back the times
    // checked below.
    Step(30);  // later than the first character's start
    const float t = static_cast<float>(host::Time::GameTime());
    std::vector<float> moveTimes;
    // No frame passes between the three, so GameTime stays at t and the differences come only from
    // the stagger: t, t + 0.2 and t + 0.4.
    for (int i = 0; i < 3; ++i) {
        CharacterEntity* c = world->CreateCharacterInfo(1, State::Create, State::GoInit);
        ASSERT_NE(c, nullptr);
        moveTimes.push_back(c->Data->MoveTime);
        EXPECT_EQ(c->CachedTransform()->position(), world->BindView->CharacterSpawn->position());
    }
    EXPECT_FLOAT_EQ(moveTimes[0], t);
    EXPECT_FLOAT_EQ(moveTimes[1], t + 0.2f);
    EXPECT_FLOAT_EQ(moveTimes[2], t + 0.4f);
    // A character created at the building starts in its waiting slot.
    CharacterEntity* atBuilding = world->CreateCharacterInfo(1, State::Idle, State::GoBuild1);
    BuildEntityChildView* plot = world->GetCurrentBuildEntityChildView();
    // Asking again for a character that already waits here must return the slot it has. Were it
    // given a new one, this comparison would fail.
    EXPECT_EQ(atBuilding->CachedTransform()->position(), plot->GetBuildPos(atBuilding));
}

TEST_F(WorldEntityTest, ANewItemAndAMergeMakeTheirCharacters) {
    ShowWorld(1);
    // A new world already has one item of level 1, so two more make the three that the merge uses
    // up.
    Info().GeneraItem(1);
    Info().GeneraItem(1);
    Step(2);
    ASSERT_EQ(Characters(1).size(), 3u);
    EXPECT_EQ(Characters(1)[2]->State, State::Create);
    Info().Compound();
    Step(2);
    ASSERT_EQ(Characters(2).size(), 1u);
    EXPECT_EQ(Characters(2)[0]->State, State::Compounding);
    // The merged characters are still there at this point, in their own state. They leave the list
    // only after the jump, which the 60 frames below outlast.
    for (CharacterEntity* c : Characters(1)) EXPECT_EQ(c->State, State::BeCompound);
    Step(60);  // the merge jump takes half a second, then the merged ones hide
    EXPECT_TRUE(Characters(1).empty());
    EXPECT_EQ(Characters(2).size(), 1u);
}

TEST_F(WorldEntityTest, AMergeTakesAtMostThreeAndGoesOnWithFewerFound) {
    WorldEntity* world = ShowWorld(1);  // one character of level 1
    // This makes two characters of level 1. The two pieces given here are the ones the merged
    // character must carry afterwards, since a merge hands the pieces on.
    world->CreateCharacterInfo(1, State::Idle, State::GoBuild2, {Piece(4), Piece(4)});
    CharacterEntity* level2 = world->CreateCharacterInfo(2, State::Idle, State::GoBuild2, {Piece(9)});
    // Two of level 1 shown although the world counts three: the merge goes on with those.
    DataLinks::Fire(&Info(), Compound::ShowCompoundBallEventArg::Create(1, 2, Info().WorldID));
    Step(2);
    // The state is part of the filter because the idle character made above is also of level 2.
    auto merged = entities->GetEntities<CharacterEntity>(
        [](CharacterEntity* c) { return c->ItemID() == 2 && c->State == State::Compounding; });
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0]->Materials().size(), 2u);
    EXPECT_EQ(level2->State, State::Idle);  // another level is left alone
    EXPECT_EQ(level2->Materials().size(), 1u);

    // With four of a level shown, three are taken, in the order they were shown.
    for (int i = 0; i < 4; ++i) world->CreateCharacterInfo(3, State::Idle, State::GoBuild2, {Piece(i)});
    DataLinks::Fire(&Info(), Compound::ShowCompoundBallEventArg::Create(3, 4, Info().WorldID));
    Step(2);
    auto threes = Characters(3);
    ASSERT_EQ(threes.size(), 4u);
    EXPECT_EQ(threes[0]->State, State::BeCompound);
    EXPECT_EQ(threes[2]->State, State::BeCompound);
    EXPECT_EQ(threes[3]->State, State::Idle);
    ASSERT_EQ(Characters(4).size(), 1u);
    const auto& pieces = Characters(4)[0]->Materials();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->Data->Gold, 0);
    EXPECT_EQ(pieces[2]->Data->Gold, 2);
    // Another world's merge is not this world's business.
    DataLinks::Fire(&Info(), Compound::ShowCompoundBallEventArg::Create(3, 4, Info().WorldID + 1));
    Step(2);
    EXPECT_EQ(Characters(4).size(), 1u);
}

TEST_F(WorldEntityTest, AutomaticModeDigsToCapacityThenBuildsTheLoadAwayAndIgnoresTheFinger) {
    WorldEntity* world = ShowWorld(1);
    auto* buffs = DataLinks::Find<DataBuff>();
    const int32_t cap = static_cast<int32_t>(Info().CapacityData->GetGrowUpValue());  // 50
    // The first three fields are set before the call. The last two are the expected answer of
    // IsTouch and the value of IsBuilding after it, since the call can change that flag.
    struct Case {
        bool finger, building;
        int32_t load;
        bool isTouch, buildingAfter;
    };
    // Without the buff the answer is simply the finger, and IsBuilding stays as it was whatever
    // the load is.
    const Case withoutAuto[] = {{true, false, 0, true, false},
                                {false, false, 0, false, false},
                                {true, true, cap, true, true},
                                {false, true, 0, false, true}};
    // With the buff the load decides. While digging, 49 of 50 still answers true and 50 answers
    // false. While building, the answer stays false down to a load of 1; at 0 the building flag is
    // dropped and digging starts again. The finger makes no difference in either phase.
    const Case withAuto[] = {{false, false, 0, true, false},   {true, false, cap - 1, true, false},
                             {true, false, cap, false, false}, {false, true, 1, false, true},
                             {true, true, cap, false, true},   {true, true, 0, true, false},
                             {false, true, 0, true, false}};
    auto run = [&](const Case& c) {
        SCOPED_TRACE(testing::Message()
                     << "finger " << c.finger << " building " << c.building << " load " << c.load);
        world->m_IsTouch = c.finger;
        world->IsBuilding = c.building;
        Info().CurrentLoadMateriaCount.SetValue(c.load);
        // IsTouch must be called before IsBuilding is read, because the call itself may clear the
        // flag.
        EXPECT_EQ(world->IsTouch(), c.isTouch);
        EXPECT_EQ(world->IsBuilding, c.buildingAfter);
    };
    // These cases must run before the buff is added, which then stays active for the rest of the
    // test.
    for (const Case& c : withoutAuto) run(c);
    buffs->AddBuffTime("Auto", 60);
    ASSERT_TRUE(buffs->CheckActive("Auto"));
    for (const Case& c : withAuto) run(c);
}

// The real touch component and an overlay panel over the upper half of the screen.
class WorldTouchTest : public WorldEntityTest {
protected:
    void SetUp() override {
        WorldEntityTest::SetUp();
        host::Screen::SetSize(450, 800);
        host::Input::Reset();
        // Queued input takes effect only when BeginFrame is called, so it is hooked into the input
        // phase of each frame.
        engine->AddPhaseHook(host::FramePhase::Input, [] { host::Input::BeginFrame(); });
        host::GameObject* canvas = engine->scene().CreateGameObject("Canvas");
        canvas->SetLayer(host::Layers::UI);
        canvas->AddComponent<host::ui::RectTransform>();
        canvas->AddComponent<host::ui::Canvas>();
        canvas->AddComponent<host::ui::GraphicRaycaster>();
        host::GameObject* panel = canvas->CreateChild("Panel");
        auto* rt = panel->AddComponent<host::ui::RectTransform>();
        // The panel spans the full width and the upper half: on a screen 800 high, y from 400 to
        // 800. onPanel at y = 600 falls on it, and onWorld at y = 200 falls below it.
        rt->SetAnchors(glm::vec2(0, 0.5f), glm::vec2(1, 1));
        // A zero size delta adds nothing to the anchored area, so the panel fills it exactly.
        rt->SetSizeDelta(glm::vec2(0));
        panel->AddComponent<host::ui::Image>();
        panel->AddComponent<host::ui::Button>();
        engine->scene().CreateGameObject("EventSystem")->AddComponent<host::ui::EventSystem>();
        engine->scene().CreateGameObject("TouchScreen")->AddComponent<GameFrame::TouchScreenComponent>();
        world = ShowWorld(1);
        Step();
    }
    void TearDown() override {
        WorldEntityTest::TearDown();
        // The input state is global, so it is cleared here to keep a button left pressed from
        // reaching the next test.
        host::Input::Reset();
    }
    void Press(glm::vec2 at) {
        host::Input::QueueMouseButton(0, true, at);
        Step(2);  // the touch events are dispatched the frame after
    }
    void Release(glm::vec2 at) {
        host::Input::QueueMouseButton(0, false, at);
        Step(2);
    }
    WorldEntity* world = nullptr;
    const glm::vec2 onPanel{225, 600};
    const glm::vec2 onWorld{225, 200};
};

TEST_F(WorldTouchTest, OnlyATouchThatStartsOnTheWorldSendsTheCharactersDown) {
    Press(onPanel);
    EXPECT_FALSE(world->IsTouch());
    host::Input::QueueMouseMove(onWorld);  // dragging off the panel does not count either
    Step(2);
    EXPECT_FALSE(world->IsTouch());
    // Ends the press that began on the panel, so that the next one counts as a new touch.
    Release(onWorld);
    EXPECT_FALSE(world->IsTouch());

    Press(onWorld);
    EXPECT_TRUE(world->IsTouch());
    Release(onPanel);  // a release anywhere lets go
    EXPECT_FALSE(world->IsTouch());
}

TEST_F(WorldTouchTest, WithTheAutoBuffTheFingerChangesNothing) {
    DataLinks::Find<DataBuff>()->AddBuffTime("Auto", 60);
    Info().CurrentLoadMateriaCount.SetValue(0);
    EXPECT_TRUE(world->IsTouch());  // digging: the load is below capacity
    Press(onWorld);
    Release(onWorld);
    EXPECT_TRUE(world->IsTouch());
    // The load is raised to the full capacity, where automatic mode stops digging. The finger
    // pressed next must not turn the answer back to true.
    Info().CurrentLoadMateriaCount.SetValue(static_cast<int32_t>(Info().CapacityData->GetGrowUpValue()));
    Press(onWorld);
    EXPECT_FALSE(world->IsTouch());  // full: off to build, finger or not
    Release(onWorld);
    EXPECT_FALSE(world->IsTouch());
}

TEST_F(WorldEntityTest, VisitorsComeOnlyAfterTheFirstBuildingOneASecondAndNeverMoreThanTen) {
    WorldEntity* world = ShowWorld(1);
    auto visitors = [&] { return entities->GetEntities<HumanEntity>().size(); };
    Info().GetBuildInfo(0)->CompleteBuild();
    Step(2);
    Step(120);  // play has not started: no visitor timer
    EXPECT_EQ(visitors(), 0u);
    EXPECT_EQ(world->createHumanTime, nullptr);
    // Clears the world's timers, and the loop below takes every building back to nothing built.
    // StartInit then begins play from a state where building 0 is not complete.
    world->ClearTime();
    for (int32_t id = 0; id < 10; ++id) Info().GetBuildInfo(id)->buildSaveCount->SetValue(0);
    world->StartInit();
    Step(60 * 5);  // building 0 is unfinished again
    EXPECT_EQ(visitors(), 0u);

    Info().GetBuildInfo(0)->CompleteBuild();
    size_t most = 0;
    size_t previous = visitors();
    int spawns = 0;
    // Covers 20 seconds at 60 frames a second and checks each frame, so that a brief excess over
    // the limit isn't missed.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step();
        const size_t now = visitors();
        ASSERT_LE(now, 10u) << frame;
        // Only rises are counted, since visitors may also leave. The test also keeps the unsigned
        // subtraction from wrapping round.
        if (now > previous) spawns += static_cast<int>(now - previous);
        // Written as a sum because now can be smaller than previous, and the difference of two
        // unsigned numbers would then be huge.
        ASSERT_LE(now, previous + 1) << frame;
        most = std::max(most, now);
        previous = now;
    }
    EXPECT_EQ(most, 10u);
    // One a second over 20 seconds, plus one for a visitor at the very start, gives 21.
    EXPECT_LE(spawns, 21);  // at most one a second
    for (HumanEntity* h : entities->GetEntities<HumanEntity>()) {
        const glm::vec3 p = h->CachedTransform()->position();
        // The absolute value covers both areas with one check: x from 25 to 35, or from -35 to
        // -25.
        EXPECT_NEAR(std::abs(p.x), 30.0f, 5.0f);  // started in one of the two areas
    }
}

}  // namespace worldtest
