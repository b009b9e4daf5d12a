// Characters: the start at the building, the way into the pit and back,
// brick choice, strikes, the throw onto the building and its landing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/data/compound/WorldInfo.h"
#include "game/ui/RandomPointComponent.h"
#include "game/world/BuildEntityChildView.h"
#include "game/world/CharacterBind.h"
#include "game/world/MaterialData.h"
#include "game/world/MaterialEntity.h"
#include "game/world/WorldTestSupport.h"
#include "host/core/Transform.h"

namespace worldtest {

using State = CharacterState;

class CharacterTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world = ShowWorld(1);
        Step();
        build = world->GetCurrentBuildEntityChildView();
        ASSERT_NE(build, nullptr);
    }
    // A character of level 1 put straight into a state on the way (touching when deep in the pit).
    CharacterEntity* At(State state, bool touch, std::vector<MaterialData*> pieces = {}) {
        CharacterEntity* c = world->CreateCharacterInfo(1, State::Idle, State::GoInit, std::move(pieces));
        world->m_IsTouch = touch;
        c->State = state;
        c->pathIndex = std::max(0, CharacterPaths::IndexOf(state));
        if (state == State::GoBrick || state == State::Digging) c->pathIndex = 5;
        c->lastIsTouch = touch;
        return c;
    }
    MaterialData* Piece(double gold) {
        return MaterialData::Create(nullptr, nullptr, glm::vec3(0), glm::vec3(0), glm::vec3(0), gold);
    }
    BrickEntity* FirstBrick() {
        for (BrickEntity* b : Bricks(BrickData::BrickType::CanDestroy))
            if (b->Data->BrickInfo && b->Data->BrickInfo->CurrentHp() > 0) return b;
        return nullptr;
    }
    void Target(CharacterEntity* c, BrickEntity* b) {
        c->brickEntity = b;
        c->brickInfo = b->Data->BrickInfo;
        b->worksList.push_back(c);
    }
    double Gold() { return Info().GoldData->Count(); }

    WorldEntity* world = nullptr;
    BuildEntityChildView* build = nullptr;
};

TEST_F(CharacterTest, StartsAtItsWaitingSlotAndLeavesByItsMoveTimeTowardTheTouch) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touching" : "not touching");
        world->m_IsTouch = false;
        CharacterEntity* c = world->CreateCharacterInfo(1, State::Idle, State::GoBuild2);
        const float moveTime = c->Data->MoveTime;
        EXPECT_GT(moveTime, static_cast<float>(host::Time::GameTime()));
        EXPECT_LT(glm::distance(c->CachedTransform()->position(), build->GetBuildPos(c)), 1e-4f);
        world->m_IsTouch = touch;
        for (int frame = 0; frame < 60 && c->State == State::Idle; ++frame) Step();
        EXPECT_GE(static_cast<float>(host::Time::GameTime()), moveTime);
        // From the building (index 0) one leg toward the pit, or it stays at the building.
        EXPECT_EQ(c->pathIndex, touch ? 1 : 0);
        EXPECT_EQ(c->State, touch ? State::GoBuild1 : State::GoBuild2);
        Step();
        if (!touch) {
            EXPECT_EQ(c->State, State::WaitBuild);  // it stands at its slot already
        }
        entities->HideEntity(c);
    }
}

TEST_F(CharacterTest, ReleasingWhileDiggingGoesBackUpTheShaftAtOnceDropsTheBrickAndPaysUnpaidGold) {
    CharacterEntity* c = At(State::Digging, true);
    BrickEntity* brick = FirstBrick();
    ASSERT_NE(brick, nullptr);
    Target(c, brick);
    c->buildGetGold = 7;
    const double before = Gold();
    world->m_IsTouch = false;
    Step();
    EXPECT_EQ(c->State, State::TakeFloor);
    EXPECT_EQ(c->pathIndex, 4);
    EXPECT_EQ(c->brickEntity, nullptr);
    EXPECT_TRUE(brick->worksList.empty());
    EXPECT_DOUBLE_EQ(Gold() - before, 7);
    EXPECT_EQ(c->buildGetGold, 0);
}

