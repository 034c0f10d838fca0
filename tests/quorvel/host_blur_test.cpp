/*
 * Compares HostBlur with ReferenceBlur on every SIMD variant the running CPU supports. The inputs
 * are a fixed table of sizes and levels, forty seeded random sizes and levels, levels around the
 * switch to 64-bit sums and near the top of unsigned, and four threads each blurring its own image
 * at once. Non-images, meaning a null buffer or a width or height that is zero or negative, must
 * make HostBlur return false and leave the pixels untouched. Each table result is computed once
 * per size and level and shared by every variant, and all images are seeded so every run sees the
 * same pixels.
 */
#include "quorvel/host_blur.h"

#include "quorvel/division_magic.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "random_image.h"
#include "reference_blur.h"

namespace quorvel {
// Defined inside quorvel so that GoogleTest finds it by argument-dependent lookup when it prints a
// SimdVariant parameter.
void PrintTo(SimdVariant variant, std::ostream* os) { *os << SimdVariantName(variant); }
}  // namespace quorvel

namespace {

using quorvel::SimdVariant;

struct Size {
  int width, height;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }

std::string SizeLevelName(Size size, unsigned level) {
  return std::to_string(size.width) + "x" + std::to_string(size.height) + "_level" + std::to_string(level);
}

// Variants the CPU lacks produce no test cases at all instead of failing ones.
std::vector<SimdVariant> SupportedVariants() {
  std::vector<SimdVariant> variants;
  for (auto v : {SimdVariant::Portable, SimdVariant::Avx2, SimdVariant::Avx512})
    if (quorvel::SimdVariantSupported(v)) variants.push_back(v);
  return variants;
}

// The reference is the slow part; every variant compares with one copy.
const std::vector<uint32_t>& Expected(Size size, unsigned level) {
  // try_emplace inserts an empty vector only the first time a key is seen; that first call fills
  // it. It uses seed 7, which must stay equal to the seed the table test uses.
  static std::map<std::tuple<int, int, unsigned>, std::vector<uint32_t>> cache;
  auto [it, added] = cache.try_emplace({size.width, size.height, level});
  if (added) {
    it->second = RandomImage(size.width, size.height, 7);
    ReferenceBlur(it->second.data(), size.width, size.height, level);
  }
  return it->second;
}

// ---- The table of sizes and levels, on every variant the CPU has ----------

// 63 and 64 straddle the switch from 16-bit to 32-bit sums.
std::string TableCaseName(const std::tuple<SimdVariant, Size, unsigned>& c) {
  return std::string(quorvel::SimdVariantName(std::get<0>(c))) + "_" + SizeLevelName(std::get<1>(c), std::get<2>(c));
}

class HostBlurTable : public testing::TestWithParam<std::tuple<SimdVariant, Size, unsigned>> {};

TEST_P(HostBlurTable, EqualsReference) {
  const auto [variant, size, level] = GetParam();
  auto pixels = RandomImage(size.width, size.height, 7);
  ASSERT_TRUE(quorvel::HostBlur(pixels.data(), size.width, size.height, level, variant));
  EXPECT_TRUE(pixels == Expected(size, level));
}

// Each supported variant gets 6 sizes × 7 levels = 42 cases.
INSTANTIATE_TEST_SUITE_P(
    Sizes, HostBlurTable,
    testing::Combine(testing::ValuesIn(SupportedVariants()),
                     testing::Values(Size{1, 1}, Size{1, 7}, Size{7, 1}, Size{500, 500}, Size{501, 499},
                                     Size{1920, 1080}),
                     testing::Values(0u, 1u, 4u, 31u, 63u, 64u, 1000u)),
    [](const auto& info) { return TableCaseName(info.param); });

// ---- Seeded random sizes, levels and pixels -------------------------------

class HostBlurRandom : public testing::TestWithParam<SimdVariant> {};

TEST_P(HostBlurRandom, EqualsReference) {
  // A fixed seed means every variant and every run draws the same forty rounds.
  std::mt19937 random(20240607);
  for (int round = 0; round < 40; ++round) {
    const int width = std::uniform_int_distribution(1, 300)(random);
    const int height = std::uniform_int_distribution(1, 300)(random);
    // Every eighth round (rounds 7, 15, …) draws a level from 64 to 5000; the rest draw from 0 to
    // 70, which covers both sides of 63 and 64.
    const unsigned level = round % 8 == 7 ? std::uniform_int_distribution(64u, 5000u)(random)
                                          : std::uniform_int_distribution(0u, 70u)(random);
    // The round number is the pixel seed, so a failing round can be rebuilt from its number.
    auto expected = RandomImage(width, height, uint32_t(round));
    auto pixels = expected;
    ReferenceBlur(expected.data(), width, height, level);
    ASSERT_TRUE(quorvel::HostBlur(pixels.data(), width, height, level, GetParam()));
    ASSERT_TRUE(pixels == expected) << width << "x" << height << " level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, HostBlurRandom, testing::ValuesIn(SupportedVariants()),
                         [](const auto& info) { return std::string(quorvel::SimdVariantName(info.param)); });

// ---- Inputs that are not images -------------------------------------------

struct Refused {
  const char* name;
  bool nullBuffer;
  int width, height;
};
void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class HostBlurRefuses : public testing::TestWithParam<Refused> {};

TEST_P(HostBlurRefuses, LeavesBufferUntouched) {
  const auto& c = GetParam();
  std::vector<uint32_t> pixels(16, 0x12345678u);
  // Every refused case would be a 16-pixel image if taken as valid, so any write to the buffer
  // would show in the check that follows.
  EXPECT_FALSE(quorvel::HostBlur(c.nullBuffer ? nullptr : pixels.data(), c.width, c.height, 3));
  EXPECT_EQ(std::vector<uint32_t>(16, 0x12345678u), pixels);
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostBlurRefuses,
                         testing::Values(Refused{"NullBuffer", true, 4, 4}, Refused{"ZeroWidth", false, 0, 4},
                                         Refused{"ZeroHeight", false, 4, 0}, Refused{"NegativeWidth", false, -4, 4},
                                         Refused{"NegativeHeight", false, 4, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Levels far beyond the image -------------------------------------------

// Either side of the switch from 32-bit to 64-bit sums, and near the top.
class HostBlurHugeLevel : public testing::TestWithParam<std::tuple<Size, unsigned>> {};

TEST_P(HostBlurHugeLevel, EqualsReference) {
  const auto [size, level] = GetParam();
  auto expected = RandomImage(size.width, size.height, 3);
  auto pixels = expected;
  ReferenceBlur(expected.data(), size.width, size.height, level);
  ASSERT_TRUE(quorvel::HostBlur(pixels.data(), size.width, size.height, level));
  EXPECT_TRUE(pixels == expected);
}

// Only a few sizes are used here, since huge levels are checked against the slow reference.
INSTANTIATE_TEST_SUITE_P(Sizes, HostBlurHugeLevel,
                         testing::Combine(testing::Values(Size{1, 1}, Size{1, 9}, Size{9, 1}, Size{67, 45}),
                                          testing::Values(unsigned(quorvel::kMaxRadius32),
                                                          unsigned(quorvel::kMaxRadius32 + 1), 4000000000u)),
                         [](const auto& info) {
                           return SizeLevelName(std::get<0>(info.param), std::get<1>(info.param));
                         });

// ---- Callers on several threads --------------------------------------------

TEST(HostBlurThreads, ConcurrentCallersEachGetTheirOwnResult) {
  // Each level also seeds its image, both here and when the expected result is rebuilt below.
  const std::vector<unsigned> levels{1, 4, 16, 31};
  std::vector<std::vector<uint32_t>> images;
  for (unsigned level : levels) images.push_back(RandomImage(300, 200, level));
  std::vector<std::thread> callers;
  for (size_t i = 0; i < levels.size(); ++i)
    callers.emplace_back([&, i] {
      // Each thread blurs only its own images[i], and the outer vector is not resized while the
      // threads run.
      for (int repeat = 0; repeat < 3; ++repeat) quorvel::HostBlur(images[i].data(), 300, 200, levels[i]);
    });
  for (auto& caller : callers) caller.join();
  for (size_t i = 0; i < levels.size(); ++i) {
    auto expected = RandomImage(300, 200, levels[i]);
    // Blurring three times in a row reproduces the three repeats each thread applied to its image.
    for (int repeat = 0; repeat < 3; ++repeat) ReferenceBlur(expected.data(), 300, 200, levels[i]);
    EXPECT_TRUE(images[i] == expected) << "level " << levels[i];
  }
}

}  // namespace
