// CameraNudge: one dip at a time, shaped to start and end at rest.
#include "host/camera/CameraNudge.h"

#include <algorithm>
#include <cmath>

#include "host/core/Time.h"

namespace host {

namespace {
struct Nudge {
    double start = -1.0;
    float strength = 0.0f;
};
Nudge g_nudge;
}  // namespace

void CameraNudge::Request(float strength) {
    if (!(strength > 0.0f)) return;
    const double now = Time::UnscaledTime();
    const bool running = g_nudge.start >= 0.0 && now - g_nudge.start < Duration;
    g_nudge.strength = running ? std::max(g_nudge.strength, strength) : strength;
    g_nudge.start = now;
}

glm::vec3 CameraNudge::Offset() {
    if (g_nudge.start < 0.0) return glm::vec3(0.0f);
    const double t = Time::UnscaledTime() - g_nudge.start;
    if (t < 0.0 || t >= Duration) return glm::vec3(0.0f);
    // Down and back up once, easing out: sin(pi f) (1 - f).
    const float f = static_cast<float>(t) / Duration;
    const float depth = std::sin(3.14159265f * f) * (1.0f - f);
    return glm::vec3(0.0f, -g_nudge.strength * depth, 0.0f);
}

void CameraNudge::Reset() {
    g_nudge = Nudge{};
}

}  // namespace host
