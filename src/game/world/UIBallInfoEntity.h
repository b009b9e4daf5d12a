// UIBallInfoEntity, UIBallInfoBind and UIBallInfoData: one level's entry in the ball list.
//
// The ball list shows one entry per item level. A level is unlocked once the
// world has reached it (WorldInfo::MaxCompoundID >= ItemID). Locked: the
// "Lock" object shows, the count reads "0", the attack "?", no ad badge and
// the button does nothing. Unlocked: the container "UnlockContainer" shows
// a ShowCharacterEntity of the level's character, the count reads the items
// owned, the attack the level's attack value; the "ad" badge shows and the
// button works only while a rewarded advertisement is ready and that level's
// free item ("WatchItem_{n}") has not been taken yet. A press asks for the
// advertisement (or, with the world full, shows the toast "ball capacity is
// max"); a completed view adds one item of the level, marks it taken and
// closes "Win_BallsInfoWindow".
// Layout contract (UIBallInfoBind): Lock, UnlockContainer, lb_Count and
// lb_Attack (CustomLabel), ad; the first Button under the entry.
// UIBallInfoData is the pooled show parameter, released when the entry hides
// (the preview hides with it). Owned by the entity manager. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "framework/components/entity/EntityBindBehaviour.h"
#include "framework/components/ui/UIBindView.h"
#include "framework/core/ReferencePool.h"

namespace host {
class Transform;
namespace ui {
class Button;
}
}  // namespace host
class CustomLabel;
class ShowCharacterEntity;

class UIBallInfoData final : public GameFrame::IReference {
public:
    int32_t ItemID = 0;
    int32_t Count = 0;
    static UIBallInfoData* Create(int32_t id, int32_t count);
    void Clear() override {
        ItemID = 0;
        Count = 0;
    }
};

class UIBallInfoBind final : public GameFrame::UIBindView {
public:
    host::GameObject* Lock = nullptr;
    host::Transform* UnlockContainer = nullptr;
    CustomLabel* lb_Count = nullptr;
    CustomLabel* lb_Attack = nullptr;
    host::GameObject* ad = nullptr;

protected:
    void BindWidgets() override;
};

class UIBallInfoEntity final : public GameFrame::EntiyLogicUIBindBehaviour<UIBallInfoBind> {
public:
    static constexpr const char* BallsWindowName = "Win_BallsInfoWindow";

    ShowCharacterEntity* m_BallEntity = nullptr;
    UIBallInfoData* Data = nullptr;
    host::ui::Button* btn = nullptr;

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnClick(const std::string& name, host::ui::Button* button) override;
    // The advertisement of this entry was watched to its end.
    void OnAdFinish();
    void OnHide(bool isShutdown, void* userData) override;

    bool IsUnlocked() const;

private:
    // The grant for a watched advertisement of level itemID (the entry may be gone by then).
    static void GrantWatchedItem(int32_t itemID);
};