TEST_F(CharacterTest, AShallowPitPassesTheShaftAtOnceADeepOneIsRiddenInTheBox) {
    struct Case {
        State state;
        bool touch;
        int32_t depth;
        State after;
        bool box;
        bool nearEnd = false;  // starts a short way from the shaft's end (a ride that ends inside the frame)
    };
    const Case cases[] = {
        {State::TakeFloor, true, 0, State::GoBrick, false},  // riding down, then off to a brick
        {State::TakeFloor, true, 2, State::GoBrick, false},
        {State::TakeFloor, true, 3, State::TakeFloor, true},
        {State::TakeFloor, true, 3, State::GoBrick, true, true},  // leaves in the frame it lands
        {State::GoFloor, false, 2, State::GoInit, false},         // climbing out
        {State::GoFloor, false, 3, State::GoFloor, true},
        {State::GoFloor, false, 3, State::GoInit, true, true},
    };
    const glm::vec3 hole = world->BindView->Hole->position();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << GameFrame::EnumName(k.state) << " depth " << k.depth
                                        << (k.nearEnd ? " near the end" : ""));
        Info().HoleZIndex->SetValue(k.depth);
        CharacterEntity* c = At(k.state, k.touch);
        const glm::vec3 end = k.state == State::TakeFloor
                                  ? glm::vec3(hole.x, -0.4f * static_cast<float>(k.depth), hole.z)
                                  : hole;
        // Well away from the shaft's ends, or a hair short of the end.
        c->CachedTransform()->SetPosition(k.nearEnd ? end + glm::vec3(0, 0.02f, 0) : glm::vec3(5, 5, 5));
        Step();
        EXPECT_EQ(c->State, k.after);
        EXPECT_EQ(c->BindView->Box->activeSelf(), k.box);
        entities->HideEntity(c);
    }
}

TEST_F(CharacterTest, AStrikeOnAGoldBrickPaysGoldAndFreesNoMaterialOthersFreePieces) {
    for (bool goldBrick : {true, false}) {
        SCOPED_TRACE(goldBrick ? "gold brick" : "plain brick");
        CharacterEntity* c = At(State::Digging, true);
        BrickEntity* brick = FirstBrick();
        ASSERT_NE(brick, nullptr);
        Compound::BrickInfo* info = brick->Data->BrickInfo;
        info->GoldBrickType->SetValue(goldBrick ? 0 : Compound::BrickInfo::NormalBrickType);
        Target(c, brick);
        const double attack = Info().GetAttackValueByItemID(1);
        const double before = Gold();
        const int32_t load = Info().CurrentLoadMateriaCount.Value();
        int32_t strikes = 0;
        while (c->State == State::Digging && strikes < 100) {
            c->OnModelAnimationEvent(nullptr, "work");
            ++strikes;
        }
        EXPECT_EQ(c->State, State::FindBrick);  // the brick is used up
        EXPECT_EQ(c->brickEntity, nullptr);
        EXPECT_FLOAT_EQ(info->CurrentHp(), 0);
        if (goldBrick) {
            EXPECT_DOUBLE_EQ(Gold() - before, attack * strikes);
            EXPECT_TRUE(c->Materials().empty());
            EXPECT_EQ(Info().CurrentLoadMateriaCount.Value(), load);
        } else {
            EXPECT_DOUBLE_EQ(Gold(), before);
            EXPECT_FALSE(c->Materials().empty());
            EXPECT_EQ(Info().CurrentLoadMateriaCount.Value() - load,
                      static_cast<int32_t>(c->Materials().size()));
            const MaterialEntity* piece = c->Materials().back();
            ASSERT_NE(piece->Data, nullptr);
            EXPECT_EQ(piece->Data->Gold, info->EveryGetMaterialHp);
            EXPECT_EQ(piece->CachedTransform()->parent(), c->BindView->MaterialParent);
            // It flies from the brick into its carry slot.
            EXPECT_LT(
                glm::distance(piece->CachedTransform()->position(), brick->CachedTransform()->position()),
                1e-3f);
            Step(40);
            EXPECT_LT(glm::distance(piece->CachedTransform()->localPosition(), piece->Data->EndLocalPosition),
                      1e-4f);
        }
        entities->HideEntity(c);
    }
    // A strike without a target only warns.
    CharacterEntity* idle = At(State::Digging, true);
    idle->OnModelAnimationEvent(nullptr, "work");
    EXPECT_TRUE(log->Contains("brickEntity is null"));
    EXPECT_EQ(idle->State, State::Digging);
    entities->HideEntity(idle);
    // A beat of a dig that has ended (the brick broke under another's pick in
    // this frame, and the character already set off for the next or found
    // none) strikes nothing, and quietly.
    log->Clear();
    for (bool withTarget : {true, false}) {
        SCOPED_TRACE(withTarget ? "on its way to the next brick" : "no brick left");
        CharacterEntity* late = At(withTarget ? State::GoBrick : State::FindBrick, true);
        BrickEntity* next = FirstBrick();
        ASSERT_NE(next, nullptr);
        if (withTarget) Target(late, next);
        const float hp = next->Data->BrickInfo->CurrentHp();
        late->OnModelAnimationEvent(nullptr, "work");
        EXPECT_FLOAT_EQ(next->Data->BrickInfo->CurrentHp(), hp);
        EXPECT_TRUE(late->Materials().empty());
        entities->HideEntity(late);
    }
    EXPECT_FALSE(log->Contains("brickEntity is null"));
}

