// Everything one benchmark produces: where it ran and what each processor
// and level measured. The output formats only read this.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "processor.h"
#include "run_statistics.h"

struct GpuDescription {
  bool available = false;
  std::string reason;  // why not, when unavailable
  std::string name;
  int multiprocessors = 0;
  int clockMHz = 0;
};

struct BenchContext {
  std::string cpuModel;
  unsigned cpuThreads = 0;
  GpuDescription gpu;
  std::string imageName;
  int width = 0;
  int height = 0;
  std::string libraryPath;
  int warmupRuns = 0;
  int timedRuns = 0;

  int64_t Pixels() const { return int64_t{width} * height; }
};

struct LevelResult {
  LevelResult(unsigned level, std::vector<double> runsMs);
  unsigned level;
  std::vector<double> runsMs;
  RunStatistics stats;
};

struct ProcessorResult {
  Processor processor = Processor::Cpu;
  std::string unavailableReason;  // empty when it ran
  std::vector<LevelResult> levels;

  bool Available() const { return unavailableReason.empty(); }
};

struct BenchReport {
  BenchContext context;
  std::vector<unsigned> levels;  // as requested, ascending
  std::vector<ProcessorResult> processors;

  const LevelResult* Find(Processor processor, unsigned level) const;
  // For the GPU's results: how many times faster it blurred than the CPU at
  // this level (ratio of medians). None for the CPU or unless both ran.
  std::optional<double> Speedup(Processor processor, unsigned level) const;
};
