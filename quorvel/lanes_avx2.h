// Lane kernels with AVX2: 16-bit sums, 16 lanes per step, a scalar tail.
// Included after box_passes.h inside the per-target namespace; the file that
// includes it is compiled with AVX2 enabled and only runs where the
// processor has it.
#include <immintrin.h>

#include "quorvel/transpose_avx2.h"

namespace quorvel::QV_TARGET {

// Sums wrap modulo 2^16; for radii up to kMaxRadius16 the true sum with its rounding term stays
// below 2^16, so the wrapped result is exact.
struct Lanes16 {
  using Sum = uint16_t;
  using Magic = Magic16;
  static constexpr int kBandRows = 16;
  static const Magic16& MagicOf(const BoxDivisor& d) { return d.magic16; }

  // Widens 16 bytes into 16 16-bit lanes. The uint16_t overload reads ring rows that are already
  // 16-bit.
  static __m256i Load(const uint8_t* p) { return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))); }
  static __m256i Load(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(uint8_t* p, __m256i v) {
    // packus saturates to 0..255, but each quotient is already at most 255, so nothing clips.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
  }
  static void Store(uint16_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

  static void Prefetch(const uint8_t* row, int lanes) {
    // One prefetch per 64-byte cache line of the row.
    for (int i = 0; i < lanes; i += 64) _mm_prefetch(reinterpret_cast<const char*>(row + i), _MM_HINT_T0);
  }

  static void Fill(Sum* sum, uint64_t value, int lanes) {
    for (int i = 0; i < lanes; ++i) sum[i] = Sum(value);
  }

  template <class T>
  static void Add(Sum* sum, const T* row, uint64_t weight, int lanes) {
    const __m256i w = _mm256_set1_epi16(short(weight));
    int i = 0;
    for (; i + 16 <= lanes; i += 16) Store(sum + i, _mm256_add_epi16(Load(sum + i), _mm256_mullo_epi16(Load(row + i), w)));
    // Scalar tail for lane counts that are not a multiple of 16; it wraps the same way as the
    // vector loop.
    for (; i < lanes; ++i) sum[i] = uint16_t(sum[i] + row[i] * weight);
  }

  template <class In, class Out>
  static void EmitAndSlide(Sum* sum, const In* add, const In* sub, Out* out, int lanes, const Magic16& m) {
    const __m256i mul = _mm256_set1_epi16(short(m.mul));
    const __m128i shift = _mm_cvtsi32_si128(int(m.shift));
    int i = 0;
    for (; i + 16 <= lanes; i += 16) {
      const __m256i s = Load(sum + i);
      // mulhi_epu16 gives (s * mul) >> 16 and the logical shift finishes the division; the window
      // is divided before it slides.
      Store(out + i, _mm256_srl_epi16(_mm256_mulhi_epu16(s, mul), shift));
      // Adds the row entering the window and subtracts the one leaving it, modulo 2^16; the true
      // sum stays in range.
      Store(sum + i, _mm256_sub_epi16(_mm256_add_epi16(s, Load(add + i)), Load(sub + i)));
    }
    for (; i < lanes; ++i) {
      out[i] = Out((uint32_t(sum[i]) * m.mul >> 16) >> m.shift);
      sum[i] = uint16_t(sum[i] + add[i] - sub[i]);
    }
  }

  static void TransposeToBand(uint8_t* rows, size_t rowBytes, int width, int count, uint8_t* band, size_t lineBytes) {
    TransposeBand8x8<true>(rows, rowBytes, width, count, band, lineBytes);
  }
  static void TransposeFromBand(uint8_t* band, size_t lineBytes, int width, int count, uint8_t* rows, size_t rowBytes) {
    // Same routine with the flag flipped; band and rows are passed in that routine's own order.
    TransposeBand8x8<false>(rows, rowBytes, width, count, band, lineBytes);
  }
};

}  // namespace quorvel::QV_TARGET
