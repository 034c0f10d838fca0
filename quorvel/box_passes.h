// The host blur's algorithm, written once over a lane kernel that each
// instruction set provides: Fill, Add and EmitAndSlide on `lanes` sums side
// by side, Prefetch, and the band transposes. No include guard on purpose:
// every instruction-set file includes it once inside its own namespace, named
// by QV_TARGET, so copies compiled with different flags never meet at link
// time. Keep it free of standard-library templates for the same reason.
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

// Row i of a line of T at base + (i & mask) * step bytes: a ring with a
// power-of-two mask, or the image itself with all mask bits set.
template <class T>
struct Rows {
  uint8_t* base;
  ptrdiff_t step;
  int64_t mask;
  T* operator()(int64_t i) const { return reinterpret_cast<T*>(base + (i & mask) * step); }
};

// Every row a pass may still read: its window of 2r+1, the row sliding in,
// or the whole line when that is shorter.
inline int64_t RingRows(int n, int64_t r) {
  const int64_t need = Min64(2 * r + 2, n);
  int64_t rows = 1;
  while (rows < need) rows <<= 1;
  return rows;
}

// Passes 1 and 2 keep their rows at 16 bits: no narrowing on the way into a
// ring, no widening on the way out.
using Between = uint16_t;

// Ring rows, rings and sums are laid out a cache line off every multiple of
// 4 KiB: a load whose address matches an earlier store's in the low 12 bits
// waits for that store, and power-of-two strides would make every one match.
inline ptrdiff_t SkewedStep(ptrdiff_t bytes) { return (bytes + 63) / 64 * 64 + 64; }
inline ptrdiff_t RingStep(int lanes) { return SkewedStep(lanes * ptrdiff_t(sizeof(Between))); }
constexpr ptrdiff_t kSkew = 17 * 64;

template <class Lanes>
size_t PassesWorkspaceBytes(int n, int lanes, uint64_t r) {
  return size_t(2 * RingRows(n, int64_t(r)) * RingStep(lanes) + 2 * kSkew) +
         3 * (size_t(lanes) * sizeof(typename Lanes::Sum) + 128) + 64;
}

// The window sum of row 0, plus the rounding term that every division needs:
// the edge row r+1 times (itself and its replicas beyond the edge), the rows
// after it, and the last row once for every window position past the end.
template <class Lanes, class T>
void StartSum(typename Lanes::Sum* sum, const Rows<T>& in, int n, int64_t r, int lanes,
              const typename Lanes::Magic& magic) {
  const int64_t inside = Min64(r, n - 1);
  Lanes::Fill(sum, magic.round, lanes);
  Lanes::Add(sum, in(0), uint64_t(r + 1), lanes);
  for (int64_t k = 1; k <= inside; ++k) Lanes::Add(sum, in(k), 1, lanes);
  if (r > inside) Lanes::Add(sum, in(n - 1), uint64_t(r - inside), lanes);
}

// `need(i)` runs before pass 1 first reads row i of the line and
// `done(y)` once pass 3 has written row y, each in row order, so a caller
// can fill and drain the line as the passes stream through it.
// The line's rows sit at line + (i & lineMask) * step. A nonzero kLanes
// fixes the lane count at compile time, so the lane loops unroll.
template <class Lanes, int kLanes, class Need, class Done>
void FusedBoxPasses(uint8_t* line, ptrdiff_t step, int64_t lineMask, int n, int lanesArg, const BoxDivisor& divisor,
                    uint8_t* workspace, const Need& need, const Done& done) {
  const int lanes = kLanes ? kLanes : lanesArg;
  using Sum = typename Lanes::Sum;
  const int64_t r = int64_t(divisor.radius), last = n - 1, lead = Min64(r, last);
  const int64_t ring = RingRows(n, r);
  const ptrdiff_t ringStep = RingStep(lanes);
  const Rows<uint8_t> image{line, step, lineMask};
  const Rows<Between> p1{workspace, ringStep, ring - 1};
  const Rows<Between> p2{workspace + ring * ringStep + kSkew, ringStep, ring - 1};
  const ptrdiff_t sumStep = SkewedStep(lanes * ptrdiff_t(sizeof(Sum)));
  Sum* s1 = reinterpret_cast<Sum*>(AlignUp(workspace + 2 * ring * ringStep + 2 * kSkew));
  Sum* s2 = reinterpret_cast<Sum*>(reinterpret_cast<uint8_t*>(s1) + sumStep);
  Sum* s3 = reinterpret_cast<Sum*>(reinterpret_cast<uint8_t*>(s2) + sumStep);
  const auto& magic = Lanes::MagicOf(divisor);

  // Emits row y of a pass, then moves its window one row down.
  const auto emit = [&](Sum* sum, const auto& in, const auto& out, int64_t y) {
    Lanes::EmitAndSlide(sum, in(Min64(y + r + 1, last)), in(Max64(y - r, 0)), out(y), lanes, magic);
  };

  need(lead);
  StartSum<Lanes>(s1, image, n, r, lanes, magic);
  int64_t y2 = 0, y3 = 0;
  for (int64_t t = 0; t < n; ++t) {
    need(Min64(t + r + 1, last));
    emit(s1, image, p1, t);
    if (t == lead) StartSum<Lanes>(s2, p1, n, r, lanes, magic);
    // A later pass emits row y once its input holds the rows up to y + r + 1.
    for (; t >= lead && y2 < n && Min64(y2 + r + 1, last) <= t; ++y2) {
      emit(s2, p1, p2, y2);
      if (y2 == lead) StartSum<Lanes>(s3, p2, n, r, lanes, magic);
      for (; y2 >= lead && y3 < n && Min64(y3 + r + 1, last) <= y2; ++y3) {
        emit(s3, p2, image, y3);
        done(y3);
      }
    }
  }
}

