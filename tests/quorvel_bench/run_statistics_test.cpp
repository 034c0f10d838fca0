/*
 * Checks that Summarize gives the median, mean, sample standard deviation, minimum and maximum of
 * small hand-worked sets of runs. It also checks that reversing the runs changes neither the
 * median nor the deviation, and that an empty set throws invalid_argument. ThroughputMps turns
 * pixels and milliseconds into megapixels per second and gives no value for a time that is zero or
 * negative.
 */
#include "run_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Case {
  const char* name;
  std::vector<double> runs;
  RunStatistics expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Summary : public testing::TestWithParam<Case> {};

TEST_P(Summary, GivesMedianMeanSampleDeviationAndRange) {
  const Case& c = GetParam();
  const RunStatistics s = Summarize(c.runs);
  EXPECT_DOUBLE_EQ(c.expected.median, s.median);
  EXPECT_DOUBLE_EQ(c.expected.mean, s.mean);
  EXPECT_DOUBLE_EQ(c.expected.stddev, s.stddev);
  EXPECT_DOUBLE_EQ(c.expected.min, s.min);
  EXPECT_DOUBLE_EQ(c.expected.max, s.max);
}

TEST_P(Summary, IgnoresTheOrderOfRuns) {
  std::vector<double> runs = GetParam().runs;
  std::reverse(runs.begin(), runs.end());
  const RunStatistics reversed = Summarize(runs);
  const RunStatistics original = Summarize(GetParam().runs);
  EXPECT_DOUBLE_EQ(original.median, reversed.median);
  EXPECT_DOUBLE_EQ(original.stddev, reversed.stddev);
}

// Each expected set lists median, mean, stddev, min and max. For {2, 4, 4, 4, 5, 5, 7, 9} the mean
// is 5, the squared deviations sum to 32 and are divided by 8 − 1 = 7, and the middle pair 4 and 5
// gives the median 4.5.
INSTANTIATE_TEST_SUITE_P(Runs, Summary, testing::Values(
    Case{"SingleRunHasNoSpread", {2.5}, {2.5, 2.5, 0.0, 2.5, 2.5}},
    Case{"OddCountTakesTheMiddle", {3.0, 1.0, 2.0}, {2.0, 2.0, 1.0, 1.0, 3.0}},
    Case{"EvenCountAveragesTheMiddlePair", {4.0, 1.0, 3.0, 2.0}, {2.5, 2.5, std::sqrt(5.0 / 3.0), 1.0, 4.0}},
    Case{"DividesByCountLessOne", {2, 4, 4, 4, 5, 5, 7, 9}, {4.5, 5.0, std::sqrt(32.0 / 7.0), 2.0, 9.0}},
    Case{"EqualRunsHaveNoSpread", {0.75, 0.75, 0.75}, {0.75, 0.75, 0.0, 0.75, 0.75}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Summary, RefusesNoRuns) { EXPECT_THROW(Summarize({}), std::invalid_argument); }

TEST(Throughput, IsMegapixelsPerSecondOfPositiveTimes) {
  // 1,000,000 pixels in 1 ms is 1 megapixel per millisecond, which is 1000 per second; 250,000
  // pixels in 500 ms gives 0.5.
  EXPECT_DOUBLE_EQ(1000.0, ThroughputMps(1000000, 1.0).value());
  EXPECT_DOUBLE_EQ(0.5, ThroughputMps(250000, 500.0).value());
  EXPECT_FALSE(ThroughputMps(1000000, 0.0).has_value());
  EXPECT_FALSE(ThroughputMps(1000000, -1.0).has_value());
}

}  // namespace
