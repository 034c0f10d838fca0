// The two stages of the host blur, built once per instruction set: three
// horizontal passes over a band of rows, three vertical passes over a strip
// of columns. Each stage works in place on its own part of the image and uses
// a caller-provided workspace, so threads can run stages side by side.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorvel/division_magic.h"

namespace quorvel {

// The radius with its divisions by 2r+1 in both sum widths.
struct BoxDivisor {
  uint64_t radius;
  Magic16 magic16;  // valid for radii up to kMaxRadius16
  Magic32 magic32;  // valid for radii up to kMaxRadius32
  Magic64 magic64;
};

struct BlurStages {
  // Rows per band; the last band of an image may be shorter.
  int bandRows;
  size_t (*bandWorkspaceBytes)(int width, int rows, uint64_t radius);
  void (*blurRowBand)(uint8_t* image, int width, int firstRow, int rows, const BoxDivisor& divisor,
                      uint8_t* workspace);
  size_t (*stripWorkspaceBytes)(int height, int stripBytes, uint64_t radius);
  // `firstByte` and `stripBytes` count bytes within a row.
  void (*blurColumnStrip)(uint8_t* image, int width, int height, size_t firstByte, int stripBytes,
                          const BoxDivisor& divisor, uint8_t* workspace);
};

// Per instruction set: radii 1..kMaxRadius16 with 16-bit sums, radii up to
// kMaxRadius32 with 32-bit sums.
namespace portable { extern const BlurStages kStages16, kStages32; }
namespace avx2 { extern const BlurStages kStages16, kStages32; }
namespace avx512 { extern const BlurStages kStages16, kStages32; }

// Any radius, with 64-bit sums; portable.
namespace wide { extern const BlurStages kStages; }

}  // namespace quorvel
