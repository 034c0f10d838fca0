// Lane kernels in plain C++; the compiler vectorises the loops for whatever
// the including file targets. Included after box_passes.h, inside the same
// per-target namespace.
namespace quorvel::QV_TARGET {

// The loops of both sum widths; `Sum` holds a window sum plus the rounding
// term, so a division is all an output needs.
template <class SumT, class MagicT, uint64_t (*kDivide)(uint64_t, const MagicT&)>
struct PortableLanes {
  using Sum = SumT;
  using Magic = MagicT;
  static constexpr int kBandRows = 8;

  static void Fill(Sum* sum, uint64_t value, int lanes) {
    for (int i = 0; i < lanes; ++i) sum[i] = Sum(value);
  }
  template <class T>
  static void Add(Sum* __restrict sum, const T* __restrict row, uint64_t weight, int lanes) {
    for (int i = 0; i < lanes; ++i) sum[i] = Sum(sum[i] + row[i] * weight);
  }
  template <class In, class Out>
  static void EmitAndSlide(Sum* __restrict sum, const In* __restrict add, const In* __restrict sub,
                           Out* __restrict out, int lanes, const Magic& m) {
    for (int i = 0; i < lanes; ++i) {
      out[i] = Out(kDivide(sum[i], m));
      sum[i] = Sum(sum[i] + add[i] - sub[i]);
    }
  }
  static void Prefetch(const uint8_t*, int) {}
  static void TransposeToBand(uint8_t* rows, size_t rowBytes, int width, int count, uint8_t* band, size_t lineBytes) {
    TransposeBandScalar<true>(rows, rowBytes, width, count, band, lineBytes);
  }
  static void TransposeFromBand(uint8_t* band, size_t lineBytes, int width, int count, uint8_t* rows, size_t rowBytes) {
    TransposeBandScalar<false>(rows, rowBytes, width, count, band, lineBytes);
  }
};

inline uint64_t Divide16(uint64_t x, const Magic16& m) { return (uint32_t(x) * m.mul >> 16) >> m.shift; }
inline uint64_t Divide32(uint64_t x, const Magic32& m) { return uint64_t(uint32_t(x)) * m.mul >> m.shift; }
inline uint64_t Divide64(uint64_t x, const Magic64& m) { return Divide(x, m); }

// 16-bit sums, for radii up to kMaxRadius16.
struct PortableLanes16 : PortableLanes<uint16_t, Magic16, Divide16> {
  static const Magic16& MagicOf(const BoxDivisor& d) { return d.magic16; }
};

// 32-bit sums, for radii up to kMaxRadius32.
struct PortableLanes32 : PortableLanes<uint32_t, Magic32, Divide32> {
  static const Magic32& MagicOf(const BoxDivisor& d) { return d.magic32; }
};

// 64-bit sums, for any radius: window sums reach 255 (2^33 - 1).
struct PortableLanes64 : PortableLanes<uint64_t, Magic64, Divide64> {
  static const Magic64& MagicOf(const BoxDivisor& d) { return d.magic64; }
};

}  // namespace quorvel::QV_TARGET
