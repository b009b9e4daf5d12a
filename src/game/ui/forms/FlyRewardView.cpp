// FlyRewardView: texts, icons and models of an offer.
#include "game/ui/forms/FlyRewardView.h"

#include <cmath>

#include "framework/components/entity/EntityComponent.h"
#include "framework/components/localization/LocalizationComponent.h"
#include "framework/core/BigNumber.h"
#include "framework/core/Enum.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/StringFormat.h"
#include "game/Lauch.h"

namespace FlyRewardView {

namespace {
// The factor that the boost-like descriptions name ("x2").
constexpr int32_t kFactor = 2;
}  // namespace

RewardType KindOf(const FlyGoldDatInfo* offer) {
    return offer ? DataFlyGold::GetFirstRewardType(offer->RewardID) : RewardType::None;
}

std::string TitleKey(RewardType kind) {
    return "FlyGold_Title_" + GameFrame::EnumName(kind);
}
std::string DescKey(RewardType kind) {
    return "FlyGold_Desc_" + GameFrame::EnumName(kind);
}
std::string SpriteName(RewardType kind) {
    return "FlyWait_" + GameFrame::EnumName(kind);
}

std::string Localize(const std::string& key) {
    GameFrame::LocalizationComponent* localization = Lauch::Localization();
    return localization ? localization->GetString(key) : key;
}

std::string Localize(const std::string& key, int32_t arg) {
    GameFrame::LocalizationComponent* localization = Lauch::Localization();
    return localization ? localization->GetString(key, arg) : key;
}

std::string Title(RewardType kind) {
    return Localize(TitleKey(kind));
}

bool DescTakesFactor(RewardType kind) {
    return kind == RewardType::BoostBuff || kind == RewardType::CapacityBuff ||
           kind == RewardType::AutoBuff || kind == RewardType::CompoundAdd;
}

std::string Desc(RewardType kind) {
    return DescTakesFactor(kind) ? Localize(DescKey(kind), kFactor) : Localize(DescKey(kind));
}

bool IsHandled(RewardType kind) {
    switch (kind) {
        case RewardType::BoostBuff:
        case RewardType::CapacityBuff:
        case RewardType::AutoBuff:
        case RewardType::SpeedBuff:
        case RewardType::TimeGold:
        case RewardType::CompoundAdd:
            return true;
        default:
            return false;
    }
}

std::string Seconds(float seconds) {
    return GameFrame::Text::Format("{0}s", static_cast<int64_t>(std::floor(seconds)));
}

std::string RewardText(const FlyGoldDatInfo* offer) {
    const RewardType kind = KindOf(offer);
    switch (kind) {
        case RewardType::BoostBuff:
        case RewardType::CapacityBuff:
        case RewardType::AutoBuff:
        case RewardType::SpeedBuff:
            return Seconds(static_cast<float>(DataFlyGold::GetFirstRewardCount(offer->RewardID)));
        case RewardType::TimeGold:
            if (auto* coin = dynamic_cast<const CoinFlyGoldInfo*>(offer))
                return MathSelf::BigNumber(std::ceil(coin->ProduceSpeedSec * coin->Count)).ToString();
            return std::string();
        default:
            return std::string();
    }
}

GameFrame::EntityLogic* ShowItemModel(int32_t itemID, host::GameObject* parent) {
    // The character display entity belongs to the world's feedback; until it
    // is there, an item offer shows its texts without the model.
    (void)itemID;
    (void)parent;
    return nullptr;
}

void HideItemModel(GameFrame::EntityLogic*& model) {
    if (model)
        if (GameFrame::EntityComponent* entities = Lauch::Entity()) entities->HideEntity(model);
    model = nullptr;
}

}  // namespace FlyRewardView