TEST_F(CharacterTest, TheThrowIntervalShrinksOnlyAbove200Pieces) {
    const std::pair<int32_t, float> cases[] = {{1, 0.02f}, {200, 0.02f}, {201, 4.0f / 201}, {400, 0.01f}};
    for (auto [pieces, interval] : cases) {
        SCOPED_TRACE(pieces);
        EXPECT_FLOAT_EQ(CharacterEntity::ThrowInterval(pieces), interval);
    }
    std::vector<MaterialData*> load;
    for (int i = 0; i < 400; ++i) load.push_back(Piece(1));
    CharacterEntity* c = At(State::GoBuild2, false, std::move(load));
    c->ArriveGoBuild2();
    EXPECT_EQ(c->State, State::Building);
    EXPECT_FLOAT_EQ(c->everyAddMaterialTime, 0.01f);
    CharacterEntity* empty = At(State::GoBuild2, false);
    empty->ArriveGoBuild2();
    EXPECT_EQ(empty->State, State::WaitBuild);
}

TEST_F(CharacterTest, CharactersNeverShareABrickWhileAFreeOneIsLeft) {
    std::vector<CharacterEntity*> diggers;
    for (int i = 0; i < 6; ++i) diggers.push_back(At(State::FindBrick, true));
    Step();
    std::set<BrickEntity*> chosen;
    for (CharacterEntity* c : diggers) {
        EXPECT_EQ(c->State, State::GoBrick);
        ASSERT_NE(c->brickEntity, nullptr);
        EXPECT_EQ(c->brickEntity->worksList.size(), 1u);
        chosen.insert(c->brickEntity);
    }
    EXPECT_EQ(chosen.size(), diggers.size());
    // With one brick left with hit points, all of them go for it.
    for (BrickEntity* b : Bricks(BrickData::BrickType::CanDestroy))
        if (b != *chosen.begin()) b->Data->BrickInfo->LeftHp->SetValue(0);
    for (CharacterEntity* c : diggers) {
        c->brickEntity->worksList.clear();
        c->brickEntity = nullptr;
        c->State = State::FindBrick;
    }
    Step();
    for (CharacterEntity* c : diggers) EXPECT_EQ(c->brickEntity, *chosen.begin());
    // One of them breaks it: the others give it up as it goes, never digging a brick that is gone.
    diggers[0]->State = State::Digging;
    for (int i = 0; i < 100 && diggers[0]->State == State::Digging; ++i)
        diggers[0]->OnModelAnimationEvent(nullptr, "work");
    Step(3);
    for (CharacterEntity* c : diggers) {
        if (!c->brickEntity) continue;
        EXPECT_TRUE(c->brickEntity->Available());
        ASSERT_NE(c->brickEntity->Data, nullptr);
        EXPECT_EQ(c->brickInfo, c->brickEntity->Data->BrickInfo);
        EXPECT_GT(c->brickInfo->CurrentHp(), 0);
    }
}

