/*
 * Prints the context block, a column header, one row per measured level for each available
 * processor, a single "unavailable" row for each processor that did not run, and closing notes on
 * how the figures are defined.
 */
#include <fmt/format.h>
#include <fmt/ostream.h>

#include "report_formats.h"

namespace {

// The header row uses this same format, so the titles line up with the figures. Figures are passed
// in as preformatted strings, so only width and alignment apply.
constexpr const char* kRowFormat = "{:<9} {:>5} {:>10} {:>10} {:>10} {:>10} {:>10} {:>9} {:>8}\n";

std::string GpuLine(const GpuDescription& gpu) {
  if (!gpu.available) return "none: " + gpu.reason;
  return fmt::format("{}, {} multiprocessors, {} MHz", gpu.name, gpu.multiprocessors, gpu.clockMHz);
}

template <typename T>
std::string Figure(const std::optional<T>& value, const char* format) {
  // The format arrives as a runtime char*, so fmt::runtime is required. A missing value prints as
  // "-".
  return value ? fmt::format(fmt::runtime(format), *value) : std::string("-");
}

}  // namespace

void WriteTable(std::ostream& out, const BenchReport& report) {
  const BenchContext& c = report.context;
  fmt::print(out, "Quorvel blur benchmark: {} warm-up + {} timed runs per processor and level\n", c.warmupRuns,
             c.timedRuns);
  fmt::print(out, "CPU      {}, {} threads\n", c.cpuModel, c.cpuThreads);
  fmt::print(out, "GPU      {}\n", GpuLine(c.gpu));
  fmt::print(out, "Image    {}, {} x {}\n", c.imageName, c.width, c.height);
  fmt::print(out, "Library  {}\n\n", c.libraryPath);

  fmt::print(out, kRowFormat, "processor", "level", "median ms", "mean ms", "stddev ms", "min ms", "max ms", "MP/s",
             "speedup");
  for (const ProcessorResult& p : report.processors) {
    if (!p.Available()) {
      // Unlike CSV and JSON, an unavailable processor takes a single line here, with "all" in the
      // level column.
      fmt::print(out, "{:<9} {:>5}   unavailable: {}\n", ProcessorName(p.processor), "all", p.unavailableReason);
      continue;
    }
    for (const LevelResult& r : p.levels) {
      const RunStatistics& s = r.stats;
      const std::optional<double> speedup = report.Speedup(p.processor, r.level);
      fmt::print(out, kRowFormat, ProcessorName(p.processor), r.level, fmt::format("{:.3f}", s.median),
                 fmt::format("{:.3f}", s.mean), fmt::format("{:.3f}", s.stddev), fmt::format("{:.3f}", s.min),
                 fmt::format("{:.3f}", s.max), Figure(ThroughputMps(c.Pixels(), s.median), "{:.1f}"),
                 Figure(speedup, "{:.2f}x"));
    }
  }
  fmt::print(out,
             "\nTimes are the library's GetDiffTime in ms; stddev is the sample standard deviation; "
             "MP/s is pixels / median;\nspeedup is the CPU median / the GPU median at the same level.\n");
}
