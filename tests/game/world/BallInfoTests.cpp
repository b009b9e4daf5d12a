// The ball list's entries: lock, counts, the advertisement badge and the free item.
#include <gtest/gtest.h>

#include <limits>

#include "common/ScratchDir.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/core/BigNumber.h"
#include "framework/core/FrameworkTables.h"
#include "game/data/RideDataTestSupport.h"
#include "game/ui/CustomLabel.h"
#include "game/world/ShowCharacterEntity.h"
#include "game/world/UIBallInfoEntity.h"
#include "host/assets/Paths.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace ridetest {
namespace {

using nlohmann::json;

// Shows ball list entries through the entity component and compares what they display with the
// state of the world data. Set-up writes one character prefab into a scratch folder, makes that
// folder the asset root, points ten table rows at the prefab and opens one group for entries and
// one for previews. A test then starts the ads, sets MaxCompoundID, shows an entry for a level and
// reads its Look. The asset root is reached through static calls and outlives a test, so the old
// one is kept and put back.
class BallInfoTest : public RideDataTest {
protected:
    void SetUp() override {
        RideDataTest::SetUp();
        m_OldAssets = host::Paths::AssetRoot();
        // Box, WalkObjs and MaterialPoint/Slot1 are looked up by these names in the preview test,
        // so renaming one here breaks that lookup.
        json character = {{"name", "Character"},
                          {"components", {{{"type", "CharacterBind"}}}},
                          {"children",
                           {{{"name", "ShowEffect"}, {"components", {{{"type", "ShowEffectComponent"}}}}},
                            {{"name", "MaterialParent"}},
                            {{"name", "DigEffect"}, {"components", {{{"type", "ParticleSystem"}}}}},
                            {{"name", "Box"}},
                            {{"name", "MaterialPoint"},
                             {"components", {{{"type", "RandomPointComponent"}}}},
                             {"children", {{{"name", "Slot0"}}, {{"name", "Slot1"}}}}},
                            {{"name", "WalkObjs"}}}}};
        assets.Write("Prefabs/Character.json", character.dump());
        host::Paths::SetAssetRoot(assets.path());
        Start();
        Step(1);  // the entry object fills its slots
        entities = engine->scene().CreateGameObject("Entity")->AddComponent<GameFrame::EntityComponent>();
        Lauch::SetEntity(entities);
        auto* tables =
            engine->scene().CreateGameObject("DataTable")->AddComponent<GameFrame::DataTableComponent>();
        auto* table = tables->CreateDataTable<GameFrame::EntitiesConfigInfo>();
        // Levels 1 to 10 share one prefab and differ only in ID and name, so level 3 has the row
        // Character_3. A test for a higher level needs a row added here.
        for (int level = 1; level <= 10; ++level) {
            GameFrame::EntitiesConfigInfo row;
            row.ID = level;
            row.Name = "Character_" + std::to_string(level);
            row.Prefab = "Prefabs/Character.json";
            table->AddDataRow(row);
        }
        // The largest values of each type stand for no limit. Only the preview group gets a small
        // middle argument, 3.
        constexpr float kNever = std::numeric_limits<float>::max();
        constexpr int32_t kAll = std::numeric_limits<int32_t>::max();
        entities->AddEntityGroup<UIBallInfoEntity>(kNever, kAll, kNever);
        entities->AddEntityGroup<ShowCharacterEntity>(kNever, 3, kNever);
        entry = MakeEntryTemplate();
    }
    void TearDown() override {
        // The base fixture comes down while the scratch folder is still the asset root, and only
        // then does the old root return. The folder is a member, so it outlives both steps.
        RideDataTest::TearDown();
        host::Paths::SetAssetRoot(m_OldAssets);
    }

    host::GameObject* MakeEntryTemplate() {
        // The child names match the fields of the binding that LookOf reads: Lock,
        // UnlockContainer, ad, lb_Count and lb_Attack. A child that is renamed here has to be
        // renamed there as well.
        host::GameObject* t = engine->scene().CreateGameObject("BallEntryTemplate");
        t->AddComponent<UIBallInfoBind>();
        t->AddComponent<host::ui::Button>();
        t->CreateChild("Lock");
        t->CreateChild("UnlockContainer");
        t->CreateChild("ad");
        for (const char* name : {"lb_Count", "lb_Attack"}) {
            host::GameObject* l = t->CreateChild(name);
            l->AddComponent<host::ui::Text>();
            l->AddComponent<CustomLabel>();
        }
        t->SetActive(false);
        return t;
    }

    // The caller chooses the count, and it is not read from the world here, so a test may show 4
    // without creating four items.
    UIBallInfoEntity* ShowEntry(int32_t itemID, int32_t count) {
        return entities->ShowEntity<UIBallInfoEntity>("ballEntry", entry,
                                                      UIBallInfoData::Create(itemID, count));
    }
    struct Look {
        bool lock, unlocked, ad, interactable;
        std::string count, attack;
    };
    // Copies the state out by value, so a Look stays valid after the entry changes or is hidden.
    // The flags are each object's own active state and take no account of its parents.
    static Look LookOf(UIBallInfoEntity* e) {
        UIBallInfoBind* b = e->BindView;
        return {b->Lock->activeSelf(), b->UnlockContainer->gameObject()->activeSelf(),
                b->ad->activeSelf(),   e->btn->interactable(),
                b->lb_Count->text(),   b->lb_Attack->text()};
    }

