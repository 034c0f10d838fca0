// Exact division of a box sum by the window length 2r+1 through a multiply-high
// with a per-radius magic number.
//
// Why it is exact: with m = ceil(2^k / d) = (2^k + e) / d, 0 <= e < d, we get
// x m / 2^k = x / d + x e / (d 2^k). For x = q d + t (t < d) the floor stays q
// while x e / 2^k < d - t, which holds whenever x e < 2^k. Every value a pass
// divides, rounding term included, is at most 255 d + r < 256 d, so any k with
// 2^k >= 256 d^2 is exact for all of them.
#pragma once

#include <cstdint>

#include "quorvel/qv_hd.h"

namespace quorvel {

// Largest radius whose sums, rounding term included, fit 16 bits and whose
// magic fits a 16-bit multiply-high: 255 * 127 + 63 < 2^16, m < 512 * 127.
inline constexpr unsigned kMaxRadius16 = 63;

// q = ((x * mul) >> 16) >> shift, for radii 1..kMaxRadius16.
struct Magic16 {
  uint16_t round;
  uint16_t mul;
  unsigned shift;
};

constexpr Magic16 MakeMagic16(unsigned radius) {
  const uint64_t d = 2 * uint64_t{radius} + 1;
  unsigned k = 16;
  while ((uint64_t{1} << k) < 256 * d * d) ++k;
  return {uint16_t(radius), uint16_t(((uint64_t{1} << k) + d - 1) / d), k - 16};
}

// The high half of a 64 x 64-bit product from 32-bit halves, for compilers
// without a 128-bit integer.
QV_HD inline uint64_t MulHigh64ByHalves(uint64_t a, uint64_t b) {
  const uint64_t aLo = uint32_t(a), aHi = a >> 32, bLo = uint32_t(b), bHi = b >> 32;
  const uint64_t low = aLo * bLo, mid1 = aHi * bLo, mid2 = aLo * bHi;
  const uint64_t carry = ((low >> 32) + uint32_t(mid1) + uint32_t(mid2)) >> 32;
  return aHi * bHi + (mid1 >> 32) + (mid2 >> 32) + carry;
}

// q = (x * mul) >> shift in 64-bit arithmetic, for radii 1..kMaxRadius32:
// sums stay below 2^32, and with 2^shift < 512 d^2 the magic stays below
// 512 d + 1 < 2^32, so the product fits 64 bits and vectorises as a
// 32 x 32 -> 64-bit multiply.
inline constexpr uint64_t kMaxRadius32 = (uint64_t{1} << 22) - 1;

struct Magic32 {
  uint32_t round;
  uint32_t mul;
  unsigned shift;
};

constexpr Magic32 MakeMagic32(uint64_t radius) {
  const uint64_t d = 2 * radius + 1;
  unsigned k = 0;
  while ((uint64_t{1} << k) < 256 * d * d) ++k;
  return {uint32_t(radius), uint32_t(((uint64_t{1} << k) + d - 1) / d), k};
}

QV_HD inline uint64_t MulHigh64(uint64_t a, uint64_t b) {
#if defined(__CUDA_ARCH__)
  return __umul64hi(a, b);
#elif defined(__SIZEOF_INT128__)
  return uint64_t((unsigned __int128)a * b >> 64);
#else
  return MulHigh64ByHalves(a, b);
#endif
}

// q = MulHigh64(x, mul) >> shift, for any radius up to 2^32 - 1.
struct Magic64 {
  uint64_t round;
  uint64_t mul;
  unsigned shift;
};

// k = 64 + shift with 2^k > 2^(8 + 2 bits(d)) > 256 d^2. While d < 2^34 the
// shift stays below bits(d) - 1, so 2^shift < d and the magic fits 64 bits.
QV_HD inline Magic64 MakeMagic64(uint64_t radius) {
  if (radius == 0) return {0, 0, 0};  // nothing to divide: a window of one
  const uint64_t d = 2 * radius + 1;
  unsigned bits = 0;
  while (bits < 64 && (d >> bits) != 0) ++bits;
  const unsigned shift = 2 * bits > 56 ? 2 * bits - 56 : 0;
  // Long division of 2^(64 + shift) by d, one quotient bit at a time.
  uint64_t remainder = uint64_t{1} << shift, quotient = 0;
  for (int i = 0; i < 64; ++i) {
    remainder <<= 1;
    const bool bit = remainder >= d;
    if (bit) remainder -= d;
    quotient = quotient << 1 | uint64_t(bit);
  }
  // d is odd and above 1, so it never divides 2^k: the ceiling is floor + 1.
  return {radius, quotient + 1, shift};
}

QV_HD inline uint64_t Divide(uint64_t x, const Magic64& m) { return MulHigh64(x, m.mul) >> m.shift; }

}  // namespace quorvel
