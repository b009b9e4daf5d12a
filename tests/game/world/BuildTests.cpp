// Building plots: the three looks, the waiting circle, the upward dissolve
// and the bar, the events of a plot and the one before it; the stand-alone
// finished model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/data/compound/BuildInfo.h"
#include "game/data/compound/WorldInfo.h"
#include "game/world/BuildEntityChildView.h"
#include "game/world/MaterialEntity.h"
#include "game/world/WorldTestSupport.h"
#include "host/nav/NavComponents.h"
#include "host/render/MeshRenderer.h"
#include "host/ui/Image.h"

namespace worldtest {

// Checks the building plots inside a shown world, and the separate finished model, against the
// build data. A test shows world 1, steps it so that the plots are set up, finds a plot by its
// BuildID and then changes the data or calls the plot. Changed build counts are given a step
// before the plot is read, while ShowProgress and GetBuildPos are checked straight after the call.
class BuildTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The stand-alone model is shown through this group. The plots are views inside the
        // WorldEntity and are fetched from there instead.
        entities->AddEntityGroup<BuildEntity>(10, std::numeric_limits<int32_t>::max(),
                                              std::numeric_limits<float>::max());
    }
    // Views without Data are passed over, so the search never reads BuildID through a null
    // pointer.
    BuildEntityChildView* Plot(WorldEntity* w, int32_t id) {
        return w->GetEntityChild<BuildEntityChildView>(
            [id](BuildEntityChildView* v) { return v->Data && v->Data->BuildID == id; });
    }
    // Reads the height at which a renderer is cut, in the model's own units: 1.5 is half of a
    // model 3 high. The cast is there because the renderer comes in as const.
    static float Cut(const host::MeshRenderer* r) {
        return const_cast<host::MeshRenderer*>(r)->material().GetFloat(
            BuildEntityChildView::DissolveProperty);
    }
};

TEST_F(BuildTest, EachPlotShowsTheLookOfItsStateAndACompletePlotHasNoWaitingCharacters) {
    // Finished before the world is shown, so the plot has to take its look from the stored state
    // and not from an event.
    Info().GetBuildInfo(0)->CompleteBuild();
    Step();
    WorldEntity* world = ShowWorld(1);
    Step();
    struct Case {
        int32_t id;
        bool building, builded, obstacle;
    };
    // Building 0 is finished, 1 is under construction, 2 is not started.
    for (const Case& k :
         {Case{0, false, true, true}, Case{1, true, false, true}, Case{2, false, false, false}}) {
        SCOPED_TRACE(k.id);
        BuildEntityChildView* plot = Plot(world, k.id);
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->BindView->Building->activeSelf(), k.building);
        EXPECT_EQ(plot->BindView->Builded->activeSelf(), k.builded);
        // The obstacle is on for a site and for a finished building, but off for a plot not yet
        // started.
        EXPECT_EQ(plot->BindView->Obstacle->enabled(), k.obstacle);
        ASSERT_NE(plot->BindView->BuildUI, nullptr);
        EXPECT_EQ(plot->BindView->BuildUI->activeSelf(), k.building) << "the bar stands over the site only";
    }
    BuildEntityChildView* done = Plot(world, 0);
    CharacterEntity* c = world->CreateCharacterInfo(1, CharacterState::Idle, CharacterState::GoInit);
    // A character may still ask a finished plot for a place. Whatever that call does,
    // ShowBuildInfo must leave nobody in the waiting list.
    done->GetBuildPos(c);
    done->ShowBuildInfo();
    EXPECT_TRUE(done->BuildCharacterList.empty());
}

TEST_F(BuildTest, TheWaitingSlotsFillZeroThenMinusAndPlusStepsRoundTheCircle) {
    WorldEntity* world = ShowWorld(1);
    Step();
    BuildEntityChildView* plot = Plot(world, 0);
    // Twenty segments make a step of 360 / 20 = 18 degrees, which gives the angles below: 0, one
    // step to minus and to plus, then two steps each way.
    plot->BindView->Segments = 20;
    plot->BuildCharacterList.clear();  // the new game's character holds slot 0
    const glm::vec3 centre = plot->GetLookPos();
    const float degrees[] = {0, -18, 18, -36, 36};
    std::vector<CharacterEntity*> waiting;
    for (float d : degrees) {
        SCOPED_TRACE(d);
        CharacterEntity* c = world->CreateCharacterInfo(1, CharacterState::Idle, CharacterState::GoInit);
        waiting.push_back(c);
        const glm::vec3 slot = plot->GetBuildPos(c) - centre;
        EXPECT_NEAR(glm::length(slot), plot->BindView->Radius, 1e-4f);
        // The angle is measured in the ground plane from the x axis. atan2 returns values from
        // -180 to 180, so the second slot reads -18 and not 342.
        EXPECT_NEAR(glm::degrees(std::atan2(slot.z, slot.x)), d, 1e-3f);
    }
    // Asking again keeps a character's slot; a freed slot goes to the next one who asks.
    EXPECT_EQ(plot->GetBuildPos(waiting[2]), plot->GetBuildPos(waiting[2]));
    const glm::vec3 freed = plot->GetBuildPos(waiting[4]);
    // The first four slots stay taken, so the one freed at 36 degrees is the first gap the
    // newcomer can get.
    plot->RemoveCharacter(waiting[4]);
    CharacterEntity* late = world->CreateCharacterInfo(1, CharacterState::Idle, CharacterState::GoInit);
    EXPECT_LT(glm::distance(plot->GetBuildPos(late), freed), 1e-4f);
}

