// UITransition: the full-screen fade behind which the game moves to the next world.
//
// Opened with a TransitionData (the transition procedure does so) or through
// OpenWithActions with two plain actions. The screen fades to opaque over
// 0.2 s; on the frame after, action1 runs, 0.2 s later action2, then the
// screen waits for the data's routine (when it has one) and fades back over
// 0.2 s and closes. Opened without data it only fades. The form owns the
// TransitionData from its open and gives it back to the pool when it closes
// (or when a new open replaces it). Fades run on game time. Main thread only.
#pragma once

#include <functional>

#include "framework/components/ui/UIFormLogic.h"
#include "host/core/Routine.h"

namespace host::ui {
class CanvasGroup;
}
class TransitionData;

class UITransition final : public GameFrame::UIFormLogic {
public:
    host::ui::CanvasGroup* bg = nullptr;
    TransitionData* data = nullptr;
    float m_FadeInTime = 0.2f;
    float m_FadeOutTime = 0.2f;
    // Seconds between the two actions.
    static constexpr float ActionGap = 0.2f;

    // Opens the transition with two actions and a one-frame wait.
    static UITransition* OpenWithActions(std::function<void()> action1, std::function<void()> action2);

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose() override;

private:
    host::Routine Run();
    void ReleaseData();
};
