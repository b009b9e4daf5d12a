// GameFrameComponent: base of every framework component (events, data, UI, ...).
//
// A component registers with GameEntry when its object is created (Awake) and
// leaves the registry when it is destroyed, so GameEntry never hands out a
// component whose object is gone. Subclasses that override Awake or
// OnDestroy call the base first. Main thread only.
#pragma once

#include "host/core/Component.h"

namespace GameFrame {

class GameFrameComponent : public host::Behaviour {
protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace GameFrame
