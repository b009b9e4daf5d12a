// The offer window's advertisement button: a watched rewarded advertisement
// pays the offer through the flying-reward module and discards it; a window
// closed before the advertisement ends pays nothing.
#include <gtest/gtest.h>

#include "framework/components/DataTableComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/ObjectPoolComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/FrameworkTables.h"
#include "game/data/DataBuff.h"
#include "game/data/RideDataTestSupport.h"
#include "game/ui/forms/UIFlyReward.h"
#include "host/assets/Paths.h"
#include "host/core/GameObject.h"

namespace ridetest {
namespace {

// Builds the smallest set of framework components and table rows in which the offer window can
// open, on top of the ride data fixture. A test puts an offer in the window, presses a button,
// lets the advertisement pay out and then looks at three things: the boost's end time, the offer
// list and whether the window is still open.
class FlyRewardAd : public RideDataTest {
protected:
    void SetUp() override {
        RideDataTest::SetUp();
        // The asset root is shared by the whole process, so the old value is kept for TearDown.
        // The new one is set before Start() so that everything after it sees the project's assets.
        m_OldAssets = host::Paths::AssetRoot();
        host::Paths::SetAssetRoot(MERGEDIG_ASSETS_DIR);
        Start();
        host::GameObject* frame = engine->scene().CreateGameObject("Frame");
        frame->AddComponent<GameFrame::EventComponent>();
        frame->AddComponent<GameFrame::ObjectPoolComponent>();
        frame->AddComponent<GameFrame::DataTableComponent>();
        frame->AddComponent<GameFrame::EntityComponent>();
        ui = frame->AddComponent<GameFrame::UIComponent>();
        // The tables are filled by hand with a single form row and a single sprite row. They are
        // created after DataTableComponent is in the scene, and a test that opens another form has
        // to add its row here.
        auto* forms = GameFrame::GameFrameEntry::GetModule<GameFrame::IDataTableManager>()
                          ->CreateDataTable<GameFrame::UIFormConfigInfo>();
        GameFrame::UIFormConfigInfo row;
        row.ID = 22;
        row.FormName = "UIFlyReward";
        row.PrefabPath = "UI/UIFlyReward.json";
        forms->AddDataRow(row);
        auto* sprites = GameFrame::GameFrameEntry::GetModule<GameFrame::IDataTableManager>()
                            ->CreateDataTable<GameFrame::SpriteConfigInfo>();
        GameFrame::SpriteConfigInfo sprite;
        sprite.ID = 3000;
        sprite.ImageName = "FlyWait_BoostBuff";
        sprite.ImageSprite = "IconBoost";
        sprites->AddDataRow(sprite);
        // One frame runs with all components and rows in place before the advertisements are
        // started and filled.
        Step(1);
        StartAdsAndFill();
    }
    void TearDown() override {
        // The base class tears down first, while the asset root is still the one the test ran
        // with.
        RideDataTest::TearDown();
        host::Paths::SetAssetRoot(m_OldAssets);
    }
    DataFlyGold& Fly() { return Module<DataFlyGold>(); }
    const std::vector<FlyGoldDatInfo*>& Offers() { return Fly().CurrentFlyGoldWorldInfo()->FlyRewardList(); }
    // An offer of the boost row (60 s) in the window, as a tap on the flying bonus leaves it.
    UIFlyReward* ShowBoostOffer() {
        // A new offer is added at the end of the list, so back() is the one just made. The window
        // is opened on it before its state changes to Show.
        Fly().GM_AddFlyGold(RewardType::BoostBuff);
        FlyGoldDatInfo* offer = Offers().back();
        UIFlyReward* window = ui->OpenUIForm<UIFlyReward>(offer);
        Fly().ChangeFlyGoldInfoState(offer, FlyState::Show);
        return window;
    }
    int64_t BoostEnd() { return Module<DataBuff>().GetEndTime("Boost"); }

    GameFrame::UIComponent* ui = nullptr;

private:
    std::filesystem::path m_OldAssets;
};

TEST_F(FlyRewardAd, AWatchedAdvertisementPaysTheOfferAndDiscardsIt) {
    UIFlyReward* window = ShowBoostOffer();
    const int64_t before = BoostEnd();
    // The click alone must neither pay nor close: the offer stays in the list until the reward
    // arrives.
    window->OnClick("btnAD", nullptr);
    EXPECT_EQ(Offers().size(), 1u) << "the window waits for the advertisement";
    EXPECT_NE(ui->GetUIForm<UIFlyReward>(), nullptr);
    // Open and Reward play the part of the advertisement being shown and watched. The two frames
    // after them let the result reach the window.
    ads->Open();
    ads->Reward();
    Step(2);
    EXPECT_GT(BoostEnd(), before) << "the boost bought 60 s";
    EXPECT_TRUE(Offers().empty()) << "paid offers are discarded";
    // The offer is already gone at this point, and the window gets a few more frames to finish
    // closing.
    Step(4);
    EXPECT_EQ(ui->GetUIForm<UIFlyReward>(), nullptr);
}

// The advertisement is requested first and the window closed while it is pending, so the reward
// comes in with no window left to pay it. The end time must be unchanged and the offer kept.
TEST_F(FlyRewardAd, AWindowClosedBeforeTheAdvertisementEndsPaysNothing) {
    UIFlyReward* window = ShowBoostOffer();
    const int64_t before = BoostEnd();
    window->OnClick("btnSubmit", nullptr);
    window->OnClick("btnClose", nullptr);
    Step(4);
    ads->Open();
    ads->Reward();
    Step(2);
    EXPECT_EQ(BoostEnd(), before);
    ASSERT_EQ(Offers().size(), 1u);
    EXPECT_EQ(Offers()[0]->State(), FlyState::CountDown) << "it waits in the side list";
}

}  // namespace
}  // namespace ridetest
