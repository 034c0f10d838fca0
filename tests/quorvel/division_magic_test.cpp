/*
 * Checks the multiply-and-shift divisors made by MakeMagic16, MakeMagic32 and MakeMagic64 against
 * plain division by d = 2r + 1. Small radii are tried on every dividend a blur pass can form, 0
 * through 255·d + r. Large radii are tried only at the quotient edges, where a rounded multiplier
 * fails first. The last test compares MulHigh64ByHalves with the high half of a 128-bit product.
 */
#include "quorvel/division_magic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using quorvel::Divide;
using quorvel::MakeMagic16;
using quorvel::MakeMagic64;

// Every value a pass divides: window sums 0..255 d plus the rounding term r.
TEST(DivisionMagic, Magic16IsExactForEverySumOfEveryRadius) {
  for (unsigned r = 1; r <= quorvel::kMaxRadius16; ++r) {
    const auto m = MakeMagic16(r);
    const uint32_t d = 2 * r + 1;
    // For r = 1, d is 3 and x runs from 0 to 255·3 + 1 = 766.
    for (uint32_t x = 0; x <= 255 * d + r; ++x)
      ASSERT_EQ(x / d, ((x * m.mul) >> 16) >> m.shift) << "r " << r << " x " << x;
  }
}

TEST(DivisionMagic, Magic32IsExactForEverySumOfRadiiPast16Bits) {
  for (uint64_t r = quorvel::kMaxRadius16 + 1; r <= 300; ++r) {
    const auto m = quorvel::MakeMagic32(r);
    const uint64_t d = 2 * r + 1;
    for (uint64_t x = 0; x <= 255 * d + r; ++x) ASSERT_EQ(x / d, x * m.mul >> m.shift) << "r " << r << " x " << x;
  }
}

TEST(DivisionMagic, Magic64IsExactForEverySumOfSmallRadii) {
  for (uint64_t r = 1; r <= 300; ++r) {
    const auto m = MakeMagic64(r);
    const uint64_t d = 2 * r + 1;
    for (uint64_t x = 0; x <= 255 * d + r; ++x) ASSERT_EQ(x / d, Divide(x, m)) << "r " << r << " x " << x;
  }
}

// Where a multiply-high goes wrong first: just below and at each multiple of
// d, and at the largest sum.
template <class Divider>
void ExpectExactAtQuotientEdges(uint64_t r, const Divider& divide) {
  const uint64_t d = 2 * r + 1;
  for (uint64_t q = 0; q <= 255; ++q)
    for (uint64_t x : {q * d, q * d + r, q * d + d - 1, q == 0 ? 0 : q * d - 1})
      ASSERT_EQ(x / d, divide(x)) << "r " << r << " x " << x;
  // Since r < d, the largest sum 255·d + r still divides to 255.
  ASSERT_EQ(255u, divide(255 * d + r)) << "r " << r;
}

TEST(DivisionMagic, Magic32IsExactAtQuotientEdgesOfLargeRadii) {
  for (uint64_t r : {uint64_t{301}, uint64_t{1000}, uint64_t{65535}, uint64_t{1} << 20, quorvel::kMaxRadius32}) {
    const auto m = quorvel::MakeMagic32(r);
    // Every radius tried here, kMaxRadius32 included, keeps its largest sum below 2^32.
    ASSERT_LT(255 * (2 * r + 1) + r, uint64_t{1} << 32);
    ExpectExactAtQuotientEdges(r, [&](uint64_t x) { return x * m.mul >> m.shift; });
  }
}

TEST(DivisionMagic, Magic64IsExactAtQuotientEdgesOfLargeRadii) {
  // At r = 4294967295, d = 8589934591 no longer fits in 32 bits, which is why d is computed in
  // uint64_t.
  const std::vector<uint64_t> radii{301, 1000, 65535, 65536, 1u << 20, 123456789, 1u << 31, 4000000000u, 4294967295u};
  for (uint64_t r : radii) {
    const auto m = MakeMagic64(r);
    ExpectExactAtQuotientEdges(r, [&](uint64_t x) { return Divide(x, m); });
  }
}

TEST(DivisionMagic, MulHigh64ByHalvesMatchesWideProduct) {
  const std::vector<uint64_t> values{0, 1, 3, 0xFFFFFFFFu, 0x100000000u, 0x1FFFFFFFFu, 0x123456789ABCDEFu,
                                     0xFEDCBA9876543210u, ~uint64_t{0}};
  for (uint64_t a : values)
    for (uint64_t b : values)
      EXPECT_EQ(uint64_t((unsigned __int128)a * b >> 64), quorvel::MulHigh64ByHalves(a, b)) << a << " * " << b;
}

}  // namespace
