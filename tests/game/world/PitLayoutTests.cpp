// The pit layout: which bricks and blocks stand for the saved layer, how the
// blocks are reshaped in place as layers are cleared, and the bricks' looks.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/compound/BrickInfo.h"
#include "game/ui/RandomPointComponent.h"
#include "game/world/BrickEntity.h"
#include "game/world/WorldTestSupport.h"

namespace worldtest {

using Type = BrickData::BrickType;

namespace {
// One expected BigZIndex block: layer is the first layer it covers and layers how many it covers
// from there down, so {5, 4} stands for layers 5 to 8 and the next block starts at 9.
struct Block {
    int32_t layer;
    float layers;  // height in layers (the y scale)
};

// Compares each component within 1e-4, because the expected positions are products of floats such
// as 1.9f * 8 * 0.5f and need not match the game's own arithmetic to the last bit.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
}  // namespace

class PitLayoutTest : public WorldFixture {
protected:
    // Hits every brick of the current layer to zero and lets the events run their course.
    void ClearLayer() {
        // The damage is far above a brick's hit points (the first brick of layer 0 has 12), so one
        // hit for each brick is enough.
        for (int32_t i = 0; i < Info().BrickCount(); ++i) Info().GetBrickInfo(i)->BeAttack(1e12);
        Step(3);
    }
    // Blocks are sorted by HoleZIndex before they are compared pair by pair, so the expected list
    // must be in ascending layer order too.
    void ExpectBlocks(const std::vector<Block>& expected) {
        auto blocks = Bricks(Type::BigZIndex);
        std::sort(blocks.begin(), blocks.end(),
                  [](BrickEntity* a, BrickEntity* b) { return a->HoleZIndex < b->HoleZIndex; });
        // The sizes must match before the loop, which uses one index for both lists. A failure
        // here leaves only this helper; the calling test goes on.
        ASSERT_EQ(blocks.size(), expected.size());
        for (size_t i = 0; i < blocks.size(); ++i) {
            SCOPED_TRACE(expected[i].layer);
            EXPECT_EQ(blocks[i]->HoleZIndex, expected[i].layer);
            // The block is centred on the pit: 8 cells of 1.9 give a side of 15.2, so x and z are
            // 7.6. Each layer lies 0.4 lower, which puts the block of layer 5 at y = -2.
            ExpectVec(blocks[i]->CachedTransform()->localPosition(),
                      {1.9f * 8 * 0.5f, -0.4f * static_cast<float>(expected[i].layer), 1.9f * 8 * 0.5f});
            ExpectVec(blocks[i]->CachedTransform()->localScale(), {8, expected[i].layers, 8});
            EXPECT_TRUE(blocks[i]->BindView->Shadow->activeSelf());
        }
    }
    // There must be exactly one filler. It is 20 wide against the 8 of a block, and for layer 21
    // it sits at x and z = -3.8 and y = -8.4. Its asset is the same whichever layer is current.
    void ExpectFiller(int32_t layer, float layers) {
        auto filler = Bricks(Type::FinalBrick);
        ASSERT_EQ(filler.size(), 1u);
        EXPECT_EQ(filler[0]->HoleZIndex, layer);
        ExpectVec(filler[0]->CachedTransform()->localPosition(),
                  {-1.9f * 2, -0.4f * static_cast<float>(layer), -1.9f * 2});
        ExpectVec(filler[0]->CachedTransform()->localScale(), {20, layers, 20});
        EXPECT_EQ(filler[0]->Entity()->EntityAssetName(), "Brick_1_5");
    }
    // Needs an untouched layer, since all 64 bricks must be there. The id gives the cell: id / 8
    // counts along x and id % 8 along z, with 0.95 added to reach the middle of the cell. Brick 10
    // is therefore at x = 2.85 and z = 4.75.
    void ExpectBricksOfLayer(WorldEntity* world, int32_t layer, const std::string& asset) {
        auto bricks = Bricks(Type::CanDestroy);
        ASSERT_EQ(bricks.size(), 64u);
        for (BrickEntity* b : bricks) {
            const int32_t id = b->Data->BrickInfo->BrickID;
            SCOPED_TRACE(id);
            ExpectVec(b->CachedTransform()->localPosition(),
                      {1.9f * static_cast<float>(id / 8) + 0.95f, -0.4f * static_cast<float>(layer),
                       1.9f * static_cast<float>(id % 8) + 0.95f});
            ExpectVec(b->CachedTransform()->localScale(), {1, 1, 1});
            EXPECT_EQ(b->Entity()->EntityAssetName(), asset);
            EXPECT_EQ(b->gameObject()->parent(), world->BindView->HoleSpawn->gameObject());
            // Single bricks have their shadow off, while ExpectBlocks wants it on for the blocks.
            EXPECT_FALSE(b->BindView->Shadow->activeSelf());
        }
    }
};

// One saved layer and the layout it must give. The blocks are listed from the top down, as
// ExpectBlocks requires.
struct LayerCase {
    int32_t layer;
    std::string brickAsset;
    std::vector<Block> blocks;
    int32_t fillerLayer;
    float fillerLayers;
};

class PitLayoutAtLayer : public PitLayoutTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PitLayoutAtLayer, ASavedLayerShowsItsBricksTheBlocksBelowAndTheFiller) {
    const LayerCase& c = GetParam();
    // The layer is set before the world is shown, so the layout is built directly for it and not
    // reached by clearing the layers above.
    Info().HoleZIndex->SetValue(c.layer);
    WorldEntity* world = ShowWorld(1);
    ASSERT_NE(world, nullptr);
    ExpectBricksOfLayer(world, c.layer, c.brickAsset);
    ExpectBlocks(c.blocks);
    ExpectFiller(c.fillerLayer, c.fillerLayers);
}