    testing_support::ScratchDir assets;
    std::filesystem::path m_OldAssets;
    GameFrame::EntityComponent* entities = nullptr;
    host::GameObject* entry = nullptr;
};

TEST_F(BallInfoTest, ALockedLevelShowsTheLockAndNothingElse) {
    StartAdsAndFill();
    // Level 3 is one above the highest level reached, 2, so its entry must be locked.
    World().MaxCompoundID->SetValue(2);
    Look look = LookOf(ShowEntry(3, 0));
    EXPECT_TRUE(look.lock);
    EXPECT_FALSE(look.unlocked);
    EXPECT_FALSE(look.ad);
    EXPECT_FALSE(look.interactable);
    EXPECT_EQ(look.count, "0");
    EXPECT_EQ(look.attack, "?");
    // A locked entry must not create a preview, so the group of shown characters stays empty.
    EXPECT_TRUE(entities->GetEntities<ShowCharacterEntity>().empty());
}

TEST_F(BallInfoTest, AnUnlockedLevelShowsItsCountAttackPreviewAndTheOfferWhileAnAdIsReady) {
    StartAdsAndFill();
    // The entry shown is level 2 itself: the highest level reached counts as unlocked.
    World().MaxCompoundID->SetValue(2);
    UIBallInfoEntity* e = ShowEntry(2, 4);
    Look look = LookOf(e);
    EXPECT_FALSE(look.lock);
    EXPECT_TRUE(look.unlocked);
    EXPECT_EQ(look.count, "4");
    // The expected text goes through the same BigNumber formatting, so the check holds whatever
    // the attack value is.
    EXPECT_EQ(look.attack, MathSelf::BigNumber(World().GetAttackValueByItemID(2)).ToString());
    EXPECT_TRUE(look.ad);
    EXPECT_TRUE(look.interactable);
    ASSERT_NE(e->m_BallEntity, nullptr);
    host::GameObject* preview = e->m_BallEntity->gameObject();
    EXPECT_EQ(preview->transform().parent(), e->BindView->UnlockContainer);
    // The preview uses the whole character prefab, so the parts not wanted in a list entry have to
    // be switched off after it loads.
    EXPECT_FALSE(preview->Find("Box")->activeSelf());
    EXPECT_FALSE(preview->Find("WalkObjs")->activeSelf());
    EXPECT_FALSE(preview->Find("MaterialPoint/Slot1")->activeSelf());
    // Hiding the entry hides its preview.
    entities->HideEntity(e);
    EXPECT_TRUE(entities->GetEntities<ShowCharacterEntity>().empty());
}

TEST_F(BallInfoTest, ALevelAlreadyGrantedForAnAdShowsNoBadgeEvenWithAnAdReady) {
    StartAdsAndFill();
    World().MaxCompoundID->SetValue(3);
    World().SetItemWatchAD(3);
    // Makes sure an ad really is ready. Otherwise the missing badge could come from having no ad,
    // and the test would pass without checking the grant.
    ASSERT_TRUE(DataLinks::Find<DataAdvertising>()->RewardADReady());
    Look look = LookOf(ShowEntry(3, 1));
    EXPECT_FALSE(look.ad);
    EXPECT_FALSE(look.interactable);
    // A level not granted yet still has its offer.
    EXPECT_TRUE(LookOf(ShowEntry(2, 1)).ad);
}

TEST_F(BallInfoTest, AWatchedAdvertisementGrantsOneItemOfTheLevelOnce) {
    StartAdsAndFill();
    World().MaxCompoundID->SetValue(2);
    // Read from the world, not assumed to be zero, so the later check measures only what the ad
    // added.
    const int32_t before = World().GetItemCount(2);
    UIBallInfoEntity* e = ShowEntry(2, before);
    e->OnClick("btn", e->btn);
    ads->Open();
    ads->Reward();
    ads->Close();
    Step(1);
    EXPECT_EQ(World().GetItemCount(2), before + 1);
    // True here, although the entry shown next has no offer, so a true result must not be read as
    // an offer still being open.
    EXPECT_TRUE(World().CheckItemCanADAdd(2));
    // Shown again, the entry has no offer left.
    entities->HideEntity(e);
    EXPECT_FALSE(LookOf(ShowEntry(2, before + 1)).ad);
}

TEST_F(BallInfoTest, AFullWorldShowsTheCapacityToastAndAsksForNoAdvertisement) {
    StartAdsAndFill();
    World().MaxCompoundID->SetValue(1);
    while (World().GetCurrentItemCount() < World().GetItemMaxCount()) World().GeneraItem(1);
    UIBallInfoEntity* e = ShowEntry(1, World().GetItemCount(1));
    // Taken just before the press, so ads shown earlier do not matter; only a new request would
    // change the number.
    const size_t shown = Shows("show rewarded");
    // Calls the handler directly, past the button's interactable flag, so the capacity check
    // inside the click is what gets tested.
    e->OnClick("btn", e->btn);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "ball capacity is max");
    EXPECT_EQ(Shows("show rewarded"), shown);
}

}  // namespace
}  // namespace ridetest
