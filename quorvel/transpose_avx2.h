// Band transposes in 8 x 8 blocks of pixels with AVX2, for the AVX2 and
// AVX-512 lane kernels. Included inside the per-target namespace after
// box_passes.h, once per instruction-set file.
namespace quorvel::QV_TARGET {

inline void Transpose8x8(__m256i r[8]) {
  __m256i t[8], u[8];
  for (int i = 0; i < 8; i += 2) {
    t[i] = _mm256_unpacklo_epi32(r[i], r[i + 1]);
    t[i + 1] = _mm256_unpackhi_epi32(r[i], r[i + 1]);
  }
  for (int i = 0; i < 8; i += 4) {
    u[i] = _mm256_unpacklo_epi64(t[i], t[i + 2]);
    u[i + 1] = _mm256_unpackhi_epi64(t[i], t[i + 2]);
    u[i + 2] = _mm256_unpacklo_epi64(t[i + 1], t[i + 3]);
    u[i + 3] = _mm256_unpackhi_epi64(t[i + 1], t[i + 3]);
  }
  for (int i = 0; i < 4; ++i) {
    r[i] = _mm256_permute2x128_si256(u[i], u[i + 4], 0x20);
    r[i + 4] = _mm256_permute2x128_si256(u[i], u[i + 4], 0x31);
  }
}

// Whole groups of 8 rows and 8 pixels go through registers, the rest pixel
// by pixel. Blocks go 16 pixels wide, a cache line of each row, and both
// halves of a line back to back: rows a power of two apart share cache sets
// and would evict each other's lines between the halves.
template <bool kToBand>
void TransposeBand8x8(uint8_t* rows, size_t rowBytes, int width, int count, uint8_t* band, size_t lineBytes) {
  const auto rowPixel = [&](int j, int x) { return rows + size_t(j) * rowBytes + 4 * size_t(x); };
  const auto bandPixel = [&](int j, int x) { return band + size_t(x) * lineBytes + 4 * size_t(j); };
  const auto movePixel = [&](int j, int x) {
    kToBand ? std::memcpy(bandPixel(j, x), rowPixel(j, x), 4) : std::memcpy(rowPixel(j, x), bandPixel(j, x), 4);
  };
  const int groups = count / 8 * 8, blocks = width / 8 * 8;
  const auto block = [&](int j0, int x) {
    __m256i r[8];
    for (int k = 0; k < 8; ++k)
      r[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kToBand ? rowPixel(j0 + k, x) : bandPixel(j0, x + k)));
    Transpose8x8(r);
    for (int k = 0; k < 8; ++k)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(kToBand ? bandPixel(j0, x + k) : rowPixel(j0 + k, x)), r[k]);
  };
  for (int x = 0; x < blocks; x += 16) {
    for (int j0 = 0; j0 < groups; j0 += 8) {
      block(j0, x);
      if (x + 8 < blocks) block(j0, x + 8);
    }
    for (int j = groups; j < count; ++j)
      for (int k = x; k < x + 16 && k < blocks; ++k) movePixel(j, k);
  }
  for (int j = 0; j < count; ++j)
    for (int x = blocks; x < width; ++x) movePixel(j, x);
}

}  // namespace quorvel::QV_TARGET
