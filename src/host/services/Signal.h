// Signal: the events of the service clients, which their owners raise.
//
// A Signal is a HandlerList (host/core/HandlerList.h) and keeps its rules:
// Add returns an id for Remove, a handler may add or remove handlers (itself
// included) while it runs, a removed one is not called again. Main thread only.
#pragma once

#include "host/core/HandlerList.h"

namespace host {

template <class... Args>
using Signal = HandlerList<void(Args...)>;

}  // namespace host
