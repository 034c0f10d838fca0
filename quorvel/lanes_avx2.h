// Lane kernels with AVX2: 16-bit sums, 32 lanes per step. Included after
// box_passes.h inside the per-target namespace; the file that includes it is
// compiled with AVX2 enabled and only runs where the processor has it.
#include <immintrin.h>

#include "quorvel/transpose_avx2.h"

namespace quorvel::QV_TARGET {

struct Lanes16 {
  using Sum = uint16_t;
  static constexpr int kBandRows = 8;
  static const Magic16& MagicOf(const BoxDivisor& d) { return d.magic16; }

  static __m256i Load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
  static void Store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
  static __m256i Widen(const uint8_t* p) { return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))); }

  static void Prefetch(const uint8_t* row, int lanes) {
    for (int i = 0; i < lanes; i += 64) _mm_prefetch(reinterpret_cast<const char*>(row + i), _MM_HINT_T0);
  }
  static void Clear(Sum* sum, int lanes) { std::memset(sum, 0, sizeof(Sum) * size_t(lanes)); }

  static void Add(Sum* sum, const uint8_t* row, uint64_t weight, int lanes) {
    const __m256i w = _mm256_set1_epi16(short(weight));
    int i = 0;
    for (; i + 16 <= lanes; i += 16) Store(sum + i, _mm256_add_epi16(Load(sum + i), _mm256_mullo_epi16(Widen(row + i), w)));
    for (; i < lanes; ++i) sum[i] = uint16_t(sum[i] + row[i] * weight);
  }

  static void EmitAndSlide(Sum* sum, const uint8_t* add, const uint8_t* sub, uint8_t* out, int lanes, const Magic16& m) {
    const __m256i round = _mm256_set1_epi16(short(m.round)), mul = _mm256_set1_epi16(short(m.mul));
    const __m128i shift = _mm_cvtsi32_si128(int(m.shift));
    const auto divide = [&](__m256i s) { return _mm256_srl_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(s, round), mul), shift); };
    int i = 0;
    for (; i + 32 <= lanes; i += 32) {
      const __m256i s0 = Load(sum + i), s1 = Load(sum + i + 16);
      Store(out + i, _mm256_permute4x64_epi64(_mm256_packus_epi16(divide(s0), divide(s1)), 0xD8));
      Store(sum + i, _mm256_sub_epi16(_mm256_add_epi16(s0, Widen(add + i)), Widen(sub + i)));
      Store(sum + i + 16, _mm256_sub_epi16(_mm256_add_epi16(s1, Widen(add + i + 16)), Widen(sub + i + 16)));
    }
    for (; i < lanes; ++i) {
      out[i] = uint8_t((uint32_t(uint16_t(sum[i] + m.round)) * m.mul >> 16) >> m.shift);
      sum[i] = uint16_t(sum[i] + add[i] - sub[i]);
    }
  }

  static void TransposeToBand(const uint8_t* rows, size_t rowBytes, int width, int count, uint8_t* band) {
    TransposeBand8x8<true>(const_cast<uint8_t*>(rows), rowBytes, width, count, band);
  }
  static void TransposeFromBand(const uint8_t* band, int width, int count, uint8_t* rows, size_t rowBytes) {
    TransposeBand8x8<false>(rows, rowBytes, width, count, const_cast<uint8_t*>(band));
  }
};

}  // namespace quorvel::QV_TARGET
