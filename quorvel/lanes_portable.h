// Lane kernels in plain C++ for any processor; the compiler vectorises the
// loops for whatever the build targets. Included after box_passes.h, inside
// the same per-target namespace.
namespace quorvel::QV_TARGET {

// 16-bit sums, for radii up to kMaxRadius16.
struct Lanes16 {
  using Sum = uint16_t;
  static constexpr int kBandRows = 8;
  static const Magic16& MagicOf(const BoxDivisor& d) { return d.magic16; }

  static void Prefetch(const uint8_t*, int) {}
  static void Clear(Sum* sum, int lanes) { std::memset(sum, 0, sizeof(Sum) * size_t(lanes)); }
  static void Add(Sum* __restrict sum, const uint8_t* __restrict row, uint64_t weight, int lanes) {
    for (int i = 0; i < lanes; ++i) sum[i] = uint16_t(sum[i] + row[i] * weight);
  }
  static void EmitAndSlide(Sum* __restrict sum, const uint8_t* __restrict add, const uint8_t* __restrict sub,
                           uint8_t* __restrict out, int lanes, const Magic16& m) {
    for (int i = 0; i < lanes; ++i) {
      const uint32_t x = uint16_t(sum[i] + m.round);
      out[i] = uint8_t((x * m.mul >> 16) >> m.shift);
      sum[i] = uint16_t(sum[i] + add[i] - sub[i]);
    }
  }
  static void TransposeToBand(const uint8_t* rows, size_t rowBytes, int width, int count, uint8_t* band) {
    TransposeBandScalar<true>(const_cast<uint8_t*>(rows), rowBytes, width, count, band);
  }
  static void TransposeFromBand(const uint8_t* band, int width, int count, uint8_t* rows, size_t rowBytes) {
    TransposeBandScalar<false>(rows, rowBytes, width, count, const_cast<uint8_t*>(band));
  }
};

// 64-bit sums, for any radius: window sums reach 255 (2^33 - 1).
struct Lanes64 {
  using Sum = uint64_t;
  static constexpr int kBandRows = 8;
  static const Magic64& MagicOf(const BoxDivisor& d) { return d.magic64; }

  static void Prefetch(const uint8_t*, int) {}
  static void Clear(Sum* sum, int lanes) { std::memset(sum, 0, sizeof(Sum) * size_t(lanes)); }
  static void Add(Sum* __restrict sum, const uint8_t* __restrict row, uint64_t weight, int lanes) {
    for (int i = 0; i < lanes; ++i) sum[i] += row[i] * weight;
  }
  static void EmitAndSlide(Sum* __restrict sum, const uint8_t* __restrict add, const uint8_t* __restrict sub,
                           uint8_t* __restrict out, int lanes, const Magic64& m) {
    for (int i = 0; i < lanes; ++i) {
      out[i] = uint8_t(Divide(sum[i] + m.round, m));
      sum[i] = sum[i] + add[i] - sub[i];
    }
  }
  static void TransposeToBand(const uint8_t* rows, size_t rowBytes, int width, int count, uint8_t* band) {
    TransposeBandScalar<true>(const_cast<uint8_t*>(rows), rowBytes, width, count, band);
  }
  static void TransposeFromBand(const uint8_t* band, int width, int count, uint8_t* rows, size_t rowBytes) {
    TransposeBandScalar<false>(rows, rowBytes, width, count, const_cast<uint8_t*>(band));
  }
};

}  // namespace quorvel::QV_TARGET
