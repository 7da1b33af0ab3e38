// The run summary's percentile: nearest rank, so 99 frames in a hundred are at most the p99.
#include "FrameStats.h"
#include <gtest/gtest.h>

// Runs a table of samples through Percentile and compares each result with the value at the
// nearest rank. With 100 frames the p99 is the 99th smallest, so one slow frame leaves 0.2 and two
// give 9.0. Cases are const, so each call gets its own mutable copy of the values.
TEST(FrameStats, NearestRankPercentile)
{
    struct Case
    {
        const char* what;
        std::vector<double> values;
        double share, expected;
    };
    std::vector<double> oneSlow(100, 0.2), twoSlow(100, 0.2);
    oneSlow[37] = 9.0;
    twoSlow[12] = twoSlow[80] = 9.0;
    std::vector<double> ramp;
    for (int i = 1; i <= 200; ++i)
        ramp.push_back(201 - i);
    const Case cases[] = {
        {"no frames", {}, 0.99, 0.0},
        {"one frame", {3.0}, 0.99, 3.0},
        {"one slow frame in a hundred is beyond the p99", oneSlow, 0.99, 0.2},
        {"two slow frames in a hundred are the p99", twoSlow, 0.99, 9.0},
        {"a ramp of 200, unsorted", ramp, 0.99, 198.0},
        {"the median of a ramp", ramp, 0.5, 100.0},
        {"share 1 is the maximum", ramp, 1.0, 200.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<double> v = c.values;
        EXPECT_DOUBLE_EQ(app::Percentile(v, c.share), c.expected);
    }
}
