#include "reference_blur.h"

#include <algorithm>
#include <vector>

namespace {

// One box pass over `n` samples of one channel, `stride` apart. Prefix sums
// keep it linear for any radius, even one far wider than the line.
void BoxPass(uint8_t* line, int64_t n, int64_t stride, int64_t r) {
  std::vector<int64_t> prefix(static_cast<size_t>(n) + 1, 0);
  for (int64_t i = 0; i < n; ++i) prefix[size_t(i) + 1] = prefix[size_t(i)] + line[i * stride];
  const int64_t first = line[0], last = line[(n - 1) * stride];

  std::vector<uint8_t> out(static_cast<size_t>(n));
  for (int64_t x = 0; x < n; ++x) {
    const int64_t lo = x - r, hi = x + r;
    int64_t sum = prefix[size_t(std::min(hi, n - 1)) + 1] - prefix[size_t(std::max(lo, int64_t{0}))];
    if (lo < 0) sum += -lo * first;
    if (hi > n - 1) sum += (hi - (n - 1)) * last;
    out[size_t(x)] = uint8_t((sum + r) / (2 * r + 1));
  }
  for (int64_t x = 0; x < n; ++x) line[x * stride] = out[size_t(x)];
}

}  // namespace

void ReferenceBlur(uint32_t* pixels, int width, int height, unsigned level) {
  if (!pixels || width <= 0 || height <= 0 || level == 0) return;
  auto* bytes = reinterpret_cast<uint8_t*>(pixels);
  const int64_t w = width, h = height, r = level;
  for (int pass = 0; pass < 3; ++pass)
    for (int64_t y = 0; y < h; ++y)
      for (int c = 0; c < 4; ++c) BoxPass(bytes + y * w * 4 + c, w, 4, r);
  for (int pass = 0; pass < 3; ++pass)
    for (int64_t x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) BoxPass(bytes + x * 4 + c, h, w * 4, r);
}