TEST_F(BuildTest, TheWholeModelRisesAsOneFromItsBottomToItsTopAndNeverPastIt) {
    WorldEntity* world = ShowWorld(1);
    Step();
    BuildEntityChildView* plot = Plot(world, 0);
    // Both model parts cut, the scaffold not; the model spans y 0..3 in its own space.
    ASSERT_EQ(plot->DissolveParts().size(), 2u);
    EXPECT_EQ(plot->RenderingTarget, plot->DissolveParts()[0].renderer);
    host::MeshRenderer* scaffold =
        plot->BindView->Building->Find("Scaffold")->GetComponent<host::MeshRenderer>();
    EXPECT_FALSE(scaffold->material().HasFloat(BuildEntityChildView::DissolveProperty));
    // Pairs of progress and expected cut height. Progress is held within 0 to 1 and scaled by the
    // model's height: 0.5 * 3 = 1.5, while 2.5 stops at 3 and -1 at 0.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 3.0f}, {2.5f, 3.0f}, {-1.0f, 0.0f}};
    for (auto [p, height] : cases) {
        SCOPED_TRACE(p);
        plot->ShowProgress(p);
        // Each part carries the range of the whole model, not of its own mesh, so one cut height
        // runs through both parts together.
        for (const auto& part : plot->DissolveParts()) {
            EXPECT_FLOAT_EQ(part.minY, 0.0f);
            EXPECT_FLOAT_EQ(part.maxY, 3.0f);
            EXPECT_NEAR(Cut(part.renderer), height, 1e-5f);
        }
        // The bar is handed p as it is (the image keeps its fill within 0..1 itself).
        EXPECT_FLOAT_EQ(plot->BindView->Progress->fillAmount(), std::clamp(p, 0.0f, 1.0f));
    }
    // Delivered material moves it: a quarter of the building is a quarter of the height.
    Compound::BuildInfo* info = Info().GetBuildInfo(0);
    info->AddBuildCount(info->BuildMaxCount / 4);
    Step();
    // Worked out again from the counts because the quarter above is an integer division: a maximum
    // of 10 would add 2, which is 0.2 and not 0.25.
    const float p = static_cast<float>(info->CurrentBuildCount()) / static_cast<float>(info->BuildMaxCount);
    EXPECT_NEAR(Cut(plot->RenderingTarget), 3.0f * p, 1e-4f);
}

TEST_F(BuildTest, FinishingABuildingShowsItAndTurnsTheNextPlotIntoASite) {
    WorldEntity* world = ShowWorld(1);
    Step();
    Compound::BuildInfo* info = Info().GetBuildInfo(0);
    info->AddBuildCount(info->BuildMaxCount);
    Step(2);
    EXPECT_TRUE(Plot(world, 0)->BindView->Builded->activeSelf());
    EXPECT_FALSE(Plot(world, 0)->BindView->Building->activeSelf());
    EXPECT_TRUE(Plot(world, 1)->BindView->Building->activeSelf());
    EXPECT_TRUE(Plot(world, 1)->BindView->Obstacle->enabled());
    // Finishing one building moves the work on by a single plot, so plot 2 must still be waiting.
    EXPECT_FALSE(Plot(world, 2)->BindView->Building->activeSelf());
    EXPECT_EQ(world->GetCurrentBuildEntityChildView(), Plot(world, 1));
}

TEST_F(BuildTest, TheStandAloneModelShowsOnlyTheFinishedLookAtRest) {
    assets.Write("Prefabs/Build.json",
                 Obj("Build", json::array(), {Obj("Building"), Obj("Builded")}).dump(1));
    // The model is requested by the row's Name, so the row has to be in the table before
    // ShowEntityFormConfig runs, and its Prefab must match the path just written.
    auto* table = tables->GetDataTable<GameFrame::EntitiesConfigInfo>();
    GameFrame::EntitiesConfigInfo row;
    row.ID = 999;
    row.Name = "Build_1_0";
    row.Prefab = "Prefabs/Build.json";
    table->AddDataRow(row);
    host::GameObject* stand = engine->scene().CreateGameObject("Stand");
    // Away from the origin, so a local position of zero shows that the model sits on its stand and
    // not merely at the world's centre.
    stand->transform().SetPosition(glm::vec3(5, 0, 0));
    BuildEntity* model = entities->ShowEntityFormConfig<BuildEntity>("Build_1_0", BuildData::Create(), stand);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->CachedTransform()->localPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(model->Building->activeSelf());
    EXPECT_TRUE(model->Builded->activeSelf());
    entities->HideEntity(model);
    // Read after hiding, so the test relies on the entity object outliving HideEntity; its Data
    // must be let go by then.
    EXPECT_EQ(model->Data, nullptr);
}

}  // namespace worldtest
