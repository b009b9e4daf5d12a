// UIFlyReward: the offer window; FlyInformation: its panel on its own.
#include "game/ui/forms/UIFlyReward.h"

#include "framework/components/entity/EntityLogic.h"
#include "framework/components/utility/SceneExtensions.h"
#include "framework/core/Enum.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "game/data/DataAdvertising.h"
#include "game/ui/forms/FlyRewardView.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

// Shows one offer and settles it according to the button pressed. OnOpen stores the offer and Fill
// draws it; OnClick then either sends it to CountDown or asks for an advertisement, whose callback
// OnWatched pays it, sets Init and closes. flyGoldInfo ties these steps together: OnClose clears
// it, which turns a late callback into a no-op. FlyInformation fills the same three texts but
// leaves icon and model alone.
GAMEFRAME_REGISTER_TYPE(UIFlyReward, "UIFlyReward", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(UIFlyRewardBind, "UIFlyRewardBind");
MERGEDIG_REGISTER_COMPONENT(FlyInformation, "FlyInformation");

namespace {
// A layout may lack a label, so a null one is skipped here rather than at each call.
void SetText(host::ui::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

void UIFlyRewardBind::BindWidgets() {
    title = Bind<host::ui::Text>("bg/Title");
    Desc = Bind<host::ui::Text>("bg/Desc");
    ModelContainerRotation = BindObject("bg/ModelContainerParent/ModelContainerRotation");
    txtReward = Bind<host::ui::Text>("bg/txtReward");
    Icon = Bind<host::ui::Image>("bg/Icon");
}

void FlyInformation::BindWidgets() {
    title = Bind<host::ui::Text>("bg/Title");
    Desc = Bind<host::ui::Text>("bg/Desc");
    txtReward = Bind<host::ui::Text>("bg/txtReward");
    ModelContainerRotation = BindObject("bg/ModelContainerParent/ModelContainerRotation");
}

void FlyInformation::Show(const FlyGoldDatInfo* offer) {
    Resolve();
    if (!offer) return;
    const RewardType kind = FlyRewardView::KindOf(offer);
    SetText(title, FlyRewardView::Title(kind));
    SetText(Desc, FlyRewardView::Desc(kind));
    SetText(txtReward, FlyRewardView::RewardText(offer));
}

void UIFlyReward::OnOpen(void* userData) {
    UIFormLogicBindBehaviour::OnOpen(userData);
    // A window opened again over itself shows the new offer.
    FlyRewardView::HideItemModel(ItemShow);
    flyGoldInfo = static_cast<FlyGoldDatInfo*>(userData);
    Fill();
}

void UIFlyReward::Fill() {
    if (!m_Bind || !flyGoldInfo) return;
    // Goes back to the icon layout first, since an earlier CompoundAdd offer may have left the
    // icon off and the model holder on.
    if (m_Bind->Icon) m_Bind->Icon->gameObject()->SetActive(true);
    if (m_Bind->ModelContainerRotation) m_Bind->ModelContainerRotation->SetActive(false);
    const RewardType kind = FlyRewardView::KindOf(flyGoldInfo);
    FlyRewardView::ShowItemBadge(gameObject()->Find("bg/ModelContainerParent/Badge"), flyGoldInfo);
    if (!FlyRewardView::IsHandled(kind)) {
        GameFrame::Log::Error("not find currentType:{0}", GameFrame::EnumName(kind));
        return;
    }
    SetText(m_Bind->title, FlyRewardView::Title(kind));
    SetText(m_Bind->Desc, FlyRewardView::Desc(kind));
    SetText(m_Bind->txtReward, FlyRewardView::RewardText(flyGoldInfo));
    // Every handled kind but CompoundAdd is drawn as a sprite and ends here; CompoundAdd goes on
    // to swap the icon for a model.
    if (kind != RewardType::CompoundAdd) {
        SceneExtensions::SetImage(m_Bind->Icon, FlyRewardView::SpriteName(kind));
        return;
    }
    if (m_Bind->ModelContainerRotation) m_Bind->ModelContainerRotation->SetActive(true);
    if (m_Bind->Icon) m_Bind->Icon->gameObject()->SetActive(false);
    // The item's id exists just in the derived record, hence the cast. The model is kept in
    // ItemShow so that the next OnOpen or OnClose can hide it.
    if (auto* item = dynamic_cast<CompoundItemFlyGoldInfo*>(flyGoldInfo))
        ItemShow = FlyRewardView::ShowItemModel(item->ItemID, m_Bind->ModelContainerRotation);
}

void UIFlyReward::OnClick(const std::string& name, host::ui::Button* button) {
    if (name == "btnClose" || name == "BtnClose") {
        // The state must change before CloseForm, because OnClose sets flyGoldInfo to null.
        if (flyGoldInfo) SetState(flyGoldInfo, FlyState::CountDown);
        CloseForm();
        return;
    }
    if (name == "btnAD" || name == "btnSubmit") {
        if (!flyGoldInfo) {
            GameFrame::Log::Error("flyGoldInfo is null");
            CloseForm();
            return;
        }
        DataAdvertising* ads = Lauch::Advertising();
        // The window stays open here, so the player can still use a close button and send the
        // offer to CountDown.
        if (!ads) {
            GameFrame::Log::Warning("no advertising module: the offer cannot be taken");
            return;
        }
        // The callback captures this copy, not the field, so that OnWatched can compare the offer
        // the advertisement was asked for with the one shown when it ends.
        FlyGoldDatInfo* offer = flyGoldInfo;
        ads->ShowRewardAD([this, offer] { OnWatched(offer); }, false);
    }
}

void UIFlyReward::OnWatched(FlyGoldDatInfo* offer) {
    // Pays only the offer this window still shows: a window closed (or showing
    // another offer) by the time the advertisement ends pays nothing twice.
    if (!Available() || offer != flyGoldInfo) return;
    // The reward is paid while the offer is still held, then the offer is discarded; closing comes
    // last because OnClose clears flyGoldInfo.
    if (DataFlyGold* flyGold = Lauch::FlyGold()) flyGold->GetReward(offer);
    SetState(offer, FlyState::Init);
    CloseForm();
}

// With flyGoldInfo null, the non-null offer captured by a pending advertisement no longer matches,
// so OnWatched returns without paying.
void UIFlyReward::OnClose() {
    UIFormLogicBindBehaviour::OnClose();
    flyGoldInfo = nullptr;
    FlyRewardView::HideItemModel(ItemShow);
}

void UIFlyReward::SetState(FlyGoldDatInfo* data, FlyState state) {
    if (DataFlyGold* flyGold = Lauch::FlyGold()) flyGold->ChangeFlyGoldInfoState(data, state);
}
