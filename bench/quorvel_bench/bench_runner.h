// The benchmark loop: for each processor and level, warm-up runs and then
// timed runs, each one run command of the view.
#pragma once

#include <vector>

#include "bench_options.h"
#include "bench_report.h"
#include "progress_bar.h"
#include "view_session.h"

// A GPU that `gpu` says is missing, or that the view cannot set up, is
// reported unavailable with the reason instead of being timed.
std::vector<ProcessorResult> RunBenchmark(ViewSession& session, const BenchOptions& options,
                                          const GpuDescription& gpu, ProgressBar& progress);

// How many runs RunBenchmark will make at most.
int PlannedRuns(const BenchOptions& options, const GpuDescription& gpu);
