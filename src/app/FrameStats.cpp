// FrameStats: bucketed frame times and the --stats report.
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace {
// Buckets from 100 ns up, each 2 % wider than the last: 1,000 of them reach past an hour.
constexpr double kFirst = 1e-7;
constexpr double kRatio = 1.02;
constexpr int kBuckets = 1000;

// Bucket b holds times above UpperEdge(b - 1) and up to UpperEdge(b): the logs give the number of
// 2 % steps above kFirst, the cast drops the fraction and the + 1 moves to the edge above. For 1
// ms the quotient is about 465.1, so the bucket is 466, whose upper edge is about 1.018 ms.
int BucketOf(double seconds) {
    // Zero must leave here, since its logarithm is minus infinity and has no int value.
    if (seconds <= kFirst) return 0;
    int b = static_cast<int>(std::log(seconds / kFirst) / std::log(kRatio)) + 1;
    return std::clamp(b, 0, kBuckets - 1);
}
// The upper edge of bucket b.
double UpperEdge(int b) {
    return kFirst * std::pow(kRatio, b);
}
}  // namespace

FrameStats::FrameStats() : m_buckets(kBuckets, 0) {}

void FrameStats::Add(double seconds) {
    // A negative time counts as 0, and so does NaN, because std::max returns its first argument
    // when the comparison is false.
    seconds = std::max(0.0, seconds);
    ++m_buckets[static_cast<size_t>(BucketOf(seconds))];
    ++m_count;
    m_total += seconds;
    m_max = std::max(m_max, seconds);
}

double FrameStats::Percentile(double p) const {
    if (m_count == 0) return 0;
    // The rank is the position of the wanted frame in sorted order, rounded up: with 10 frames, p
    // = 0.99 gives 9.9 and so the 10th.
    const auto rank = static_cast<int64_t>(std::ceil(std::clamp(p, 0.0, 1.0) * static_cast<double>(m_count)));
    int64_t seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += m_buckets[static_cast<size_t>(b)];
        // A rank of at least 1 keeps p = 0 from stopping at an empty first bucket. The cap matters
        // because an edge can lie above the times in its bucket: a lone 1 ms frame gives 1 ms, not
        // 1.018 ms.
        if (seen >= std::max<int64_t>(rank, 1)) return std::min(UpperEdge(b), m_max);
    }
    return m_max;
}

std::string FrameStats::StartupSteps() const {
    std::string out;
    for (const auto& [name, seconds] : m_startup)
        out += fmt::format("{}{} {:.0f} ms", out.empty() ? "" : ", ", name, seconds * 1e3);
    return out;
}

double FrameStats::ProcessCpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int64_t FrameStats::PeakMemoryBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<int64_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
}

// Peak memory is read during this call, while the CPU time and the first frame appear only if
// their setters ran before.
std::string FrameStats::Report(double simulatedSeconds, double wallSeconds) const {
    std::string out;
    out += fmt::format("frames: {}\n", m_count);
    if (m_firstFrame >= 0) {
        out += fmt::format("first frame after {:.0f} ms", m_firstFrame * 1e3);
        if (!m_startup.empty()) out += ": " + StartupSteps();
        out += '\n';
    }
    // Microseconds: a headless frame is far below a millisecond.
    out += fmt::format("frame time: p50 {:.1f} us, p90 {:.1f} us, p99 {:.1f} us, max {:.1f} us\n",
                       Percentile(0.50) * 1e6, Percentile(0.90) * 1e6, Percentile(0.99) * 1e6, m_max * 1e6);
    if (wallSeconds > 0)
        out += fmt::format("speed: {:.1f}x real time ({:.3f} s simulated in {:.3f} s)\n",
                           simulatedSeconds / wallSeconds, simulatedSeconds, wallSeconds);
    else
        out += fmt::format("speed: {:.3f} s simulated in no measurable time\n", simulatedSeconds);
    // The frames' own cost, apart from what the run spent around them (start, the end, waiting).
    if (m_count > 0) {
        out += fmt::format("game frames: {:.3f} s in all, mean {:.1f} us", m_total,
                           m_total / static_cast<double>(m_count) * 1e6);
        if (wallSeconds > 0) out += fmt::format(", {:.0f} % of the run", 100.0 * m_total / wallSeconds);
        // The frames may all have measured 0, so the total needs its own check before the
        // division.
        if (m_total > 0)
            out += fmt::format(" ({:.1f}x real time on the frames alone)", simulatedSeconds / m_total);
        out += '\n';
    }
    if (m_cpuSeconds >= 0) out += fmt::format("cpu time of the process: {:.3f} s\n", m_cpuSeconds);
    out +=
        fmt::format("peak memory: {:.1f} MB\n", static_cast<double>(PeakMemoryBytes()) / (1024.0 * 1024.0));
    return out;
}
