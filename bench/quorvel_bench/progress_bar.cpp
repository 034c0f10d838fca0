/*
 * Counts finished runs against a planned total and redraws one stderr line after each run; Skip
 * lowers the total when runs are dropped. The bar is disabled when stderr is not a terminal or
 * when nothing is planned, and the zero-total case also keeps Draw from dividing by zero.
 */
#include "progress_bar.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>

namespace {
constexpr int kBarWidth = 30;
}  // namespace

ProgressBar::ProgressBar(int totalRuns, bool enabled) : m_total(totalRuns), m_enabled(enabled && totalRuns > 0) {}

ProgressBar::~ProgressBar() {
  // \r goes back to column 0, and ESC [K erases to the end of the line.
  if (m_enabled) fmt::print(stderr, "\r\x1b[K");
}

void ProgressBar::RunDone(Processor processor, unsigned level) {
  ++m_done;
  if (m_enabled) Draw(processor, level);
}

void ProgressBar::Skip(int runs) { m_total -= runs; }

void ProgressBar::Draw(Processor processor, unsigned level) const {
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
  // Mean time per run times the runs left, rounded. After 100 of 363 runs in 10 s: 0.1 × 263 =
  // 26.3, shown as 0:26. m_done is at least 1 here, because Draw follows the increment.
  const int left = int(elapsed / m_done * (m_total - m_done) + 0.5);
  // 100 of 363 done fills 100 × 30 / 363 = 8 cells.
  const int filled = m_done * kBarWidth / m_total;
  fmt::print(stderr, "\r\x1b[K{} level {:>2} [{}{}] {:>3}%  ETA {}:{:02}", ProcessorName(processor), level,
             std::string(size_t(filled), '#'), std::string(size_t(kBarWidth - filled), '.'), m_done * 100 / m_total,
             left / 60, left % 60);
  std::fflush(stderr);
}
