// TransitionData: what the full-screen transition does behind its fade.
//
// action1 runs once the screen is opaque, action2 0.2 s later; then the
// transition waits for the routine that waitIenumerator makes (when set)
// before it fades back. Pooled: the transition screen gives it back when it
// closes (or whoever ran it without the screen). Main thread only.
#pragma once

#include <functional>

#include "framework/core/ReferencePool.h"
#include "host/core/Routine.h"

class TransitionData final : public GameFrame::IReference {
public:
    std::function<void()> action1;
    std::function<void()> action2;
    // Makes the routine to wait for; none: no wait.
    std::function<host::Routine()> waitIenumerator;

    static TransitionData* Create(std::function<void()> action1, std::function<void()> action2,
                                  std::function<host::Routine()> waitIenumerator);
    void Clear() override;
};
