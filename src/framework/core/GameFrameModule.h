// GameFrameModule: base of the framework's core managers.
//
// GameFrameEntry creates each module on first request, keeps them in
// descending Priority (creation order among equals) and ticks and shuts them
// down in that order, except that modules the others read while they shut
// down (ShutdownLast above 0: the data-node tree, the settings) go after all
// the rest, lowest ShutdownLast first. Main thread only.
#pragma once

#include <cstdint>

namespace GameFrame {

class GameFrameModule {
public:
    virtual ~GameFrameModule() = default;
    // Higher ticks earlier: EventManager 7, ObjectPoolManager 6, FsmManager 1,
    // the rest 0, DebuggerManager -1, ProcedureManager -2.
    virtual int32_t Priority() const { return 0; }
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;
    // 0: shut down in list order. Above 0: after every module of a lower value.
    virtual int32_t ShutdownLast() const { return 0; }
};

}  // namespace GameFrame
