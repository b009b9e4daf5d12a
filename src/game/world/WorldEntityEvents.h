// CheckAllBrickEventArg: a brick of the pit lost its last hit point.
//
// Fired by the brick entity (the sender) as it hides; the world entity then
// asks the world whether the layer is cleared. The other pit event, a new
// layer laid (ShowDestroyBrickEventArg), is the world state's own. Pooled
// and only valid during dispatch.
#pragma once

#include "framework/core/EventPool.h"

class CheckAllBrickEventArg final : public GameFrame::EventArgs<CheckAllBrickEventArg> {
public:
    static CheckAllBrickEventArg* Create() { return Acquire(); }
};
