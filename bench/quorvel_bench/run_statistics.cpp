/*
 * Reduces one level's timed runs to median, mean, sample standard deviation, minimum and maximum,
 * computed from a sorted copy, and converts a median into megapixels per second.
 */
#include "run_statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <vector>

RunStatistics Summarize(std::span<const double> timesMs) {
  // LevelResult is built only from a full set of timed runs, which holds at least 1 value.
  if (timesMs.empty()) throw std::invalid_argument("no runs to summarize");
  std::vector<double> sorted(timesMs.begin(), timesMs.end());
  std::sort(sorted.begin(), sorted.end());

  const size_t n = sorted.size();
  RunStatistics s;
  // An odd count takes the middle value; an even count averages the two middle values, so {1, 2,
  // 3, 4} gives 2.5.
  s.median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  s.mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / double(n);
  // A single run leaves stddev at its default, since the n − 1 divisor would be zero.
  if (n > 1) {
    double squares = 0;
    for (const double t : sorted) squares += (t - s.mean) * (t - s.mean);
    s.stddev = std::sqrt(squares / double(n - 1));
  }
  s.min = sorted.front();
  s.max = sorted.back();
  return s;
}

std::optional<double> ThroughputMps(int64_t pixels, double ms) {
  // Zero, negative and NaN times give no figure. Otherwise pixels per microsecond, which equals
  // millions per second: 250000 pixels in 2 ms gives 125.
  if (!(ms > 0)) return std::nullopt;
  return double(pixels) / (ms * 1000.0);
}
