// The device blur's kernel bodies, run on the CPU over their whole grids in
// the order the device runs them.
#include "quorvel/blur_kernels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "random_image.h"
#include "reference_blur.h"

namespace {

using quorvel::kTilePitch;
using quorvel::kTileRows;
using quorvel::kTileSize;

// Every block of the grid, each phase for all of the block's threads before
// the next, as the barrier between them orders it on the device.
struct HostGridLauncher {
  bool Transpose(const uint32_t* in, uint32_t* out, int width, int height) {
    for (int by = 0; by < (height + kTileSize - 1) / kTileSize; ++by)
      for (int bx = 0; bx < (width + kTileSize - 1) / kTileSize; ++bx) {
        std::vector<uint32_t> tile(kTileSize * kTilePitch, 0xDEADBEEFu);
        for (int ty = 0; ty < kTileRows; ++ty)
          for (int tx = 0; tx < kTileSize; ++tx)
            quorvel::TransposeLoadPhase(bx, by, tx, ty, in, width, height, tile.data());
        for (int ty = 0; ty < kTileRows; ++ty)
          for (int tx = 0; tx < kTileSize; ++tx)
            quorvel::TransposeStorePhase(bx, by, tx, ty, tile.data(), out, width, height);
      }
    return true;
  }
  bool BoxColumns(const uint8_t* in, uint8_t* a, uint8_t* b, uint8_t* out, size_t rowBytes, int rows,
                  const quorvel::Magic64& m) {
    // Whole blocks of 256 threads, the last one partly past the row.
    for (int64_t column = 0; column < int64_t((rowBytes + 255) / 256 * 256); ++column)
      quorvel::BoxColumnPasses(column, in, a, b, out, rowBytes, rows, m);
    return true;
  }
};

struct Size {
  int width, height;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class BlurKernels : public testing::TestWithParam<std::tuple<Size, unsigned>> {};

TEST_P(BlurKernels, GridRunEqualsReference) {
  const auto [size, level] = GetParam();
  const size_t pixels = size_t(size.width) * size_t(size.height);
  const auto source = RandomImage(size.width, size.height, 9);
  auto expected = source;
  ReferenceBlur(expected.data(), size.width, size.height, level);

  // Scratch starts as garbage, so a step that relies on it shows.
  std::vector<uint32_t> result(pixels, 0x5A5A5A5Au), t(pixels, 0xA5A5A5A5u), a(pixels, 1u), b(pixels, 2u);
  HostGridLauncher launch;
  ASSERT_TRUE(quorvel::RunBlurSteps(launch, source.data(), result.data(), t.data(), a.data(), b.data(), size.width,
                                    size.height, quorvel::MakeMagic64(level)));
  EXPECT_TRUE(result == expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlurKernels,
                         testing::Combine(testing::Values(Size{1, 1}, Size{1, 7}, Size{7, 1}, Size{500, 500},
                                                          Size{501, 499}, Size{1920, 1080}),
                                          testing::Values(0u, 1u, 4u, 31u, 1000u)),
                         [](const auto& info) {
                           const Size size = std::get<0>(info.param);
                           return std::to_string(size.width) + "x" + std::to_string(size.height) + "_level" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(BlurKernels, HugeLevelEqualsReference) {
  constexpr unsigned kLevel = 4000000000u;
  const auto source = RandomImage(37, 23, 4);
  auto expected = source;
  ReferenceBlur(expected.data(), 37, 23, kLevel);
  std::vector<uint32_t> result(source.size()), t(source.size()), a(source.size()), b(source.size());
  HostGridLauncher launch;
  ASSERT_TRUE(quorvel::RunBlurSteps(launch, source.data(), result.data(), t.data(), a.data(), b.data(), 37, 23,
                                    quorvel::MakeMagic64(kLevel)));
  EXPECT_TRUE(result == expected);
}

}  // namespace