// A block loses height from the top: {1, 4} becomes {2, 3}, and both end with layer 4. The filler
// keeps its top at 21 and grows by one for each layer cleared, from 69 at layer 0 to 73 at layer
// 4, so it ends 90 layers below the current one.
INSTANTIATE_TEST_SUITE_P(Layers, PitLayoutAtLayer,
                         ::testing::Values(
                             // A new game: one block per deeper group, the filler 90 - 21 layers high.
                             LayerCase{0, "Brick_1_0", {{1, 4}, {5, 4}, {9, 4}, {13, 4}, {17, 4}}, 21, 69},
                             LayerCase{1, "Brick_1_1", {{2, 3}, {5, 4}, {9, 4}, {13, 4}, {17, 4}}, 21, 70},
                             // The last layer of group 1: its block is gone.
                             LayerCase{4, "Brick_1_1", {{5, 4}, {9, 4}, {13, 4}, {17, 4}}, 21, 73},
                             // Below all groups: the last group's bricks and a full-height filler under them.
                             LayerCase{25, "Brick_1_5", {}, 26, 90}),
                         [](const ::testing::TestParamInfo<LayerCase>& info) {
                             // The layer number makes the test name, so two cases must not share a
                             // layer: gtest needs the names to be unique.
                             return "Layer" + std::to_string(info.param.layer);
                         });

TEST_F(PitLayoutTest, ClearingLayersReshapesTheBlocksInPlaceAndAddsOnlyTheNewBricks) {
    WorldEntity* world = ShowWorld(1);
    ASSERT_NE(world, nullptr);
    BrickEntity* group1 = nullptr;
    for (BrickEntity* b : Bricks(Type::BigZIndex))
        if (b->HoleZIndex == 1) group1 = b;
    ASSERT_NE(group1, nullptr);
    BrickEntity* filler = Bricks(Type::FinalBrick).at(0);
    // The id is kept beside the pointer, so that the test can tell whether the object still stands
    // for the same entity after the layout has changed.
    const int32_t group1Id = group1->Entity()->Id();

    ClearLayer();
    EXPECT_EQ(Info().HoleZIndex->Value(), 1);
    ExpectBricksOfLayer(world, 1, "Brick_1_1");
    ExpectBlocks({{2, 3}, {5, 4}, {9, 4}, {13, 4}, {17, 4}});
    // The same block and the same filler, reshaped.
    EXPECT_TRUE(group1->Available());
    EXPECT_EQ(group1->Entity()->Id(), group1Id);
    EXPECT_EQ(group1->HoleZIndex, 2);
    EXPECT_EQ(Bricks(Type::FinalBrick).at(0), filler);
    ExpectFiller(21, 70);

    // Each call clears whatever layer is current, so the calls must follow one another. After
    // these two the group 1 block has only layer 4 left, hence {4, 1}.
    ClearLayer();  // layer 2
    ClearLayer();  // layer 3
    ExpectBlocks({{4, 1}, {5, 4}, {9, 4}, {13, 4}, {17, 4}});
    ClearLayer();  // layer 4, the last of group 1: its block goes
    EXPECT_EQ(Info().HoleZIndex->Value(), 4);
    EXPECT_FALSE(group1->Available());
    ExpectBricksOfLayer(world, 4, "Brick_1_1");
    ExpectBlocks({{5, 4}, {9, 4}, {13, 4}, {17, 4}});
    ExpectFiller(21, 73);
}

