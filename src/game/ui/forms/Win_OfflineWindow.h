// Win_OfflineWindow: the gold earned while the game was closed, paid after a rewarded ad.
//
// Opened by the preload after more than a minute away while the world
// earns. On open it works out the offer once: the world's gold per second
// times the seconds away, at most MaxOfflineTime of them (money); the label
// shows it rounded up as a big-number text; btnAD shows when a rewarded
// advertisement is ready at open, or as soon as one has loaded while the
// window is open (the window opens during loading, before the first
// advertisement can have arrived). A watched
// advertisement pays money as it is (not rounded) into the current world's
// gold, flies coins from startNode to the gold counter (when it is open) and
// closes the window; closing it any other way pays nothing. Layout:
// assets/UI/Win_OfflineWindow.json. Main thread only.
#pragma once

#include <glm/vec2.hpp>

#include "framework/components/ui/UIFormBindBehaviour.h"

namespace host {
class Transform;
}
class CustomLabel;

// The binding of Win_OfflineWindow.json.
class Win_OfflineWindowBind final : public GameFrame::UIBindView {
public:
    CustomLabel* rewardCount = nullptr;
    host::Transform* startNode = nullptr;
    host::ui::Button* btnAD = nullptr;

protected:
    void BindWidgets() override;
};

class Win_OfflineWindow final : public GameFrame::UIFormLogicBindBehaviour<Win_OfflineWindowBind> {
public:
    double money = 0.0;

    // The offer of the current world for the seconds away (0 without the modules).
    static double OfflineMoney();

    void OnOpen(void* userData) override;
    void OnClick(const std::string& name, host::ui::Button* button) override;
    // Writes money to the label, rounded up.
    void ShowOffer();

private:
    void OnRewardLoaded(void* sender, GameFrame::GameEventArgs& e);
    void Pay(double amount);
    void FlyGold();
};
