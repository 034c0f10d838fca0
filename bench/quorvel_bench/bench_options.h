// The command line of quorvel-bench.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "processor.h"

// The levels the window's timer cycles through.
inline constexpr std::array<unsigned, 11> kWindowBlurLevels = {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31};

enum class OutputFormat { Table, Json, Csv };

struct PatternSize {
  int width = 0;
  int height = 0;
};

struct BenchOptions {
  std::vector<Processor> processors;  // cpu before gpu
  std::vector<unsigned> levels;       // ascending, no repeats
  int warmupRuns = 3;
  int timedRuns = 30;
  std::string imageFile;                   // empty: the default image
  std::optional<PatternSize> patternSize;  // the ring pattern at another size
  OutputFormat format = OutputFormat::Table;
  std::string outputFile;  // empty: stdout
  std::string plotFile;    // empty: no plot
};

struct CommandLine {
  std::optional<BenchOptions> options;  // none when help was asked for
  std::string help;
};

// Throws UsageError with a one-line reason.
CommandLine ParseCommandLine(int argc, const char* const* argv);
