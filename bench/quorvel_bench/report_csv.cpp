/*
 * Writes one header row, then rows in processor order. An available processor gets one row per
 * measured level, with the reason left empty. An unavailable one gets a row for every requested
 * level, with runs 0, the figure fields empty and the reason filled.
 */
#include <fmt/format.h>
#include <fmt/ostream.h>

#include "report_formats.h"

namespace {

// Quoted only when it has to be, with inner quotes doubled.
std::string CsvField(const std::string& text) {
  // a,b"c becomes "a,b""c"; text without a comma, quote or line break is left as it is.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char ch : text) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + '"';
}

// fmt's "{}" prints a double in its shortest round-trip form; a missing value leaves the field
// empty.
std::string OrEmpty(const std::optional<double>& value) { return value ? fmt::format("{}", *value) : std::string(); }

}  // namespace

void WriteCsv(std::ostream& out, const BenchReport& report) {
  const int64_t pixels = report.context.Pixels();
  fmt::print(out,
             "processor,level,status,runs,median_ms,mean_ms,stddev_ms,min_ms,max_ms,throughput_mps,"
             "speedup_over_cpu,reason\n");
  for (const ProcessorResult& p : report.processors) {
    const char* name = ProcessorName(p.processor);
    if (!p.Available()) {
      for (const unsigned level : report.levels)
        fmt::print(out, "{},{},unavailable,0,,,,,,,,{}\n", name, level, CsvField(p.unavailableReason));
      continue;
    }
    for (const LevelResult& r : p.levels) {
      const RunStatistics& s = r.stats;
      // The speedup is present only on GPU rows, and only when the CPU also ran at that level.
      const std::optional<double> speedup = report.Speedup(p.processor, r.level);
      fmt::print(out, "{},{},ok,{},{},{},{},{},{},{},{},\n", name, r.level, r.runsMs.size(), s.median, s.mean,
                 s.stddev, s.min, s.max, OrEmpty(ThroughputMps(pixels, s.median)), OrEmpty(speedup));
    }
  }
}
