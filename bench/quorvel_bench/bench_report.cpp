/*
 * Look-ups over the stored results, used by every output format.
 */
#include "bench_report.h"

// Members are initialised in declaration order, so runsMs already holds the moved-in times when
// Summarize reads this->runsMs; the parameter itself has been moved from by then.
LevelResult::LevelResult(unsigned level, std::vector<double> runsMs)
    : level(level), runsMs(std::move(runsMs)), stats(Summarize(this->runsMs)) {}

const LevelResult* BenchReport::Find(Processor processor, unsigned level) const {
  for (const ProcessorResult& p : processors) {
    if (p.processor != processor) continue;
    for (const LevelResult& r : p.levels)
      if (r.level == level) return &r;
  }
  return nullptr;
}

std::optional<double> BenchReport::Speedup(Processor processor, unsigned level) const {
  if (processor != Processor::Gpu) return std::nullopt;
  const LevelResult* cpu = Find(Processor::Cpu, level);
  const LevelResult* gpu = Find(Processor::Gpu, level);
  // !(median > 0) rejects zero as well as NaN, so the division never divides by zero.
  if (!cpu || !gpu || !(gpu->stats.median > 0)) return std::nullopt;
  return cpu->stats.median / gpu->stats.median;
}
