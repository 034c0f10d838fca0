/*
 * Builds a single ordered JSON document: a context object, then a results array with one record
 * per processor and level. An available processor contributes a full record per measured level. An
 * unavailable one gets a short record for each requested level.
 */
#include <nlohmann/json.hpp>

#include "report_formats.h"

namespace {

// Keys stay in the order written, context first.
using json = nlohmann::ordered_json;

json Context(const BenchContext& c) {
  // A GPU that is present contributes its name, multiprocessors and clock; an absent one
  // contributes only its reason.
  json gpu = {{"available", c.gpu.available}};
  if (c.gpu.available) {
    gpu["name"] = c.gpu.name;
    gpu["multiprocessors"] = c.gpu.multiprocessors;
    gpu["clock_mhz"] = c.gpu.clockMHz;
  } else {
    gpu["reason"] = c.gpu.reason;
  }
  return {
      {"cpu", {{"model", c.cpuModel}, {"threads", c.cpuThreads}}},
      {"gpu", gpu},
      {"image", {{"name", c.imageName}, {"width", c.width}, {"height", c.height}}},
      {"library", c.libraryPath},
      {"warmup_runs", c.warmupRuns},
      {"timed_runs", c.timedRuns},
      {"time_unit", "ms"},
      {"stddev", "sample"},
  };
}

// Optional figures are null rather than absent, so every record has the same keys.
json OrNull(const std::optional<double>& value) { return value ? json(*value) : json(nullptr); }

// These records carry only these four keys, none of the figure keys.
json UnavailableRecord(const ProcessorResult& p, unsigned level) {
  return {{"processor", ProcessorName(p.processor)}, {"level", level}, {"available", false},
          {"reason", p.unavailableReason}};
}

json Record(const BenchReport& report, const ProcessorResult& p, const LevelResult& r) {
  const RunStatistics& s = r.stats;
  return {
      {"processor", ProcessorName(p.processor)},
      {"level", r.level},
      {"available", true},
      {"runs_ms", r.runsMs},
      {"median_ms", s.median},
      {"mean_ms", s.mean},
      {"stddev_ms", s.stddev},
      {"min_ms", s.min},
      {"max_ms", s.max},
      {"throughput_mps", OrNull(ThroughputMps(report.context.Pixels(), s.median))},
      {"speedup_over_cpu", OrNull(report.Speedup(p.processor, r.level))},
  };
}

}  // namespace

void WriteJson(std::ostream& out, const BenchReport& report) {
  // Starting from an explicit array makes an empty result print as [] rather than null.
  json results = json::array();
  for (const ProcessorResult& p : report.processors) {
    if (p.Available())
      for (const LevelResult& r : p.levels) results.push_back(Record(report, p, r));
    else
      for (const unsigned level : report.levels) results.push_back(UnavailableRecord(p, level));
  }
  // dump(2) indents by two spaces, and ordered_json keeps context ahead of results.
  out << json{{"context", Context(report.context)}, {"results", results}}.dump(2) << '\n';
}
