// Win_MainWindow: the play screen over the world.
//
// Four upgrade buttons along the bottom (spawn a level-1 item, merge, income,
// capacity), each with its cost and, when the gold is short but a rewarded
// advertisement may be watched, an ad badge; the carried-load gauge on the
// left edge; the four timed-buff badges at the top; buttons to the ball list
// ("Balls"), the settings ("btn_Setting") and the next world ("unlock").
// Layout: assets/UI/Win_MainWindow.json, row 10 of the UI form table.
//
// While open it listens to the four upgrade levels, to item creation and
// merging and to every change of goods, and refreshes the buttons; the
// badges and the gauge are refreshed every frame. The form drops the
// listeners and subscriptions when it closes. On the desktop the keys 1-4
// press the four upgrade buttons (as a click would), B opens the ball list
// and Esc closes the topmost dialog (UIFormKeys); the bindings go with the form.
//
// Ownership: the UI manager owns the form; m_CompoundWorldInfo is the
// current world's record (owned by the world's node), taken at open and
// dropped at close. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/components/ui/UIFormBindBehaviour.h"
#include "host/core/Component.h"

namespace host {
class Animator;
class FieldTable;
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace host

namespace Compound {
class WorldInfo;
}
namespace RQArt {
class TimeProgressArtView;
}
class CustomLabel;
class TextTaskImageComponent;
class GrowUpdataWithGood;
enum class BuffType : int32_t;

// One upgrade button: its widgets are object references set in the layout.
class Main_btn final : public host::Behaviour {
public:
    host::GameObject* txtCost = nullptr;     // TextTaskImageComponent: the cost
    host::GameObject* txtAdDesc = nullptr;   // TextTaskImageComponent: the cost on the ad badge
    host::GameObject* goADInfo = nullptr;    // the ad-offer badge
    host::GameObject* txtSubDesc = nullptr;  // TextTaskImageComponent: an extra line
    host::GameObject* btnMain = nullptr;     // the button
    host::GameObject* txtDesc = nullptr;     // TextTaskImageComponent: the caption (layout only)

    TextTaskImageComponent* Cost() const;
    TextTaskImageComponent* AdDesc() const;
    TextTaskImageComponent* SubDesc() const;
    host::ui::Button* Button() const;
    // Shows the button as pressable or not (through its BtnTakeTextComponent when it has one).
    // state: 0 pressable, 1 not enough, 2 at its maximum.
    void SetState(int state, bool interactable);

    static const host::FieldTable& Fields();
};

class Win_MainWindowBind final : public GameFrame::UIBindView {
public:
    Main_btn* btnMerge = nullptr;
    Main_btn* btnLayout = nullptr;
    Main_btn* btnIncome = nullptr;
    Main_btn* btn_Add = nullptr;
    CustomLabel* lb_capacity = nullptr;
    host::ui::Image* img_progres = nullptr;
    RQArt::TimeProgressArtView* mProfitTopBuffView = nullptr;
    RQArt::TimeProgressArtView* mSpeedTopBuffView = nullptr;
    RQArt::TimeProgressArtView* mAutoTopBuffView = nullptr;
    RQArt::TimeProgressArtView* mCapacityTopBuffView = nullptr;
    host::Animator* LeftPanel = nullptr;

protected:
    void BindWidgets() override;
};

class Win_MainWindow final : public GameFrame::UIFormLogicBindBehaviour<Win_MainWindowBind> {
public:
    Compound::WorldInfo* m_CompoundWorldInfo = nullptr;

    void OnOpen(void* userData) override;
    void OnClose() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClick(const std::string& name, host::ui::Button* button) override;

    void RefreshAddItem();
    void RefreshCompoundInfo();
    void RefreshIncome();
    void RefreshCapacityInfo();
    void RefreshLoadMaterialInfo();
    void RefreshBuffType(RQArt::TimeProgressArtView* buffView, BuffType buffType);

    // The four upgrades go by their click names: "btnRunner", "btnMerge", "btnIncome", "btnLayout".
    // Whether the upgrade of a click name can run now (the "available" rule); false for other names.
    bool IsAvailable(std::string_view clickName) const;

private:
    void RefreshUpgrade(std::string_view clickName);
    void RunUpgrade(std::string_view clickName);
    bool AdCanShow(std::string_view adKey) const;
    GrowUpdataWithGood* Growth(std::string_view clickName) const;
    void BindKeys();

    void OnCapacityLevel(const int32_t&);
    void OnAddLevel(const int32_t&);
    void OnCompoundLevel(const int32_t&);
    void OnIncomeLevel(const int32_t&);
    void OnCreateBall(void* sender, GameFrame::GameEventArgs& e);
    void OnCompoundBall(void* sender, GameFrame::GameEventArgs& e);
    void OnGoodsChange(void* sender, GameFrame::GameEventArgs& e);
};
