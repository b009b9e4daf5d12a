// FlyRewardView: texts, icons and models of an offer.
#include "game/ui/forms/FlyRewardView.h"

#include <cmath>

#include "framework/components/entity/EntityComponent.h"
#include "framework/components/localization/LocalizationComponent.h"
#include "framework/core/BigNumber.h"
#include "framework/core/Enum.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/ReferencePool.h"
#include "framework/core/StringFormat.h"
#include "game/Lauch.h"
#include "game/data/compound/ConstClassValue.h"
#include "game/data/compound/DataWorld.h"
#include "game/world/ShowCharacterEntity.h"
#include "host/assets/Prefab.h"
#include "host/core/GameObject.h"
#include "host/ui/Text.h"

namespace FlyRewardView {

namespace {
// The factor that the boost-like descriptions name ("x2").
constexpr int32_t kFactor = 2;
}  // namespace

// Only the first reward of the offer's RewardID counts. Without an offer the kind is None, which
// the functions below treat as a kind with no amount and no badge.
RewardType KindOf(const FlyGoldDatInfo* offer) {
    return offer ? DataFlyGold::GetFirstRewardType(offer->RewardID) : RewardType::None;
}

// The key ends in the name that EnumName gives, so renaming a reward kind needs the same change in
// the localization table; the description and sprite keys work alike.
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

// SpeedBuff and TimeGold are paid too but are left out here, so Desc asks for their text without
// an argument. This list has to match the table's texts that hold a placeholder.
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

// Rounds down: 59.9 gives "59s".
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
            // The offer is not null here: without one KindOf gives None, which goes to the default
            // case.
            return Seconds(static_cast<float>(DataFlyGold::GetFirstRewardCount(offer->RewardID)));
        case RewardType::TimeGold:
            // The kind alone does not prove the record's type, so a TimeGold offer of another
            // class gives an empty text. The amount is speed times seconds rounded up: 2.5 a
            // second for 3 seconds is 7.5 and shows as 8.
            if (auto* coin = dynamic_cast<const CoinFlyGoldInfo*>(offer))
                return MathSelf::BigNumber(std::ceil(coin->ProduceSpeedSec * coin->Count)).ToString();
            return std::string();
        default:
            return std::string();
    }
}

namespace {
// Whether a template's root carries the character binding that the preview needs.
bool HasCharacterBind(const host::Prefab& prefab) {
    // A template without a component list counts as an empty one, so it is refused. Only the
    // root's own list is read; a binding on a child does not count.
    const nlohmann::json& components = prefab.json().value("components", nlohmann::json::array());
    for (const nlohmann::json& c : components)
        if (c.is_object() && c.value("type", std::string()) == "CharacterBind") return true;
    return false;
}
}  // namespace

GameFrame::EntityLogic* ShowItemModel(int32_t itemID, host::GameObject* parent) {
    GameFrame::EntityComponent* entities = Lauch::Entity();
    Compound::DataWorld* worlds = Lauch::World();
    if (!entities || !parent) return nullptr;
    // World 1 is used until the world's data is there, as the template's name depends on both item
    // and world.
    const int32_t worldID = worlds && worlds->CurrentWorldID ? worlds->CurrentWorldID->Value() : 1;
    const std::string name = Compound::ConstClassValue::GetItemStr(itemID, worldID);
    std::shared_ptr<const host::Prefab> prefab = entities->ConfigTemplate(name);
    // A character model without its binding cannot stand as a preview; the badge shows the level alone.
    if (!prefab || !HasCharacterBind(*prefab)) return nullptr;
    // The record is acquired only after the template has passed, so the early returns above have
    // nothing to give back.
    ShowCharacterData* data = ShowCharacterData::Create(itemID);
    ShowCharacterEntity* model = entities->ShowEntity<ShowCharacterEntity>(name, prefab, data, parent);
    // Not shown (logged by the entity component): the record stays ours to give back.
    if (!model) GameFrame::ReferencePool::Release(data);
    return model;
}

void ShowItemBadge(host::GameObject* badge, const FlyGoldDatInfo* offer) {
    if (!badge) return;
    const auto* item = dynamic_cast<const CompoundItemFlyGoldInfo*>(offer);
    // Both the record's class and its first reward must say it is an item. A null offer fails the
    // cast, so the badge is hidden rather than left as it was.
    const bool show = item && KindOf(offer) == RewardType::CompoundAdd;
    badge->SetActive(show);
    if (!show) return;
    // A layout without the label, or with a label that has no text, still shows the badge.
    if (host::GameObject* label = badge->Find("Tag/lb_Level"))
        if (auto* text = label->GetComponent<host::ui::Text>())
            text->SetText(Localize("FlyGold_ItemLevel", item->ItemID));
}

// Takes the caller's pointer by reference and empties it even when there is no entity component,
// so a second call does nothing.
void HideItemModel(GameFrame::EntityLogic*& model) {
    if (model)
        if (GameFrame::EntityComponent* entities = Lauch::Entity()) entities->HideEntity(model);
    model = nullptr;
}

}  // namespace FlyRewardView
