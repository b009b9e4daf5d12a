// RoutineRunner: runs routines that belong to no particular object.
//
// Code without a Behaviour of its own (data modules, static helpers) starts its
// routines here. They run on one process-wide host object named "Coroutine" at
// the root of the current scene, made on first use with a RoutineRunnerHost
// component. Disabling that object (or its component) stops all its routines
// and destroys it; the next Start makes a fresh one. The host lives in the
// scene, so clearing the scene or ending the engine ends it too. Main thread only.
#pragma once

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Routine.h"

class RoutineRunner {
public:
    static constexpr const char* HostName = "Coroutine";

    // Runs the routine's first step now; yields its id (0 when it already
    // finished, or when there is no engine to run it on, which is logged).
    static host::RoutineId Start(host::Routine routine);
    // Stops a routine started here; unknown ids are ignored.
    static void Stop(host::RoutineId id);
    // The current host object, or nullptr before the first Start.
    static host::GameObject* Host();
};

class RoutineRunnerHost final : public host::Behaviour {
protected:
    void OnDisable() override;
    void OnDestroy() override;
};
