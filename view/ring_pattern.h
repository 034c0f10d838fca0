// The test pattern shown when there is no source image: concentric rings one
// pixel wide, two pixels apart, in bands of blue, red and green on black.
#pragma once

#include <cstdint>

// Draws the rings around the centre of a zero-filled buffer.
void DrawRingPattern(uint32_t* pixels, int width, int height);

// Integer circle of `radius` around (cx, cy) in `colour` with alpha forced to
// 0xFF, clipped pixel by pixel. No buffer or a radius <= 0 draws nothing.
void DrawCircle(uint32_t* pixels, int width, int height, int cx, int cy, int radius, uint32_t colour);
