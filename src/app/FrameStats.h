// FrameStats: what --stats prints at the end of a run.
//
// Frame times go into logarithmic buckets (2 % wide), so a run of any length
// keeps a fixed, small memory and the percentiles are within 2 %. Peak memory
// comes from getrusage. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class FrameStats {
public:
    FrameStats();
    // One frame's own cost (Engine::Step, without the wait for the next frame), in seconds of wall time.
    void Add(double seconds);
    int64_t frames() const { return m_count; }
    double total() const { return m_total; }
    double max() const { return m_max; }
    // The frame time below which fraction p (0..1) of the frames fall; 0 without frames.
    double Percentile(double p) const;

    // When the first frame was done, in seconds after the program started,
    // and the steps that took that time (name, seconds), in order.
    void SetFirstFrame(double secondsAfterLaunch, std::vector<std::pair<std::string, double>> steps = {}) {
        m_firstFrame = secondsAfterLaunch;
        m_startup = std::move(steps);
    }
    double firstFrame() const { return m_firstFrame; }
    // "the window 120 ms, the boot scene 40 ms", or "" without steps.
    std::string StartupSteps() const;

    // The CPU time (user and system) the process had used at the run's end, in seconds.
    void SetCpuTime(double seconds) { m_cpuSeconds = seconds; }

    // The lines --stats prints.
    std::string Report(double simulatedSeconds, double wallSeconds) const;

    // The CPU time the process has used so far (every thread), in seconds.
    static double ProcessCpuSeconds();
    // Peak resident memory of the process, in bytes.
    static int64_t PeakMemoryBytes();

private:
    std::vector<int64_t> m_buckets;
    int64_t m_count = 0;
    double m_total = 0;
    double m_max = 0;
    double m_firstFrame = -1;  // not known
    std::vector<std::pair<std::string, double>> m_startup;
    double m_cpuSeconds = -1;  // not known
};
