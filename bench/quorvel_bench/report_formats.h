// The three ways results leave the program.
#pragma once

#include <ostream>

#include "bench_report.h"

// Aligned text for people: the context, then one line per processor and level.
void WriteTable(std::ostream& out, const BenchReport& report);

// A context object and one record per processor and level, every run's time
// included so that the figures can be recomputed.
void WriteJson(std::ostream& out, const BenchReport& report);

// A header line, then one row per processor and level.
void WriteCsv(std::ostream& out, const BenchReport& report);
