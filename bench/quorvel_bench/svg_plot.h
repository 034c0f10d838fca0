// Median time against blur level, one line per processor, as a standalone
// SVG image a browser can show.
#pragma once

#include <ostream>

#include "bench_report.h"

void WriteSvgPlot(std::ostream& out, const BenchReport& report);
