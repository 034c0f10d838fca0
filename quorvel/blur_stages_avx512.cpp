// The blur stages with AVX-512. Built with AVX-512 enabled for this file only; the
// dispatcher calls it only where the processor has AVX-512.
#define QV_TARGET avx512
#include "quorvel/box_passes.h"
#include "quorvel/lanes_avx512.h"
#include "quorvel/lanes_portable.h"

namespace quorvel::avx512 {
// 32-bit sums: the plain loops, vectorised by the compiler for AVX-512, with
// this file's prefetch and transposes.
struct Lanes32 : PortableLanes32 {
  static constexpr int kBandRows = Lanes16::kBandRows / 2;
  static void Prefetch(const uint8_t* row, int lanes) { Lanes16::Prefetch(row, lanes); }
  static void TransposeToBand(uint8_t* rows, size_t rowBytes, int width, int count, uint8_t* band, size_t lineBytes) {
    Lanes16::TransposeToBand(rows, rowBytes, width, count, band, lineBytes);
  }
  static void TransposeFromBand(uint8_t* band, size_t lineBytes, int width, int count, uint8_t* rows, size_t rowBytes) {
    Lanes16::TransposeFromBand(band, lineBytes, width, count, rows, rowBytes);
  }
};

extern const BlurStages kStages16 = MakeStages<Lanes16>();
extern const BlurStages kStages32 = MakeStages<Lanes32>();
}
