// Drives the view's run cycle without a window: the start-up CPU run, then
// one run per timer tick, printing each title the window would show.
//   run-cycle [TICKS] [--gpu]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "res/resource_ids.h"
#include "view/child_view.h"
#include "view/headless_platform.h"

int main(int argc, char** argv) {
  long ticks = 12;
  bool gpu = false;
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    if (std::strcmp(argv[i], "--gpu") == 0) {
      gpu = true;
    } else if (ticks = std::strtol(argv[i], &end, 10); *end || ticks < 0) {
      std::fprintf(stderr, "usage: run-cycle [TICKS] [--gpu]\n");
      return 2;
    }
  }

  HeadlessPlatform platform([](const std::string& title) { std::printf("%s\n", title.c_str()); });
  CChildView view(platform);
  view.OnCreate();
  platform.Pump(view);
  if (gpu) view.OnRunCommand(ID_RUN_GPU);
  if (!view.HasGetDiffTime())
    std::printf("no title: %s beside the executable has no GetDiffTime or is missing\n", kBlurLibraryName);
  for (long tick = 0; tick < ticks; ++tick) {
    view.OnTimer();
    platform.Pump(view);
  }
  view.OnDestroy();
  return 0;
}
