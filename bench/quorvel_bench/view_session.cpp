/*
 * Wraps one CChildView on a HeadlessPlatform whose title callback stores each title in m_title, so
 * Run can clear it, issue a run command and parse the title that run set. Members are built in
 * declaration order: the trace is silenced before the view exists, and m_title exists before the
 * platform whose callback writes it.
 */
#include "view_session.h"

#include <fmt/format.h>

#include "bench_error.h"
#include "bench_options.h"
#include "res/resource_ids.h"
#include "run_title.h"
#include "view/native_platform.h"

namespace {

// More ticks than the cycle has levels never arrive.
constexpr size_t kMaxTicksToLevel = kWindowBlurLevels.size();

void DiscardTrace(const char*) {}

// The view reads its source image relative to the working directory.
class WorkingDirectory {
 public:
  // The destructor restores the previous directory and ignores any error, so leaving the scope
  // never throws.
  explicit WorkingDirectory(const std::filesystem::path& path) : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
  }

 private:
  std::filesystem::path m_previous;
};

}  // namespace

std::string BlurLibraryPath() { return ExecutableDirectory() + '/' + kBlurLibraryName; }

// Installs the discarding sink and keeps the previous one, which the destructor puts back.
ViewSession::QuietTrace::QuietTrace() : previous(SetTraceSink(&DiscardTrace)) {}
ViewSession::QuietTrace::~QuietTrace() { SetTraceSink(previous); }

ViewSession::ViewSession(const std::filesystem::path& imageDirectory, bool needsDevice) {
  {
    // Only OnCreate runs in the image directory; the end of the block restores the previous
    // directory before any check can throw.
    WorkingDirectory inImageDirectory(imageDirectory);
    m_view.OnCreate();
  }
  try {
    CheckLibrary(needsDevice);
  } catch (...) {
    m_view.OnDestroy();
    throw;
  }
  m_platform.Pump(m_view);
}

ViewSession::~ViewSession() { m_view.OnDestroy(); }

void ViewSession::CheckLibrary(bool needsDevice) const {
  const std::string path = BlurLibraryPath();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) throw BenchError(fmt::format("blur library not found: {}", path));
  if (!m_view.HasGetDiffTime() || !m_view.HasBlurHost() || (needsDevice && !m_view.HasBlurDevice()))
    throw BenchError(fmt::format("blur library {} did not load or lacks QuorvelHost, QuorvelDevice or GetDiffTime",
                                 path));
}

void ViewSession::StepToLevel(unsigned level) {
  // Bounded by the cycle's length, so a level the timer never shows fails below instead of looping
  // forever.
  for (size_t tick = 0; tick < kMaxTicksToLevel && m_view.BlurLevel() != level; ++tick) {
    m_view.OnTimer();
    m_platform.DiscardPosted();
  }
  if (m_view.BlurLevel() != level)
    throw BenchError(fmt::format("the view's timer never reached level {}", level));
}

std::optional<double> ViewSession::Run(Processor processor) {
  const bool gpu = processor == Processor::Gpu;
  // Cleared first, so a title left from an earlier run cannot pass as this run's.
  m_title.reset();
  m_view.OnRunCommand(gpu ? ID_RUN_GPU : ID_RUN_CPU);
  if (gpu && !m_view.CudaSupported()) return std::nullopt;
  if (!m_view.Buffer())
    throw BenchError(fmt::format("no memory for a {} x {} working buffer", m_view.Width(), m_view.Height()));

  const std::optional<RunTitle> title = m_title ? ParseRunTitle(*m_title) : std::nullopt;
  if (!title || title->label != (gpu ? "GPU" : "CPU") || title->level != m_view.BlurLevel())
    throw BenchError(fmt::format("a {} run at level {} reported '{}'", ProcessorName(processor), m_view.BlurLevel(),
                                 m_title.value_or("nothing")));
  return title->ms;
}
