// Win_NewWorldWindow: the preview of the next world.
//
// Opened by the next-world procedure, which points the camera at the next
// world. The enter button is interactable only while the current world's
// last building is finished; that is checked when the window opens and on
// every goods change, and at no other time. "btnEnter" changes to the
// transition procedure (the move to the next world), "btnBack" back to play.
// mTextCost is laid out but not written. Layout:
// assets/UI/Win_NewWorldWindow.json. Main thread only.
#pragma once

#include "framework/components/ui/UIFormBindBehaviour.h"

namespace host::ui {
class Text;
}
class BtnTakeInteractableComponent;

// The binding of Win_NewWorldWindow.json.
class Win_NewWorldWindowBind final : public GameFrame::UIBindView {
public:
    BtnTakeInteractableComponent* mBtnEnter = nullptr;
    host::ui::Text* mTextCost = nullptr;

protected:
    void BindWidgets() override;
};

class Win_NewWorldWindow final : public GameFrame::UIFormLogicBindBehaviour<Win_NewWorldWindowBind> {
public:
    // Whether the current world's last building is finished.
    static bool LastBuildingFinished();

    void OnOpen(void* userData) override;
    void OnClick(const std::string& name, host::ui::Button* button) override;
    void RefreshEnter();

private:
    void OnGoodsChange(void* sender, GameFrame::GameEventArgs& e);
};
