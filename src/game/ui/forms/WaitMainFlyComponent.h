// WaitMainFlyComponent and WaitMainFlyComponentChild: the main window's list
// of flying-bonus offers that wait to be taken.
//
// The component sits on the main window's left edge. Whenever an offer starts
// to fly it shows one entry entity (group WaitMainFlyComponentChild) from its
// template copyChild under itself, with the offer as show parameter. The
// entry stays out of sight until the offer is closed into the countdown,
// then flies from the screen centre to its slot in the first 0.7 s of the
// wait, counts down, slides out to the right in the last 0.2 s and hides
// once its offer has left the world's list (taken, discarded or lapsed).
// Slot i sits 120 units below slot i - 1, i being the offer's place in the
// current world's list, recomputed every frame, so entries close up when an
// earlier offer goes. A tap on an entry at rest reopens the offer window and
// puts the offer in CountDownAndShow; an entry on the move takes no taps.
//
// The component subscribes while enabled; the entity manager owns the
// entries, each keeps its offer (owned by the flying-reward module) only
// while shown. Main thread only.
#pragma once

#include <glm/vec2.hpp>

#include "framework/components/EventSubscriber.h"
#include "framework/components/entity/EntityBindBehaviour.h"
#include "framework/components/ui/UIBindView.h"
#include "game/data/compound/FlyGold.h"
#include "host/core/Component.h"

namespace host {
class FieldTable;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace host

class WaitMainFlyComponent final : public host::Behaviour {
public:
    static constexpr const char* ChildAssetName = "WaitMainFlyComponentChild";
    host::GameObject* copyChild = nullptr;

    static const host::FieldTable& Fields();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnFlyGoldStateChange(void* sender, GameFrame::GameEventArgs& e);
    GameFrame::EventSubscriber* m_EventSubscriber = nullptr;
};

class WaitMainFlyComponentChildBind : public GameFrame::UIBindView {
public:
    host::ui::Text* lb_Desc = nullptr;
    host::ui::Image* Image = nullptr;
    host::ui::Text* txtLeftTime = nullptr;
    host::GameObject* itemParent = nullptr;

protected:
    void BindWidgets() override;
};

class WaitMainFlyComponentChild final
    : public GameFrame::EntiyLogicBindBehaviour<WaitMainFlyComponentChildBind> {
public:
    static constexpr float RemoveTime = 0.2f;
    static constexpr float MoveTime = 0.7f;
    // Units between two slots.
    static constexpr float SlotHeight = 120.0f;

    FlyGoldDatInfo* m_FlyGoldWaitInfo = nullptr;
    GameFrame::EntityLogic* m_BallEntity = nullptr;
    host::ui::RectTransform* rectTransform = nullptr;
    int32_t index = -1;

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, void* userData) override;
    void OnClick();

    // Where slot i is (anchored position).
    static glm::vec2 SlotPosition(int32_t slot) { return {0.0f, static_cast<float>(slot) * -SlotHeight}; }

private:
    void Fill();
    // The screen centre as an anchored position of this entry in its parent.
    glm::vec2 ScreenCentre() const;
    host::ui::Button* m_Button = nullptr;
};
