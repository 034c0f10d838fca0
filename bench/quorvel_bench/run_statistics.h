// Summary figures of one processor and level's timed runs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

struct RunStatistics {
  double median = 0;
  double mean = 0;
  double stddev = 0;  // sample standard deviation (n - 1), 0 for a single run
  double min = 0;
  double max = 0;
};

// Throws std::invalid_argument for no runs.
RunStatistics Summarize(std::span<const double> timesMs);

// Megapixels per second for `pixels` blurred in `ms`; none unless ms > 0.
std::optional<double> ThroughputMps(int64_t pixels, double ms);
