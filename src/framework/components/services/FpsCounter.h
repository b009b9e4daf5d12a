// FpsCounter: frames per second over a fixed interval of real time.
//
// Update counts frames and real seconds; whenever the interval's time runs
// out the rate becomes frames / seconds counted (0 when no time passed),
// both counts restart and a new interval begins. An interval of 0 or less is
// refused with "OnUpdate interval is invalid." and leaves the counter unset.
#pragma once

#include <cstdint>

namespace GameFrame {

class FpsCounter {
public:
    explicit FpsCounter(float updateInterval);
    float UpdateInterval() const { return m_UpdateInterval; }
    void SetUpdateInterval(float updateInterval);
    float CurrentFps() const { return m_CurrentFps; }
    void Update(float elapseSeconds, float realElapseSeconds);
    void Reset();

private:
    float m_UpdateInterval = 0;
    float m_CurrentFps = 0;
    int32_t m_Frames = 0;
    float m_Accumulator = 0;
    float m_TimeLeft = 0;
};

}  // namespace GameFrame
