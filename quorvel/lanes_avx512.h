// Lane kernels with AVX-512 (F, BW, VL): 16-bit sums, 32 lanes per step, the
// tail masked. Included after box_passes.h inside the per-target namespace;
// the file that includes it is compiled with AVX-512 enabled and only runs
// where the processor has it.
#include <immintrin.h>

#include "quorvel/transpose_avx2.h"

namespace quorvel::QV_TARGET {

// Each step handles 32 byte lanes as 16-bit values in one 512-bit register, so window sums and
// weighted products wrap modulo 2^16.
struct Lanes16 {
  using Sum = uint16_t;
  using Magic = Magic16;
  static constexpr int kBandRows = 32;
  static const Magic16& MagicOf(const BoxDivisor& d) { return d.magic16; }

  // Sets the low `remaining` bits: 5 gives 0b11111, and 32 or more gives all 32 bits, because
  // shifting a 32-bit mask by 32 would be undefined.
  static __mmask32 Mask(int remaining) { return remaining >= 32 ? ~__mmask32{0} : (__mmask32{1} << remaining) - 1; }
  // Masked-off bytes are not read, cannot fault and come in as zero; the loaded bytes widen to 16
  // bits.
  static __m512i Load(__mmask32 k, const uint8_t* p) { return _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(k, p)); }
  static __m512i Load(__mmask32 k, const uint16_t* p) { return _mm512_maskz_loadu_epi16(k, p); }
  // Keeps only each lane's low byte, so a value above 255 is truncated, not clamped.
  static void Store(uint8_t* p, __mmask32 k, __m512i v) { _mm512_mask_cvtepi16_storeu_epi8(p, k, v); }
  static void Store(uint16_t* p, __mmask32 k, __m512i v) { _mm512_mask_storeu_epi16(p, k, v); }

  static void Prefetch(const uint8_t* row, int lanes) {
    // One prefetch for each 64-byte line of the row.
    for (int i = 0; i < lanes; i += 64) _mm_prefetch(reinterpret_cast<const char*>(row + i), _MM_HINT_T0);
  }

  static void Fill(Sum* sum, uint64_t value, int lanes) {
    for (int i = 0; i < lanes; i += 32) Store(sum + i, Mask(lanes - i), _mm512_set1_epi16(short(value)));
  }

  template <class T>
  static void Add(Sum* sum, const T* row, uint64_t weight, int lanes) {
    const __m512i w = _mm512_set1_epi16(short(weight));
    for (int i = 0; i < lanes; i += 32) {
      const __mmask32 k = Mask(lanes - i);
      Store(sum + i, k, _mm512_add_epi16(Load(k, sum + i), _mm512_mullo_epi16(Load(k, row + i), w)));
    }
  }

  template <class In, class Out>
  static void EmitAndSlide(Sum* sum, const In* add, const In* sub, Out* out, int lanes, const Magic16& m) {
    const __m512i mul = _mm512_set1_epi16(short(m.mul));
    const __m128i shift = _mm_cvtsi32_si128(int(m.shift));
    const auto step = [&](int i, __mmask32 k) {
      const __m512i s = Load(k, sum + i);
      // The multiply keeps the top 16 bits of s times mul and then shifts, as Divide16 does in the
      // portable lanes: s 100 with mul 0x8000 and shift 0 gives 50.
      Store(out + i, k, _mm512_srl_epi16(_mm512_mulhi_epu16(s, mul), shift));
      // The output above is taken from the sum before it slides by add minus sub.
      Store(sum + i, k, _mm512_sub_epi16(_mm512_add_epi16(s, Load(k, add + i)), Load(k, sub + i)));
    };
    int i = 0;
    for (; i + 32 <= lanes; i += 32) step(i, ~__mmask32{0});  // the compiler drops the all-ones masks
    // With 70 lanes the loop covers lanes 0 to 63, and this step covers the last 6 under Mask(6).
    if (i < lanes) step(i, Mask(lanes - i));
  }

  static void TransposeToBand(uint8_t* rows, size_t rowBytes, int width, int count, uint8_t* band, size_t lineBytes) {
    TransposeBand8x8<true>(rows, rowBytes, width, count, band, lineBytes);
  }
  static void TransposeFromBand(uint8_t* band, size_t lineBytes, int width, int count, uint8_t* rows, size_t rowBytes) {
    TransposeBand8x8<false>(rows, rowBytes, width, count, band, lineBytes);
  }
};

}  // namespace quorvel::QV_TARGET
