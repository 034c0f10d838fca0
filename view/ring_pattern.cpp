/*
 * Draws the fallback pattern: rings of radius 2, 4, 6 and so on around the centre, a quarter of
 * the shorter side in number, each traced by stepping along one octant and plotting its eight
 * mirror points. Radius 0, from ring 0, draws nothing.
 */
#include "ring_pattern.h"

namespace {

void Plot(uint32_t* pixels, int width, int height, int column, int row, uint32_t colour) {
  if (column >= 0 && column < width && row >= 0 && row < height) pixels[row * width + column] = colour;
}

}  // namespace

void DrawRingPattern(uint32_t* pixels, int width, int height) {
  const int rings = (width < height ? width : height) >> 2;
  const int cx = width >> 1;
  const int cy = height >> 1;
  int shift = 0;
  for (int i = 0; i < rings; ++i) {
    // At i = 20, 20 % 3 = 2 gives shift 16, held through ring 39; i = 40 gives 8.
    if (i % 20 == 0) shift = (i % 3) * 8;  // bands of 20 rings: blue, red, green
    DrawCircle(pixels, width, height, cx, cy, 2 * i, 0xFFu << shift);
  }
}

void DrawCircle(uint32_t* pixels, int width, int height, int cx, int cy, int radius, uint32_t colour) {
  if (!pixels || radius <= 0) return;
  const uint32_t k = colour | 0xFF000000u;
  auto plot = [&](int column, int row) { Plot(pixels, width, height, column, row, k); };

  // The loop plots only after its first step, so the four axis points are drawn here.
  plot(cx - radius, cy);
  plot(cx + radius, cy);
  plot(cx, cy + radius);
  plot(cx, cy - radius);

  int x = 0, y = radius, e = 0;
  // Each step advances x by one and lowers y unless the running error has gone negative, stopping
  // once y falls below x.
  while (y >= x) {
    --y;
    ++x;
    e -= y - x;
    if (e < 0) {
      e += y;
      ++y;  // take the decrement back
    }
    plot(cx - y, cy - x);
    plot(cx - x, cy - y);
    plot(cx + x, cy - y);
    plot(cx + y, cy - x);
    plot(cx - y, cy + x);
    plot(cx - x, cy + y);
    plot(cx + x, cy + y);
    plot(cx + y, cy + x);
  }
}
