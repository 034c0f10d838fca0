// The 32-bit-sum lanes of a vector target: the plain loops, vectorised by the
// compiler for that target, with its own prefetch and transposes. Included
// after the target's 16-bit lanes, inside the per-target namespace.
namespace quorvel::QV_TARGET {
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
}  // namespace quorvel::QV_TARGET
