// FlyRewardView: what the flying-reward screens show of an offer.
//
// The offer window (UIFlyReward), its stand-alone information panel
// (FlyInformation) and the side-list entries (WaitMainFlyComponentChild)
// show the same title, description, icon and amount of an offer; the texts
// come from the localization table by the offer's first reward kind
// ("FlyGold_Title_{kind}", "FlyGold_Desc_{kind}"), the icon from the sprite
// table ("FlyWait_{kind}"). Without a localization component (tools, tests)
// a key stands for its text. Stateless. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/compound/FlyGold.h"

namespace host {
class GameObject;
}
namespace GameFrame {
class EntityLogic;
}

namespace FlyRewardView {

// The offer's first reward kind (None without an offer).
RewardType KindOf(const FlyGoldDatInfo* offer);
std::string TitleKey(RewardType kind);
std::string DescKey(RewardType kind);
std::string SpriteName(RewardType kind);

// The localized text of a key, with or without one format argument.
std::string Localize(const std::string& key);
std::string Localize(const std::string& key, int32_t arg);

// "FlyGold_Title_{kind}", localized.
std::string Title(RewardType kind);
// The description; the boost-like kinds take the factor 2 as their argument.
std::string Desc(RewardType kind);
// Whether the kind's description takes the factor argument.
bool DescTakesFactor(RewardType kind);
// The amount: "{0}s" of buff time, the gold as a big number, "" for an item.
std::string RewardText(const FlyGoldDatInfo* offer);
// Whether the flying bonus pays this kind.
bool IsHandled(RewardType kind);
// Whole seconds as "{0}s".
std::string Seconds(float seconds);

// Shows the model of a character level (for an item offer) under parent as
// a display entity; nullptr when it cannot be shown (logged).
GameFrame::EntityLogic* ShowItemModel(int32_t itemID, host::GameObject* parent);
void HideItemModel(GameFrame::EntityLogic*& model);
// The flat badge beside an item's model (optional in a layout: a "Badge"
// image with a "Tag/lb_Level" label): shown for an item offer with its level,
// hidden otherwise. The model is a 3D preview that the UI pass draws over,
// so the badge is what reads on screen.
void ShowItemBadge(host::GameObject* badge, const FlyGoldDatInfo* offer);

}  // namespace FlyRewardView
