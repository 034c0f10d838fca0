// One CChildView on a headless platform, created and started the way the
// window starts it, so every time read here is one its title would show.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "gpu/debug_printf.h"
#include "processor.h"
#include "view/child_view.h"
#include "view/headless_platform.h"

// Where the view loads the blur library from: beside this executable.
std::string BlurLibraryPath();

class ViewSession {
 public:
  // Creates the view in `imageDirectory` (where it reads dino.tga), checks
  // that the library has the entries the runs need and delivers the
  // start-up run. Throws BenchError when the library is missing.
  ViewSession(const std::filesystem::path& imageDirectory, bool needsDevice);
  ~ViewSession();
  ViewSession(const ViewSession&) = delete;
  ViewSession& operator=(const ViewSession&) = delete;

  // Ticks the view's timer until it reaches `level`, dropping the runs the
  // ticks re-post: only the level matters here.
  void StepToLevel(unsigned level);
  // One run command at the current level; the time its title reports, in
  // ms, or none when a GPU run could not set up the GPU. Throws BenchError
  // when the title does not match the run.
  std::optional<double> Run(Processor processor);
  int Width() const { return m_view.Width(); }
  int Height() const { return m_view.Height(); }

 private:
  // The device layer's trace is the debugger's output, not the benchmark's.
  struct QuietTrace {
    QuietTrace();
    ~QuietTrace();
    TraceSink previous;
  };
  void CheckLibrary(bool needsDevice) const;

  QuietTrace m_quietTrace;
  std::optional<std::string> m_title;
  HeadlessPlatform m_platform{[this](const std::string& title) { m_title = title; }};
  CChildView m_view{m_platform};
};
