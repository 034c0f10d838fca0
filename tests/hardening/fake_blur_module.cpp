// A stand-in for the blur library, built once per set of exports it offers.
// Loading it leaves a marker file in the working directory, so a test can
// tell whether a program ever ran its code; its "blur" inverts the colours.
#include <cstdio>

#include "quorvel/include/quorvel.h"

namespace {

[[gnu::constructor]] void MarkLoaded() {
  if (std::FILE* marker = std::fopen("fake-blur-module-loaded", "w")) std::fclose(marker);
}

int Invert(uint32_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return 1;
  for (long i = 0; i < long(width) * height; ++i) pixels[i] ^= 0x00FFFFFFu;
  return 0;
}

}  // namespace

extern "C" {
#ifdef FAKE_EXPORTS_DEVICE
QUORVEL_API int QuorvelDevice(uint32_t* pixels, int width, int height, unsigned, bool) {
  return Invert(pixels, width, height);
}
#endif
#ifdef FAKE_EXPORTS_HOST
QUORVEL_API int QuorvelHost(uint32_t* pixels, int width, int height, unsigned) { return Invert(pixels, width, height); }
#endif
#ifdef FAKE_EXPORTS_TIME
QUORVEL_API void GetDiffTime(float* ms) {
  if (ms) *ms = 2.5f;
}
#endif
}
