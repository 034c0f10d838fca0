// Lane kernels with AVX-512 (F, BW, VL): 16-bit sums, 32 lanes per step, the
// tail masked. Included after box_passes.h inside the per-target namespace;
// the file that includes it is compiled with AVX-512 enabled and only runs
// where the processor has it.
#include <immintrin.h>

#include "quorvel/transpose_avx2.h"

namespace quorvel::QV_TARGET {

struct Lanes16 {
  using Sum = uint16_t;
  static constexpr int kBandRows = 32;
  static const Magic16& MagicOf(const BoxDivisor& d) { return d.magic16; }

  static __mmask32 Mask(int remaining) { return remaining >= 32 ? ~__mmask32{0} : (__mmask32{1} << remaining) - 1; }
  static __m512i Widen(__mmask32 k, const uint8_t* p) { return _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(k, p)); }

  static void Prefetch(const uint8_t* row, int lanes) {
    for (int i = 0; i < lanes; i += 64) _mm_prefetch(reinterpret_cast<const char*>(row + i), _MM_HINT_T0);
  }
  static void Clear(Sum* sum, int lanes) { std::memset(sum, 0, sizeof(Sum) * size_t(lanes)); }

  static void Add(Sum* sum, const uint8_t* row, uint64_t weight, int lanes) {
    const __m512i w = _mm512_set1_epi16(short(weight));
    for (int i = 0; i < lanes; i += 32) {
      const __mmask32 k = Mask(lanes - i);
      const __m512i s = _mm512_maskz_loadu_epi16(k, sum + i);
      _mm512_mask_storeu_epi16(sum + i, k, _mm512_add_epi16(s, _mm512_mullo_epi16(Widen(k, row + i), w)));
    }
  }

  static void EmitAndSlide(Sum* sum, const uint8_t* add, const uint8_t* sub, uint8_t* out, int lanes, const Magic16& m) {
    const __m512i round = _mm512_set1_epi16(short(m.round)), mul = _mm512_set1_epi16(short(m.mul));
    const __m128i shift = _mm_cvtsi32_si128(int(m.shift));
    for (int i = 0; i < lanes; i += 32) {
      const __mmask32 k = Mask(lanes - i);
      const __m512i s = _mm512_maskz_loadu_epi16(k, sum + i);
      const __m512i q = _mm512_srl_epi16(_mm512_mulhi_epu16(_mm512_add_epi16(s, round), mul), shift);
      _mm512_mask_cvtepi16_storeu_epi8(out + i, k, q);
      _mm512_mask_storeu_epi16(sum + i, k, _mm512_sub_epi16(_mm512_add_epi16(s, Widen(k, add + i)), Widen(k, sub + i)));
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
