// FrameStats: percentiles from the bucketed frame times.
#include <gtest/gtest.h>

#include "app/FrameStats.h"

namespace {

// Feeds a thousand known frame times, given in seconds, to FrameStats and checks its percentiles,
// its maximum and the text of its report. The first report is taken before SetFirstFrame, so it
// can show that the first-frame line is left out until its time is known.
TEST(FrameStats, PercentilesAreWithinTheBucketWidth) {
    FrameStats s;
    EXPECT_EQ(s.Percentile(0.5), 0.0) << "no frames";
    // 1..1000 microseconds, once each.
    for (int i = 1; i <= 1000; ++i) s.Add(i * 1e-6);
    EXPECT_EQ(s.frames(), 1000);
    EXPECT_DOUBLE_EQ(s.max(), 1e-3);
    const struct {
        double p, expected;
    } table[] = {{0.5, 500e-6}, {0.9, 900e-6}, {0.99, 990e-6}, {1.0, 1e-3}, {0.0, 1e-6}};
    for (auto c : table) {
        SCOPED_TRACE(c.p);
        // The tolerance is relative: for the median of 500 us it is 10.5 us either way.
        EXPECT_NEAR(s.Percentile(c.p), c.expected, c.expected * 0.021);
        // The tolerance alone would let a percentile lie slightly above the longest frame; this
        // line rules that out.
        EXPECT_LE(s.Percentile(c.p), s.max());
    }
    EXPECT_GT(FrameStats::PeakMemoryBytes(), 0);
    const std::string report = s.Report(10.0, 2.0);
    EXPECT_NE(report.find("frames: 1000\n"), std::string::npos) << report;
    EXPECT_NE(report.find("speed: 5.0x real time (10.000 s simulated in 2.000 s)"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("first frame"), std::string::npos) << "not known: not reported";
    s.SetFirstFrame(0.25, {{"the window", 0.1}, {"the boot scene", 0.15}});
    EXPECT_NE(
        s.Report(10.0, 2.0).find("first frame after 250 ms: the window 100 ms, the boot scene 150 ms\n"),
        std::string::npos)
        << s.Report(10.0, 2.0);
    // 1..1000 us sum to 0.5005 s: a quarter of the run, 20x real time on the frames alone.
    EXPECT_NE(report.find("game frames: 0.50"), std::string::npos) << report;
    EXPECT_NE(
        report.find(" s in all, mean 500.5 us, 25 % of the run (20.0x real time on the frames alone)\n"),
        std::string::npos)
        << report;
}

}  // namespace
