// Runs the view's cycle headless many times against the real blur library
// beside this program: each run repeats the last one at the next level, as
// the timer does, and every few runs the other processor is chosen, as from
// the menu. Once warmed up, neither the resident set nor the heap may grow,
// and tearing the view down must give back every buffer it took.
//   soak_run_cycle [RUNS] [--heap-only]
// --heap-only leaves out the resident set, for heaps that hold freed blocks
// on purpose (AddressSanitizer's quarantine).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gpu/cuda_device.h"
#include "gpu/debug_printf.h"
#include "process_memory.h"
#include "res/resource_ids.h"
#include "view/child_view.h"
#include "view/headless_platform.h"

namespace {

constexpr long kRunsPerProcessor = 10;
constexpr long kWarmUpRuns = 1000;  // a multiple of 2 x kRunsPerProcessor: measured after a CPU run, like the end
constexpr size_t kResidentGrowthBound = 1 << 20;
// Allocator caches move by a few chunks; one buffer lost per run, however
// small, adds up to more over the runs after warm-up.
constexpr size_t kHeapSlack = 64 << 10;

long KiB(size_t bytes) { return long(bytes >> 10); }

long g_traceLines = 0;
void CountTraceLine(const char*) { ++g_traceLines; }

}  // namespace

int main(int argc, char** argv) {
  const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
  const bool heapOnly = argc > 2 && std::strcmp(argv[2], "--heap-only") == 0;
  if (runs < kWarmUpRuns || runs % (2 * kRunsPerProcessor) != 0 || argc > 2 + heapOnly) {
    std::fprintf(stderr, "usage: soak_run_cycle [RUNS] [--heap-only], RUNS a multiple of %ld, at least %ld\n",
                 2 * kRunsPerProcessor, kWarmUpRuns);
    return 2;
  }

  // The CUDA runtime keeps state from its first use on; that is not the view's.
  bool mapped = false;
  if (InitCudaDevice(&mapped)) ExitCudaDevice();
  SetTraceSink(CountTraceLine);  // one line per run, counted rather than printed
  const size_t heapBeforeView = HeapBytesInUse();

  HeadlessPlatform platform;
  CChildView view(platform);
  view.OnCreate();
  platform.Pump(view);
  if (!view.HasBlurHost() || !view.HasGetDiffTime()) {
    std::fprintf(stderr, "%s beside this program is missing or incomplete\n", kBlurLibraryName);
    return 1;
  }

  size_t residentWarm = 0, heapWarm = 0;
  for (long run = 1; run <= runs; ++run) {
    const unsigned processor = (run / kRunsPerProcessor) % 2 ? ID_RUN_GPU : ID_RUN_CPU;
    if (processor != view.RepeatCommand()) {
      view.OnRunCommand(processor);
    } else {
      view.OnTimer();
      platform.Pump(view);
    }
    if (run == kWarmUpRuns) residentWarm = ResidentBytes(), heapWarm = HeapBytesInUse();
  }
  const size_t residentEnd = ResidentBytes(), heapEnd = HeapBytesInUse();
  view.OnDestroy();
  const size_t heapAfterView = HeapBytesInUse();

  std::printf("%ld runs; resident after warm-up %ld KiB, at the end %ld KiB\n", runs, KiB(residentWarm), KiB(residentEnd));
  std::printf("heap in use: before the view %ld KiB, after warm-up %ld KiB, at the end %ld KiB, after teardown %ld KiB\n",
              KiB(heapBeforeView), KiB(heapWarm), KiB(heapEnd), KiB(heapAfterView));

  bool ok = true;
  if (g_traceLines != runs + 1) {  // and the start-up run
    std::fprintf(stderr, "%ld trace lines for %ld runs\n", g_traceLines, runs + 1);
    ok = false;
  }
  if (!heapOnly && (residentWarm == 0 || residentEnd > residentWarm + kResidentGrowthBound)) {
    std::fprintf(stderr, "resident set grew by more than %ld KiB\n", KiB(kResidentGrowthBound));
    ok = false;
  }
  if (heapEnd > heapWarm + kHeapSlack) {
    std::fprintf(stderr, "the heap grew while running: a buffer is lost every so often\n");
    ok = false;
  }
  if (heapAfterView > heapBeforeView + kHeapSlack) {
    std::fprintf(stderr, "teardown left %ld KiB of the view's allocations\n", KiB(heapAfterView - heapBeforeView));
    ok = false;
  }
  return ok ? 0 : 1;
}
