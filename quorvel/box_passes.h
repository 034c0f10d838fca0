// The host blur's algorithm, written once over a lane kernel that each
// instruction set provides (Clear, Add, EmitAndSlide on `lanes` bytes side by
// side). No include guard on purpose: every instruction-set file includes it
// once inside its own namespace, named by QV_TARGET, so copies compiled with
// different flags never meet at link time. Keep it free of standard-library
// templates for the same reason.
//
// Three box passes along a line run fused: pass 1 slides down the line, pass
// 2 follows r+1 rows behind reading pass 1's rows from a ring buffer, pass 3
// follows pass 2 the same way and writes back into the line, in place, only
// where pass 1 will not read again. Sliding sums make every pass O(n) for
// any radius; the rings hold min(2r+2, n) rows, rounded up to a power of two.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "quorvel/blur_stages.h"

namespace quorvel::QV_TARGET {

inline int64_t Min64(int64_t a, int64_t b) { return a < b ? a : b; }
inline int64_t Max64(int64_t a, int64_t b) { return a > b ? a : b; }

inline uint8_t* AlignUp(uint8_t* p) { return p + ((64 - reinterpret_cast<uintptr_t>(p) % 64) % 64); }

// Row i of a line at base + (i & mask) * step: a ring with a power-of-two
// mask, or the image itself with all mask bits set.
struct Rows {
  uint8_t* base;
  ptrdiff_t step;
  int64_t mask;
  uint8_t* operator()(int64_t i) const { return base + (i & mask) * step; }
};

// Every row a pass may still read: its window of 2r+1, the row sliding in,
// or the whole line when that is shorter.
inline int64_t RingRows(int n, int64_t r) {
  const int64_t need = Min64(2 * r + 2, n);
  int64_t rows = 1;
  while (rows < need) rows <<= 1;
  return rows;
}

template <class Lanes>
size_t PassesWorkspaceBytes(int n, int lanes, uint64_t r) {
  return size_t(2 * RingRows(n, int64_t(r)) * lanes) + 3 * size_t(lanes) * sizeof(typename Lanes::Sum) + 128;
}

// The window sum of row 0: the edge row r+1 times (itself and its replicas
// beyond the edge), the rows after it, and the last row once for every
// window position past the end.
template <class Lanes>
void StartSum(typename Lanes::Sum* sum, const Rows& in, int n, int64_t r, int lanes) {
  const int64_t inside = Min64(r, n - 1);
  Lanes::Clear(sum, lanes);
  Lanes::Add(sum, in(0), uint64_t(r + 1), lanes);
  for (int64_t k = 1; k <= inside; ++k) Lanes::Add(sum, in(k), 1, lanes);
  if (r > inside) Lanes::Add(sum, in(n - 1), uint64_t(r - inside), lanes);
}

// Rows this far ahead of pass 1 are fetched early when the line lives in
// memory: successive rows of a column strip sit a whole image row apart, where
// the hardware prefetchers do not look.
constexpr int kPrefetchRows = 6;

template <class Lanes>
void FusedBoxPasses(uint8_t* line, ptrdiff_t step, int n, int lanes, const BoxDivisor& divisor, uint8_t* workspace,
                    bool prefetch) {
  using Sum = typename Lanes::Sum;
  const int64_t r = int64_t(divisor.radius), last = n - 1, lead = Min64(r, last);
  const int64_t ring = RingRows(n, r);
  const Rows image{line, step, -1};
  const Rows p1{workspace, lanes, ring - 1};
  const Rows p2{workspace + ring * lanes, lanes, ring - 1};
  Sum* s1 = reinterpret_cast<Sum*>(AlignUp(workspace + 2 * ring * lanes));
  Sum* s2 = s1 + lanes;
  Sum* s3 = s2 + lanes;
  const auto& magic = Lanes::MagicOf(divisor);

  // Emits row y of a pass, then moves its window one row down.
  const auto emit = [&](Sum* sum, const Rows& in, const Rows& out, int64_t y) {
    Lanes::EmitAndSlide(sum, in(Min64(y + r + 1, last)), in(Max64(y - r, 0)), out(y), lanes, magic);
  };

  StartSum<Lanes>(s1, image, n, r, lanes);
  int64_t y2 = 0, y3 = 0;
  for (int64_t t = 0; t < n; ++t) {
    if (prefetch && t + r + 1 + kPrefetchRows < n) Lanes::Prefetch(image(t + r + 1 + kPrefetchRows), lanes);
    emit(s1, image, p1, t);
    if (t == lead) StartSum<Lanes>(s2, p1, n, r, lanes);
    // A later pass emits row y once its input holds the rows up to y + r + 1.
    for (; t >= lead && y2 < n && Min64(y2 + r + 1, last) <= t; ++y2) {
      emit(s2, p1, p2, y2);
      if (y2 == lead) StartSum<Lanes>(s3, p2, n, r, lanes);
      for (; y2 >= lead && y3 < n && Min64(y3 + r + 1, last) <= y2; ++y3) emit(s3, p2, image, y3);
    }
  }
}

// Pixel x of row j <-> band[(x * count + j) * 4], pixel by pixel.
template <bool kToBand>
void TransposeBandScalar(uint8_t* rows, size_t rowBytes, int width, int count, uint8_t* band) {
  for (int j = 0; j < count; ++j)
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = rows + size_t(j) * rowBytes + 4 * size_t(x);
      uint8_t* banded = band + (size_t(x) * size_t(count) + size_t(j)) * 4;
      kToBand ? std::memcpy(banded, pixel, 4) : std::memcpy(pixel, banded, 4);
    }
}

// ---- Horizontal stage: a band of rows, transposed so rows become lanes ----

// The band holds pixel x of its rows at band[x * rows * 4], one line of
// lanes per pixel column.
template <class Lanes>
size_t BandWorkspaceBytes(int width, int rows, uint64_t r) {
  return size_t(width) * 4 * size_t(rows) + 64 + PassesWorkspaceBytes<Lanes>(width, 4 * rows, r);
}

template <class Lanes>
void BlurRowBand(uint8_t* image, int width, int firstRow, int rows, const BoxDivisor& divisor, uint8_t* workspace) {
  const size_t rowBytes = size_t(width) * 4;
  uint8_t* rowsBegin = image + size_t(firstRow) * rowBytes;
  uint8_t* band = AlignUp(workspace);
  Lanes::TransposeToBand(rowsBegin, rowBytes, width, rows, band);
  FusedBoxPasses<Lanes>(band, 4 * rows, width, 4 * rows, divisor, AlignUp(band + rowBytes * size_t(rows)), false);
  Lanes::TransposeFromBand(band, width, rows, rowsBegin, rowBytes);
}

// ---- Vertical stage: a strip of columns, straight from the image ---------

template <class Lanes>
size_t StripWorkspaceBytes(int height, int stripBytes, uint64_t r) {
  return PassesWorkspaceBytes<Lanes>(height, stripBytes, r);
}

template <class Lanes>
void BlurColumnStrip(uint8_t* image, int width, int height, size_t firstByte, int stripBytes, const BoxDivisor& divisor,
                     uint8_t* workspace) {
  FusedBoxPasses<Lanes>(image + firstByte, ptrdiff_t(width) * 4, height, stripBytes, divisor, AlignUp(workspace),
                        true);
}

template <class Lanes>
constexpr BlurStages MakeStages() {
  return {Lanes::kBandRows, BandWorkspaceBytes<Lanes>, BlurRowBand<Lanes>, StripWorkspaceBytes<Lanes>,
          BlurColumnStrip<Lanes>};
}

}  // namespace quorvel::QV_TARGET
