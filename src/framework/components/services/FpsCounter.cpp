// FpsCounter: the interval bookkeeping.
#include "framework/components/services/FpsCounter.h"

#include "framework/core/GameFrameLog.h"

namespace GameFrame {

// Measures a frame rate by counting frames and real seconds until an interval runs out. Update
// does the counting, and an accepted interval change restarts it through Reset. An interval
// refused at construction stays 0, which makes Update return at once.
FpsCounter::FpsCounter(float updateInterval) {
    SetUpdateInterval(updateInterval);
}

void FpsCounter::SetUpdateInterval(float updateInterval) {
    if (updateInterval <= 0) {
        Log::Error("OnUpdate interval is invalid.");
        return;
    }
    m_UpdateInterval = updateInterval;
    Reset();
}

void FpsCounter::Reset() {
    m_CurrentFps = 0;
    m_Frames = 0;
    m_Accumulator = 0;
    m_TimeLeft = m_UpdateInterval;
}

void FpsCounter::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_UpdateInterval <= 0) return;
    ++m_Frames;
    m_Accumulator += realElapseSeconds;
    m_TimeLeft -= realElapseSeconds;
    if (m_TimeLeft > 0) return;
    m_CurrentFps = m_Accumulator > 0 ? static_cast<float>(m_Frames) / m_Accumulator : 0;
    m_Frames = 0;
    m_Accumulator = 0;
    // Adding instead of assigning carries the overshoot over: with an interval of 0.5 and -0.02
    // left, the next one lasts 0.48.
    m_TimeLeft += m_UpdateInterval;
}

}  // namespace GameFrame
