// ShowLoadingProgress: the loading screen's progress event.
//
// A pooled game event with the fraction loaded (0..1) for a loading screen
// to show. The boot of this game does not fire it; it is kept so a loading
// screen can be added without a new event. Main thread only.
#pragma once

#include "framework/core/EventPool.h"

class ShowLoadingProgress final : public GameFrame::EventArgs<ShowLoadingProgress> {
public:
    float Progress = 0.0f;

    static ShowLoadingProgress* Create(float progress) {
        ShowLoadingProgress* e = Acquire();
        e->Progress = progress;
        return e;
    }
    void Clear() override { Progress = 0.0f; }
};
