// Time: the frame clock that every layer reads.
//
// The engine advances it once a frame; everything else only reads it. Main
// thread only. Game time is scaled and clamped; real time is neither.
#pragma once

#include <cstdint>

namespace host {

class Time {
public:
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    // Scaled frame time, the real frame time clamped to MaximumDeltaTime first.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled seconds since start (sum of DeltaTime).
    static double GameTime();
    // Unscaled seconds since start (sum of the clamped unscaled frame times).
    static double UnscaledTime();
    // Seconds of real time since start, unclamped.
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int64_t FrameCount();

    // Engine use: start a new frame that lasted realSeconds.
    static void Advance(double realSeconds);
    // Engine and test use: back to frame 0, scale 1.
    static void Reset();
};

}  // namespace host
