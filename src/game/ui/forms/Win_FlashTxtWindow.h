// Win_FlashTxtWindow: the hint over the world that tells the player what to do next.
//
// Opened by play with the shown world entity as its parameter (a
// WorldEntity*). Every frame: with no world, or once every building of the
// world is finished, the hint is hidden; while nobody touches the world and
// the characters carry nothing it reads "PressTip" (hold the world; the
// pointing finger shows); while the player holds the world and the load has
// reached the capacity it reads "LossenTip" (let go); otherwise it is
// hidden. The texts are the localized ones of those keys. The world pointer
// is the caller's and is dropped at close (play closes the hint before the
// world goes). Layout: assets/UI/Win_FlashTxtWindow.json. Main thread only.
#pragma once

#include <string>

#include "framework/components/ui/UIFormBindBehaviour.h"

namespace host {
class Transform;
namespace ui {
class Text;
}
}  // namespace host
class WorldEntity;

// The binding of Win_FlashTxtWindow.json.
class FlashTxtArtWin final : public GameFrame::UIBindView {
public:
    host::Transform* mTxtParent = nullptr;
    host::ui::Text* mTxt = nullptr;
    host::GameObject* finnger = nullptr;

protected:
    void BindWidgets() override;
};

class Win_FlashTxtWindow final : public GameFrame::UIFormLogicBindBehaviour<FlashTxtArtWin> {
public:
    static constexpr const char* PressTipKey = "PressTip";
    static constexpr const char* LossenTipKey = "LossenTip";

    WorldEntity* worldEntity = nullptr;

    // Which hint the rules give: PressTipKey, LossenTipKey or "" (hidden).
    static std::string HintKey(WorldEntity* world);

    void OnOpen(void* userData) override;
    void OnClose() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void Show(const std::string& key);
    std::string m_ShownKey;
};
