// Time: state advanced by the engine.
#include "host/core/Time.h"

#include <algorithm>

namespace host {

namespace {
// Keeps the frame clock in one file-local struct: Advance moves it on by a frame, the getters read
// it back, and Reset assigns a fresh struct, so the defaults here are also the start state.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double gameTime = 0;
    double unscaledTime = 0;
    double realtime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
};
TimeState g_time;
}  // namespace

float Time::DeltaTime() {
    return g_time.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return g_time.unscaledDeltaTime;
}
double Time::GameTime() {
    return g_time.gameTime;
}
double Time::UnscaledTime() {
    return g_time.unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return g_time.realtime;
}
float Time::TimeScale() {
    return g_time.timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so game time can stop but not run backwards.
    g_time.timeScale = std::max(0.0f, scale);
}
int64_t Time::FrameCount() {
    return g_time.frameCount;
}

void Time::Advance(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    g_time.realtime += realSeconds;
    // With a scale of 0.5, a 2 s frame adds 2 to realtime, 1/3 to unscaledTime and about 0.167 to
    // gameTime.
    float clamped = static_cast<float>(std::min<double>(realSeconds, MaximumDeltaTime));
    g_time.unscaledDeltaTime = clamped;
    g_time.unscaledTime += clamped;
    g_time.deltaTime = clamped * g_time.timeScale;
    g_time.gameTime += g_time.deltaTime;
    ++g_time.frameCount;
}

void Time::Reset() {
    g_time = TimeState{};
}

}  // namespace host
