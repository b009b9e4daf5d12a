// PXCoDelegator: the bundle's shared routine runner.
//
// Bundle code that is not a behaviour (the ads handler's load routines)
// starts its routines here, on the runner's scene singleton. The first step
// of a routine runs inside Coroutine; the handle is 0 when it has already
// finished there. A name given at start lets StopCoroutineEx stop every
// routine of that name. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "host/core/Routine.h"
#include "sdk/Singleton.h"

class PXCoDelegator : public SceneSingleton<PXCoDelegator> {
public:
    static host::RoutineId Coroutine(host::Routine routine, std::string name = {});
    static void StopCoroutineEx(host::RoutineId id);
    static void StopCoroutineEx(std::string_view name);
    static bool IsRunning(host::RoutineId id);

protected:
    void OnDestroy() override;

private:
    std::unordered_map<host::RoutineId, std::string> m_names;
};