// PotHoleInfo is called a second time on a world already laid out. It must neither bring back the
// brick that was dug out (64 - 1 = 63) nor add blocks or a second filler.
TEST_F(PitLayoutTest, RunningTheLayoutAgainDoesNotDoubleTheBricks) {
    WorldEntity* world = ShowWorld(1);
    Info().GetBrickInfo(5)->BeAttack(1e12);  // one brick of the layer is dug out
    Step(2);
    EXPECT_EQ(Bricks(Type::CanDestroy).size(), 63u);
    world->PotHoleInfo();
    EXPECT_EQ(Bricks(Type::CanDestroy).size(), 63u);
    EXPECT_EQ(Bricks(Type::BigZIndex).size(), 5u);
    EXPECT_EQ(Bricks(Type::FinalBrick).size(), 1u);
    EXPECT_EQ(Info().HoleZIndex->Value(), 0);
}

TEST_F(PitLayoutTest, ABrickShowsItsWearStageByStageAndHidesAtZero) {
    ShowWorld(1);
    Compound::BrickInfo* info = Info().GetBrickInfo(0);  // 12 hit points, three crack stages
    // The entity is found by the data object it shows. Data is tested first because the search may
    // also meet brick entities that have none.
    BrickEntity* brick = entities->GetEntity<BrickEntity>(
        [info](BrickEntity* b) { return b->Data && b->Data->BrickInfo == info; });
    ASSERT_NE(brick, nullptr);
    EXPECT_TRUE(brick->BindView->original->gameObject()->activeSelf());
    // A stage of -1 means that no crack is shown; the first stage is 0.
    EXPECT_EQ(brick->ShownCrackStage(), -1);
    EXPECT_FALSE(brick->BindView->ore->gameObject()->activeSelf());  // layers 0..2 hold no gold
    // The hits add up. From 12 hit points they leave 11, 8 and 4, and the formula gives 0.25, 1
    // and 2, so the stages are 0, 1 and 2.
    const struct {
        double hit;
        int32_t stage;  // floor((1 - hp / 12) * 3)
    } hits[] = {{1, 0}, {3, 1}, {4, 2}};
    for (const auto& h : hits) {
        info->BeAttack(h.hit);
        SCOPED_TRACE(info->CurrentHp());
        EXPECT_FALSE(brick->BindView->original->gameObject()->activeSelf());
        EXPECT_EQ(brick->ShownCrackStage(), h.stage);
    }
    // Only 4 hit points are left, so this hit overshoots zero by far and the brick must still go.
    info->BeAttack(100);
    EXPECT_FALSE(brick->Available());
}

TEST_F(PitLayoutTest, AGoldBrickShowsItsOreAndGlintsWhenHit) {
    Info().HoleZIndex->SetValue(5);
    Compound::BrickInfo* info = Info().GetBrickInfo(9);
    // The ore type is set before the world is shown, so the brick is created with it.
    info->GoldBrickType->SetValue(4);
    ShowWorld(1);
    BrickEntity* brick = entities->GetEntity<BrickEntity>(
        [info](BrickEntity* b) { return b->Data && b->Data->BrickInfo == info; });
    ASSERT_NE(brick, nullptr);
    host::GameObject* ore = brick->BindView->ore->gameObject();
    EXPECT_TRUE(ore->activeSelf());
    // The type picks the ore by child index: with type 4, only child 4 may be active.
    for (size_t i = 0; i < ore->childCount(); ++i) EXPECT_EQ(ore->children()[i]->activeSelf(), i == 4) << i;
    EXPECT_TRUE(entities->GetEntities<EffectEntity>().empty());
    info->BeAttack(1);
    EXPECT_EQ(entities->GetEntities<EffectEntity>().size(), 1u);
    // A normal brick of the same layer shows no ore.
    Compound::BrickInfo* plain = Info().GetBrickInfo(10);
    plain->GoldBrickType->SetValue(Compound::BrickInfo::NormalBrickType);
    BrickEntity* other = entities->GetEntity<BrickEntity>(
        [plain](BrickEntity* b) { return b->Data && b->Data->BrickInfo == plain; });
    ASSERT_NE(other, nullptr);
    // The brick was already on show when its type changed, so ResetData is run by hand with the
    // same place, scale and layer to lay it out again as a normal brick.
    other->ResetData(other->Data->SpawnPos, glm::vec3(1), 5, Type::CanDestroy, plain);
    EXPECT_FALSE(other->BindView->ore->gameObject()->activeSelf());
}

}  // namespace worldtest