// Pixel x of row j <-> band[x * lineBytes + j * 4], pixel by pixel.
template <bool kToBand>
void TransposeBandScalar(uint8_t* rows, size_t rowBytes, int width, int count, uint8_t* band, size_t lineBytes) {
  for (int j = 0; j < count; ++j)
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = rows + size_t(j) * rowBytes + 4 * size_t(x);
      uint8_t* banded = band + size_t(x) * lineBytes + 4 * size_t(j);
      kToBand ? std::memcpy(banded, pixel, 4) : std::memcpy(pixel, banded, 4);
    }
}

// ---- Horizontal stage: a band of rows, transposed so rows become lanes ----

// The band holds pixel x of its rows at band[(x & mask) * rows * 4], one
// line of lanes per pixel column. Pixel columns move in just before pass 1
// reads them and back once pass 3 has finished them, kBandChunk at a time,
// so the band stays in the first-level cache.
//
// From a column moving in to it moving out the passes advance at most
// 3r + 3 + 2 kBandChunk columns (a window and a chunk each way), so a ring of
// more columns is enough; the whole width when that is not longer.
constexpr int64_t kBandChunk = 16;

inline int64_t BandColumns(int width, uint64_t r) {
  int64_t columns = 1;
  while (columns < 3 * int64_t(r) + 4 + 2 * kBandChunk && columns < width) columns <<= 1;
  return columns < width ? columns : width;
}

template <class Lanes>
size_t BandWorkspaceBytes(int width, int rows, uint64_t r) {
  return size_t(BandColumns(width, r)) * 4 * size_t(rows) + 64 + PassesWorkspaceBytes<Lanes>(width, 4 * rows, r);
}

template <class Lanes>
void BlurRowBand(uint8_t* image, int width, int firstRow, int rows, const BoxDivisor& divisor, uint8_t* workspace) {
  const size_t rowBytes = size_t(width) * 4, lineBytes = 4 * size_t(rows);
  uint8_t* rowsBegin = image + size_t(firstRow) * rowBytes;
  uint8_t* band = AlignUp(workspace);
  const int64_t columns = BandColumns(width, divisor.radius), mask = columns < width ? columns - 1 : -1;
  const auto banded = [&](int64_t column) { return band + lineBytes * size_t(column & mask); };

  int64_t filled = 0, drained = 0;
  const auto need = [&](int64_t x) {
    for (; filled <= x; filled += kBandChunk) {
      const int chunk = int(Min64(kBandChunk, width - filled));
      Lanes::TransposeToBand(rowsBegin + 4 * filled, rowBytes, chunk, rows, banded(filled), lineBytes);
    }
  };
  const auto done = [&](int64_t x) {
    if (x + 1 - drained < kBandChunk && x + 1 < width) return;
    Lanes::TransposeFromBand(banded(drained), lineBytes, int(x + 1 - drained), rows, rowsBegin + 4 * drained, rowBytes);
    drained = x + 1;
  };
  uint8_t* passes = AlignUp(band + lineBytes * size_t(columns));
  if (rows == Lanes::kBandRows)
    FusedBoxPasses<Lanes, 4 * Lanes::kBandRows>(band, ptrdiff_t(lineBytes), mask, width, 0, divisor, passes, need, done);
  else
    FusedBoxPasses<Lanes, 0>(band, ptrdiff_t(lineBytes), mask, width, 4 * rows, divisor, passes, need, done);
}

// ---- Vertical stage: a strip of columns, straight from the image ---------

template <class Lanes>
size_t StripWorkspaceBytes(int height, int stripBytes, uint64_t r) {
  return PassesWorkspaceBytes<Lanes>(height, stripBytes, r);
}

// Rows this far ahead of pass 1 are fetched early: successive rows of a strip
// sit a whole image row apart, where the hardware prefetchers do not look.
constexpr int64_t kPrefetchRows = 8;

template <class Lanes>
void BlurColumnStrip(uint8_t* image, int width, int height, size_t firstByte, int stripBytes, const BoxDivisor& divisor,
                     uint8_t* workspace) {
  uint8_t* strip = image + firstByte;
  const ptrdiff_t rowBytes = ptrdiff_t(width) * 4;
  const auto need = [&](int64_t y) {
    if (y + kPrefetchRows < height) Lanes::Prefetch(strip + (y + kPrefetchRows) * rowBytes, stripBytes);
  };
  FusedBoxPasses<Lanes, 0>(strip, rowBytes, -1, height, stripBytes, divisor, AlignUp(workspace), need, [](int64_t) {});
}

template <class Lanes>
constexpr BlurStages MakeStages() {
  return {Lanes::kBandRows, BandWorkspaceBytes<Lanes>, BlurRowBand<Lanes>, StripWorkspaceBytes<Lanes>,
          BlurColumnStrip<Lanes>};
}

}  // namespace quorvel::QV_TARGET
