// The library's three exports. Each blur call records its duration, or 0
// when it blurred nothing, for GetDiffTime to report.
#include "quorvel/include/quorvel.h"

#include <atomic>
#include <chrono>

#include "quorvel/device_blur.h"
#include "quorvel/host_blur.h"

namespace {

// Read by GetDiffTime, possibly on another thread than the blur's.
std::atomic<float> g_diffTimeMs{0.0f};

}  // namespace

extern "C" {

QUORVEL_API int QuorvelDevice(uint32_t* pixels, int width, int height, unsigned level, bool mapped) {
  float ms = 0.0f;
  const bool blurred = quorvel::DeviceBlur(pixels, width, height, level, mapped, &ms);
  g_diffTimeMs.store(blurred ? ms : 0.0f);
  return blurred ? 0 : 1;
}

QUORVEL_API int QuorvelHost(uint32_t* pixels, int width, int height, unsigned level) {
  const auto start = std::chrono::steady_clock::now();
  const bool blurred = quorvel::HostBlur(pixels, width, height, level);
  const std::chrono::duration<float, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  g_diffTimeMs.store(blurred ? elapsed.count() : 0.0f);
  return blurred ? 0 : 1;
}

QUORVEL_API void GetDiffTime(float* ms) {
  if (ms) *ms = g_diffTimeMs.load();
}

}  // extern "C"
