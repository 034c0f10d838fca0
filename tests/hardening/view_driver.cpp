// Drives the view headless through the steps named on the command line and
// prints what the window would show after each, so a script can run the
// real loading and file code in whatever directory and beside whatever
// module it sets up.
//   view_driver STEP...   steps: start cpu gpu tick save destroy
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "res/resource_ids.h"
#include "view/child_view.h"
#include "view/headless_platform.h"
#include "view/ring_pattern.h"

namespace {

std::string Exports(const CChildView& view) {
  std::string names;
  if (view.HasBlurDevice()) names += "device,";
  if (view.HasBlurHost()) names += "host,";
  if (view.HasGetDiffTime()) names += "time,";
  return names.empty() ? "none" : names.substr(0, names.size() - 1);
}

// Whether the working buffer still holds the image every run starts from.
const char* BufferState(const CChildView& view) {
  if (!view.Buffer()) return "none";
  const size_t count = size_t(view.Width()) * size_t(view.Height());
  std::vector<uint32_t> unblurred(count, 0u);
  if (view.SourceImage())
    unblurred.assign(view.SourceImage(), view.SourceImage() + count);
  else
    DrawRingPattern(unblurred.data(), view.Width(), view.Height());
  return std::memcmp(unblurred.data(), view.Buffer(), count * 4) == 0 ? "unblurred" : "changed";
}

bool Step(const char* step, CChildView& view, HeadlessPlatform& platform) {
  if (std::strcmp(step, "start") == 0) {
    view.OnCreate();
    platform.Pump(view);
  } else if (std::strcmp(step, "cpu") == 0) {
    view.OnRunCommand(ID_RUN_CPU);
  } else if (std::strcmp(step, "gpu") == 0) {
    view.OnRunCommand(ID_RUN_GPU);
  } else if (std::strcmp(step, "tick") == 0) {
    view.OnTimer();
    platform.Pump(view);
  } else if (std::strcmp(step, "save") == 0) {
    view.OnSaveAsTga();
  } else if (std::strcmp(step, "destroy") == 0) {
    view.OnDestroy();
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  HeadlessPlatform platform;
  CChildView view(platform);
  for (int i = 1; i < argc; ++i) {
    if (!Step(argv[i], view, platform)) {
      std::fprintf(stderr, "usage: view_driver [start|cpu|gpu|tick|save|destroy]...\n");
      return 2;
    }
    std::printf("%s: exports=%s source=%s buffer=%s level=%u title=\"%s\"\n", argv[i], Exports(view).c_str(),
                view.SourceImage() ? "dino" : "rings", BufferState(view), view.BlurLevel(), platform.Title().c_str());
  }
  return 0;
}
