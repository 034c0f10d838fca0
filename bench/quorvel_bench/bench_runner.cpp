/*
 * Runs every requested processor in order, and within each one every level in ascending order. A
 * GPU that DescribeGpu found missing is recorded as unavailable without any runs. PlannedRuns
 * counts runs with the same skip rule, and RunBenchmark gives back to the progress bar whatever
 * runs it ends up not making.
 */
#include "bench_runner.h"

namespace {

constexpr const char* kDeviceSetupFailed = "InitCudaDevice could not set up the GPU";

bool Skipped(Processor processor, const GpuDescription& gpu) { return processor == Processor::Gpu && !gpu.available; }

int RunsPerProcessor(const BenchOptions& options) {
  // With 3 warm-ups, 30 timed runs and all 11 levels, that is 33 × 11 = 363 runs.
  return (options.warmupRuns + options.timedRuns) * int(options.levels.size());
}

}  // namespace

int PlannedRuns(const BenchOptions& options, const GpuDescription& gpu) {
  int runs = 0;
  for (const Processor processor : options.processors)
    if (!Skipped(processor, gpu)) runs += RunsPerProcessor(options);
  return runs;
}

std::vector<ProcessorResult> RunBenchmark(ViewSession& session, const BenchOptions& options,
                                          const GpuDescription& gpu, ProgressBar& progress) {
  std::vector<ProcessorResult> results;
  for (const Processor processor : options.processors) {
    ProcessorResult& result = results.emplace_back();
    result.processor = processor;
    if (Skipped(processor, gpu)) {
      result.unavailableReason = gpu.reason;
      continue;
    }

    int runsDone = 0;
    for (const unsigned level : options.levels) {
      session.StepToLevel(level);
      std::vector<double> times;
      for (int run = 0; run < options.warmupRuns + options.timedRuns; ++run) {
        // An empty result from Run ends this level early; it is taken as the view failing to set
        // up the device.
        const std::optional<double> ms = session.Run(processor);
        if (!ms) break;
        if (run >= options.warmupRuns) times.push_back(*ms);
        progress.RunDone(processor, level);
        ++runsDone;
      }
      // One short level discards every level of this processor. The runs still planned go back to
      // the bar: failing at the start of the second level after 33 runs skips 363 − 33 = 330.
      if (times.size() != size_t(options.timedRuns)) {
        result.unavailableReason = kDeviceSetupFailed;
        result.levels.clear();
        progress.Skip(RunsPerProcessor(options) - runsDone);
        break;
      }
      result.levels.emplace_back(level, std::move(times));
    }
  }
  return results;
}
