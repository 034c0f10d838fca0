// A one-line progress bar on stderr with the processor, the level and the
// time left; silent unless stderr is a terminal.
#pragma once

#include <chrono>

#include "processor.h"

class ProgressBar {
 public:
  ProgressBar(int totalRuns, bool enabled);
  ~ProgressBar();  // clears the line
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void RunDone(Processor processor, unsigned level);
  // Counted runs that will not happen after all.
  void Skip(int runs);

 private:
  void Draw(Processor processor, unsigned level) const;

  int m_total;
  int m_done = 0;
  bool m_enabled;
  std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};
