// The device blur's kernel bodies, as __host__ __device__ functions of the
// thread and block indices, and the order the blur runs them in. The CUDA
// kernels call them for their own thread; tests run them over the whole grid
// on the CPU, phase by phase, and compare with the reference.
//
// The blur on the device: transpose, three box passes down every column of
// the transposed image (the horizontal passes), transpose back, three box
// passes down every column (the vertical passes). Each thread slides a
// running sum down one byte column, so reads and writes of a warp touch
// neighbouring bytes, and every pass is O(n) for any radius.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorvel/division_magic.h"
#include "quorvel/qv_hd.h"

namespace quorvel {

// ---- Transpose ----------------------------------------------------------------
// Blocks of kTileSize x kTileRows threads move kTileSize x kTileSize pixel
// tiles through shared memory: phase 1 loads a tile row-wise, a barrier,
// phase 2 stores it column-wise, so both sides of global memory coalesce.

inline constexpr int kTileSize = 32;
inline constexpr int kTileRows = 8;
inline constexpr int kTilePitch = kTileSize + 1;  // no shared-memory bank conflicts

QV_HD inline void TransposeLoadPhase(int blockX, int blockY, int threadX, int threadY, const uint32_t* in, int width,
                                     int height, uint32_t* tile) {
  const int64_t x = int64_t(blockX) * kTileSize + threadX;
  for (int row = threadY; row < kTileSize; row += kTileRows) {
    const int64_t y = int64_t(blockY) * kTileSize + row;
    if (x < width && y < height) tile[row * kTilePitch + threadX] = in[y * width + x];
  }
}

// `out` is height pixels wide and width pixels high.
QV_HD inline void TransposeStorePhase(int blockX, int blockY, int threadX, int threadY, const uint32_t* tile,
                                      uint32_t* out, int width, int height) {
  const int64_t y = int64_t(blockY) * kTileSize + threadX;
  for (int column = threadY; column < kTileSize; column += kTileRows) {
    const int64_t x = int64_t(blockX) * kTileSize + column;
    if (x < width && y < height) out[x * height + y] = tile[threadX * kTilePitch + column];
  }
}

// ---- Box passes down byte columns -------------------------------------------

// One pass of radius m.round over n samples `step` bytes apart; radius 0
// copies.
QV_HD inline void BoxColumnPass(const uint8_t* in, uint8_t* out, size_t step, int n, const Magic64& m) {
  const int64_t r = int64_t(m.round), last = n - 1, inside = r < last ? r : last;
  if (r == 0) {
    for (int64_t y = 0; y < n; ++y) out[y * step] = in[y * step];
    return;
  }
  // Row 0's window: the edge sample r+1 times, the samples after it, the
  // last sample for every position past the end.
  uint64_t sum = uint64_t(r + 1) * in[0] + uint64_t(r - inside) * in[last * step];
  for (int64_t k = 1; k <= inside; ++k) sum += in[k * step];
  for (int64_t y = 0; y < n; ++y) {
    out[y * step] = uint8_t(Divide(sum + m.round, m));
    const int64_t enters = y + r + 1 < last ? y + r + 1 : last;
    const int64_t leaves = y - r > 0 ? y - r : 0;
    sum = sum + in[enters * step] - in[leaves * step];
  }
}

// Thread `column` of rowBytes runs the three passes of its byte column:
// in -> a -> b -> out. `out` may be `in`.
QV_HD inline void BoxColumnPasses(int64_t column, const uint8_t* in, uint8_t* a, uint8_t* b, uint8_t* out,
                                  size_t rowBytes, int rows, const Magic64& m) {
  if (column >= int64_t(rowBytes)) return;
  BoxColumnPass(in + column, a + column, rowBytes, rows, m);
  BoxColumnPass(a + column, b + column, rowBytes, rows, m);
  BoxColumnPass(b + column, out + column, rowBytes, rows, m);
}

// ---- The blur --------------------------------------------------------------------
// `Launcher` runs each step over its whole grid: Transpose(in, out, width,
// height) and BoxColumns(in, a, b, out, rowBytes, rows, magic), each false
// when it failed. `source` is read once, by the first step, and `result`
// written once, by the last; it may be `source`. `t`, `a` and `b` hold an
// image's worth of bytes each.
template <class Launcher>
bool RunBlurSteps(Launcher& launch, const uint32_t* source, uint32_t* result, uint32_t* t, uint32_t* a, uint32_t* b,
                  int width, int height, const Magic64& m) {
  const auto bytes = [](uint32_t* p) { return reinterpret_cast<uint8_t*>(p); };
  return launch.Transpose(source, t, width, height) &&
         launch.BoxColumns(bytes(t), bytes(a), bytes(b), bytes(t), 4 * size_t(height), width, m) &&
         launch.Transpose(t, a, height, width) &&
         launch.BoxColumns(bytes(a), bytes(b), bytes(t), bytes(result), 4 * size_t(width), height, m);
}

}  // namespace quorvel
