// PathRefresh: the asynchronous rescan of the walkable graph.
//
// RefreshNavigation() is a routine: it starts a scan of every graph of the
// engine's navigation and does one step of it a frame until the scan says it
// is done. The scan is released when it is done or when the routine is
// stopped before (the previous graph then stays in use). Without a
// navigation it ends at once. onDone, when given, runs after the last step
// (not when the routine is stopped). Main thread only.
#pragma once

#include <functional>

#include "host/core/Routine.h"

host::Routine RefreshNavigation(std::function<void()> onDone = nullptr);
