// UITransition: fade in, the actions, the wait, fade out.
#include "game/ui/forms/UITransition.h"

#include <algorithm>
#include <vector>

#include "framework/components/curves/BuiltInCurve.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/ReferencePool.h"
#include "game/Lauch.h"
#include "game/ui/TransitionData.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/ui/CanvasGroup.h"

// Fades the screen in, runs two actions behind it, waits and fades out. OpenWithActions wraps
// plain callbacks in a TransitionData and opens the form; OnOpen takes over the data and starts
// Run, which works through it and closes the form. OnClose stops the routine and releases the
// data.
GAMEFRAME_REGISTER_TYPE(UITransition, "UITransition", GameFrame::UIFormLogic);

namespace {
host::Routine WaitOneFrame() {
    co_await host::NextFrame{};
}
}  // namespace

UITransition* UITransition::OpenWithActions(std::function<void()> action1, std::function<void()> action2) {
    GameFrame::UIComponent* ui = Lauch::UI();
    TransitionData* d = TransitionData::Create(std::move(action1), std::move(action2), &WaitOneFrame);
    UITransition* form = ui ? ui->OpenUIForm<UITransition>(d, true) : nullptr;
    // If the form did not take d, nobody else will release it, so it goes back to the pool here;
    // otherwise the form's ReleaseData does that.
    if (!form || form->data != d) GameFrame::ReferencePool::Release(d);
    return form;
}

void UITransition::OnInit(void* userData) {
    // The fading group is the form's first CanvasGroup below its root.
    std::vector<host::ui::CanvasGroup*> groups;
    gameObject()->GetComponentsInChildren<host::ui::CanvasGroup>(groups, true);
    for (host::ui::CanvasGroup* group : groups)
        if (group->gameObject() != gameObject()) {
            bg = group;
            break;
        }
}

void UITransition::OnOpen(void* userData) {
    // The old routine must stop before its data is released, since Run reads data between its
    // waits.
    StopAllRoutines();
    auto* next = static_cast<TransitionData*>(userData);
    if (next != data) ReleaseData();
    data = next;
    StartRoutine(Run());
}

void UITransition::OnClose() {
    StopAllRoutines();
    ReleaseData();
}

void UITransition::ReleaseData() {
    if (data) GameFrame::ReferencePool::Release(data);
    data = nullptr;
}

host::Routine UITransition::Run() {
    auto fade = [this](float alpha) {
        if (bg) bg->SetAlpha(alpha);
    };
    // A length of zero or less counts as finished, which avoids a division by zero; 0.05 of 0.2
    // gives 0.25.
    auto linear = [](float t, float length) {
        return BuiltInCurve::Evaluate(EaseCurve::Linear,
                                      length > 0.0f ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f);
    };
    fade(0.0f);
    float t = 0.0f;
    // Each step is set before the frame is yielded, so the last one, alpha 1, stands for a frame
    // before action1 runs. With frames of 0.1 s the alpha goes 0.5, 1, then the loop ends.
    while (t < m_FadeInTime) {
        t += host::Time::DeltaTime();
        fade(linear(t, m_FadeInTime));
        co_await host::NextFrame{};
    }
    // The data may be replaced by a new open only by restarting this routine, so it is ours here.
    if (data && data->action1) data->action1();
    co_await host::WaitForSeconds{ActionGap};
    if (data && data->action2) data->action2();
    // The screen is still opaque during this wait; the fade out starts when the data's routine has
    // finished.
    if (data && data->waitIenumerator) co_await data->waitIenumerator();
    t = 0.0f;
    while (t < m_FadeOutTime) {
        t += host::Time::DeltaTime();
        fade(1.0f - linear(t, m_FadeOutTime));
        co_await host::NextFrame{};
    }
    CloseForm();
}
