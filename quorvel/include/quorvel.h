// Quorvel: an in-place blur of 32-bit pixel buffers on the GPU or the CPU.
//
// The blur is three horizontal then three vertical box passes of radius
// `level`, each rounding every channel (alpha too) back to 8 bits, with edge
// pixels repeated beyond the border; both processors give identical results.
// Every entry point accepts any argument without crashing; a call that
// cannot blur leaves the pixels unchanged and records a time of 0.
#pragma once

#include <stdbool.h>
#include <stdint.h>

#if defined(_WIN32)
#define QUORVEL_API __declspec(dllexport)
#else
#define QUORVEL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Blurs on the current CUDA device; `mapped` says the buffer is page-locked
// host memory allocated with cudaHostAllocMapped. Returns 0 when it blurred.
QUORVEL_API int QuorvelDevice(uint32_t* pixels, int width, int height, unsigned level, bool mapped);

// Blurs on all CPU cores. Returns 0 when it blurred.
QUORVEL_API int QuorvelHost(uint32_t* pixels, int width, int height, unsigned level);

// Writes the milliseconds the latest blur call took, from its entry until the
// result was back in the caller's buffer.
QUORVEL_API void GetDiffTime(float* ms);

#ifdef __cplusplus
}
#endif
