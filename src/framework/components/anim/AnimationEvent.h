// AnimationEvent: hands a model's animation events to the logic that drives it.
//
// Put (or added at run time) on the object of an Animator. Every clip event
// the animator delivers there is forwarded, with its string argument, to
// SendTarget's OnModelAnimationEvent. Without a target the events are
// dropped. The target is not owned; whoever sets it clears it before it goes.
// Main thread only.
#pragma once

#include <string_view>

#include "host/anim/Animator.h"
#include "host/core/Component.h"

namespace GameFrame {

class IAnimationInter {
public:
    virtual ~IAnimationInter() = default;
    virtual void OnModelAnimationEvent(host::Animator* animation, std::string_view arg) = 0;
};

class AnimationEvent final : public host::Behaviour, public host::AnimationEventReceiver {
public:
    std::string_view TypeName() const override { return "AnimationEvent"; }
    IAnimationInter* SendTarget = nullptr;

    void OnAnimationEvent(const host::AnimationEventInfo& event) override {
        if (SendTarget) SendTarget->OnModelAnimationEvent(event.animator, event.stringParameter);
    }
};

}  // namespace GameFrame
