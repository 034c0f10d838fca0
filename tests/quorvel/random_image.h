// Seeded random pixels, the same on every run.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

inline std::vector<uint32_t> RandomImage(int width, int height, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> pixels(size_t(width) * size_t(height));
  for (auto& pixel : pixels) pixel = uint32_t(random());
  return pixels;
}
