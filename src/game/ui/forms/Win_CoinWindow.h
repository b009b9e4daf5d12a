// Win_CoinWindow: the gold counter at the top of the screen.
//
// Opened when a world is entered and kept open while it is played: on open
// and on every goods change TxtCoin shows the world's gold, rounded up to a
// whole number, as a big-number text ("1.5K"). img_jinbi is its coin icon,
// where flights of gold end. Layout: assets/UI/Win_CoinWindow.json.
// Main thread only.
#pragma once

#include <string>

#include "framework/components/ui/UIFormBindBehaviour.h"

namespace host::ui {
class Image;
}
class CustomLabel;

// The binding of Win_CoinWindow.json.
class Win_CoinWindowBind final : public GameFrame::UIBindView {
public:
    CustomLabel* TxtCoin = nullptr;
    host::ui::Image* img_jinbi = nullptr;

protected:
    void BindWidgets() override;
};

class Win_CoinWindow final : public GameFrame::UIFormLogicBindBehaviour<Win_CoinWindowBind> {
public:
    // The big-number text of an amount rounded up to a whole number.
    static std::string GoldText(double gold);

    void OnOpen(void* userData) override;
    void Refresh();

private:
    void OnGoodsChange(void* sender, GameFrame::GameEventArgs& e);
};
