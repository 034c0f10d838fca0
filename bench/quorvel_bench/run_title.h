// Reading back the title a run sets, "Tested by %s, blur_level=%d, time: %f (ms)":
// the benchmark takes its figures from the same text the window shows.
#pragma once

#include <optional>
#include <string>

struct RunTitle {
  std::string label;  // "CPU" or "GPU"
  unsigned level = 0;
  double ms = 0;
};

// None unless the whole text has the title's form.
std::optional<RunTitle> ParseRunTitle(const std::string& title);
