/*
 * Pins down how frame times become percentiles and how the frames added to a report become its one
 * summary line.
 */
#include "app/window/frame_report.h"

#include <gtest/gtest.h>

namespace sw::app {
namespace {

TEST(FrameReport, PercentilesByNearestRank) {
    std::vector<double> ms;
    for (int i = 1; i <= 100; ++i) ms.push_back(101 - i);  // 100 down to 1
    EXPECT_EQ(percentile(ms, 50), 50);
    EXPECT_EQ(percentile(ms, 99), 99);
    EXPECT_EQ(percentile(ms, 100), 100);
    EXPECT_EQ(percentile({7.0}, 99), 7.0);
    EXPECT_EQ(percentile({}, 50), 0.0);
}

TEST(FrameReport, TheSummaryGivesTimesAndCountsPerFrame) {
    FrameReport r;
    FrameStats s;
    s.draws = 10;
    s.vertices = 1000;
    s.layers = 2;
    r.add(4.0, s);
    s.draws = 20;
    r.add(6.0, s);
    // With two frames the median's nearest rank is 0.5 * 2 = 1, which gives 4.00 and not the mean
    // of 5.00. Draws are averaged: (10 + 20) / 2 = 15.
    EXPECT_EQ(r.summary(),
              "frames 2: frame time median 4.00 ms, 95th percentile 6.00 ms, 99th percentile 6.00 "
              "ms; per frame 15.0 draws, 1000 vertices, 2.0 layers");
}

}  // namespace
}  // namespace sw::app