TEST_F(CharacterTest, AThrownPieceFliesOntoTheBuildingAndOnLandingAlwaysLeavesTheInFlightCount) {
    Compound::BuildInfo* info = build->Data;
    ASSERT_NE(info, nullptr);
    for (int32_t load : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "load " << load);
        CharacterEntity* c = At(State::GoBuild2, false, {Piece(5)});
        ASSERT_EQ(c->Materials().size(), 1u);
        MaterialEntity* piece = c->Materials().back();
        Info().CurrentLoadMateriaCount.SetValue(load);
        const int32_t built = info->CurrentBuildCount();
        const double before = Gold();
        c->ArriveGoBuild2();
        Step();
        // Thrown: in flight toward the building, nothing settled yet.
        EXPECT_TRUE(c->Materials().empty());
        EXPECT_TRUE(piece->Available());
        EXPECT_EQ(info->FutureMaterialCount, 1);
        EXPECT_DOUBLE_EQ(Gold(), before);
        Step(30);  // half a second: it has landed
        EXPECT_FALSE(piece->Available());
        EXPECT_EQ(info->FutureMaterialCount, 0);
        EXPECT_EQ(info->CurrentBuildCount() - built, load);  // counted only against a carried unit
        EXPECT_EQ(Info().CurrentLoadMateriaCount.Value(), 0);
        EXPECT_DOUBLE_EQ(Gold() - before, 5);
        EXPECT_TRUE(world->IsBuilding);
        entities->HideEntity(c);
    }
    // So the building still asks for material: a character waiting with a piece goes on building.
    CharacterEntity* next = At(State::WaitBuild, false, {Piece(1)});
    Step();
    EXPECT_EQ(next->State, State::Building);
}

TEST_F(CharacterTest, MergingHandsThePiecesOverIntoTheNewCharactersSlotsWithoutAFlight) {
    CharacterEntity* old = At(State::WaitBuild, false, {Piece(3), Piece(4)});
    std::vector<MaterialData*> handed = old->SetBeCompound();
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0]->Gold, 4);           // top first
    EXPECT_EQ(old->Materials().size(), 2u);  // its own pieces ride along until it hides
    CharacterEntity* merged =
        world->CreateCharacterInfo(2, State::Compounding, State::GoInit, std::move(handed));
    ASSERT_EQ(merged->Materials().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const MaterialEntity* piece = merged->Materials()[i];
        EXPECT_EQ(piece->CachedTransform()->parent(), merged->BindView->MaterialParent);
        // In its slot at once: slot i of the carry points.
        const glm::vec3 slot = merged->BindView->MaterialPoint->Item(static_cast<int32_t>(i))->position();
        EXPECT_LT(glm::distance(piece->CachedTransform()->position(), slot), 1e-4f);
    }
    EXPECT_EQ(merged->Materials()[0]->Data->Gold, 4);
    // The old character's pieces go with it.
    std::vector<MaterialEntity*> riding = old->Materials();
    entities->HideEntity(old);
    for (MaterialEntity* piece : riding) EXPECT_FALSE(piece->Available());
}

TEST_F(CharacterTest, ThrowsKeepTheirRateWhateverTheFrameTime) {
    // 0.02 s a piece: half a second throws the first piece and 25 more,
    // in 30 short frames or in 5 long ones.
    for (double dt : {1.0 / 60.0, 0.1}) {
        SCOPED_TRACE(testing::Message() << "frame " << dt);
        std::vector<MaterialData*> load;
        for (int i = 0; i < 50; ++i) load.push_back(Piece(1));
        CharacterEntity* c = At(State::GoBuild2, false, std::move(load));
        Info().CurrentLoadMateriaCount.SetValue(50);
        c->ArriveGoBuild2();
        Step(static_cast<int>(std::lround(0.5 / dt)), dt);
        const auto thrown = 50 - static_cast<int>(c->Materials().size());
        EXPECT_GE(thrown, 25);
        EXPECT_LE(thrown, 27);
        entities->HideEntity(c);
        Step();
    }
}

}  // namespace worldtest
