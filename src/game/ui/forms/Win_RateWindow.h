// Win_RateWindow: asks the player to rate the game.
//
// Opened by the main window. "btnYes" opens the rating prompt
// (DataSystem::GoToLike) and closes; "btnNo" closes; other names go to the
// binding's default handling. Layout: assets/UI/Win_RateWindow.json.
// Main thread only.
#pragma once

#include "framework/components/ui/UIFormBindBehaviour.h"

// The binding of Win_RateWindow.json (the buttons only).
class Win_RateWindowBind final : public GameFrame::UIBindView {};

class Win_RateWindow final : public GameFrame::UIFormLogicBindBehaviour<Win_RateWindowBind> {
public:
    void OnClick(const std::string& name, host::ui::Button* button) override;
};
