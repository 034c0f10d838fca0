/*
 * Tests DrawCircle and DrawRingPattern by drawing into buffers fenced by sentinel words. The
 * written pixels are compared with hand-made tables, with clipping cases and with the expected
 * colour bands. Each case starts from a zeroed buffer, so any nonzero word counts as drawn and any
 * changed guard word means a write outside the image.
 */
#include "view/ring_pattern.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<int, int>;  // column, row

// A buffer with guard words on both sides, to catch writes outside it.
class GuardedBuffer {
 public:
  // Lays out kGuard sentinel words, then the zeroed image, then kGuard more; Data points past the
  // first fence.
  GuardedBuffer(int width, int height)
      : m_width(width), m_height(height), m_words(size_t(width) * height + 2 * kGuard, kSentinel) {
    std::fill(Data(), Data() + size_t(width) * height, 0u);
  }
  uint32_t* Data() { return m_words.data() + kGuard; }
  uint32_t At(int column, int row) const { return m_words[kGuard + size_t(row) * m_width + column]; }
  bool GuardsIntact() const {
    for (size_t i = 0; i < kGuard; ++i)
      if (m_words[i] != kSentinel || m_words[m_words.size() - 1 - i] != kSentinel) return false;
    return true;
  }
  // Relies on drawn colours being nonzero, since a pixel written with zero would go uncounted.
  std::set<Pixel> Written() const {
    std::set<Pixel> written;
    for (int r = 0; r < m_height; ++r)
      for (int c = 0; c < m_width; ++c)
        if (At(c, r)) written.insert({c, r});
    return written;
  }

 private:
  static constexpr size_t kGuard = 64;
  static constexpr uint32_t kSentinel = 0xDEADBEEF;
  int m_width, m_height;
  std::vector<uint32_t> m_words;
};

struct SmallCircle {
  int radius;
  std::vector<Pixel> quadrant;  // offsets with both >= 0
  // The number of pixels on the whole circle, each counted once.
  size_t distinct;
};

class CircleShape : public testing::TestWithParam<SmallCircle> {};

TEST_P(CircleShape, MatchesThePixelTable) {
  const SmallCircle& c = GetParam();
  GuardedBuffer buffer(32, 32);
  DrawCircle(buffer.Data(), 32, 32, 16, 16, c.radius, 0x00FF00);
  const std::set<Pixel> written = buffer.Written();
  EXPECT_EQ(c.distinct, written.size());
  std::set<Pixel> quadrant;
  // Only the lower-right quarter, shifted to offsets from the centre, is compared with the table;
  // the symmetry check covers the rest.
  for (auto [col, row] : written)
    if (col >= 16 && row >= 16) quadrant.insert({col - 16, row - 16});
  EXPECT_EQ(std::set<Pixel>(c.quadrant.begin(), c.quadrant.end()), quadrant);
  for (auto [col, row] : written) {
    // Mirrored about column and row 16, pixel (col,row) must have partners at (32-col,row) and
    // (col,32-row).
    EXPECT_TRUE(written.count({32 - col, row}) && written.count({col, 32 - row})) << "not symmetric";
    EXPECT_EQ(0xFF00FF00u, buffer.At(col, row));
  }
}

// Radius 1 gives only the four axis points, so 4 in all; radius 2 adds the four (±1,±1) points to
// its four axis points, making 8.
INSTANTIATE_TEST_SUITE_P(
    Radii, CircleShape,
    testing::Values(SmallCircle{1, {{0, 1}, {1, 0}}, 4},
                    SmallCircle{2, {{0, 2}, {1, 1}, {2, 0}}, 8},
                    SmallCircle{4, {{0, 4}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {4, 0}}, 20},
                    SmallCircle{6, {{0, 6}, {1, 6}, {2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {6, 1}, {6, 0}}, 32},
                    SmallCircle{10,
                                {{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 9}, {5, 9}, {6, 8}, {7, 7}, {8, 6}, {9, 5},
                                 {9, 4}, {10, 3}, {10, 2}, {10, 1}, {10, 0}},
                                56}));

TEST(DrawCircle, DrawsNothingWithoutARadiusOrABuffer) {
  GuardedBuffer buffer(8, 8);
  DrawCircle(buffer.Data(), 8, 8, 4, 4, 0, 0xFF);
  DrawCircle(buffer.Data(), 8, 8, 4, 4, -3, 0xFF);
  DrawCircle(nullptr, 8, 8, 4, 4, 3, 0xFF);
  EXPECT_TRUE(buffer.Written().empty());
}

TEST(DrawCircle, ClipsEachPixelToTheBuffer) {
  GuardedBuffer corner(8, 8), full(32, 32);
  // With the centre at the corner, only the lower-right quarter lands in the buffer, so it must
  // match the same quarter of the unclipped circle.
  DrawCircle(corner.Data(), 8, 8, 0, 0, 5, 0xFF);
  DrawCircle(full.Data(), 32, 32, 16, 16, 5, 0xFF);
  EXPECT_TRUE(corner.GuardsIntact());
  std::set<Pixel> expected;
  for (auto [col, row] : full.Written())
    if (col >= 16 && row >= 16) expected.insert({col - 16, row - 16});
  EXPECT_EQ(expected, corner.Written());
}

TEST(DrawCircle, ACentreOutsideTheBufferStillDrawsWhatFallsInside) {
  GuardedBuffer buffer(8, 8);
  // The centre is three columns left of the image, so with radius 5 the right axis point lands at
  // column 2.
  DrawCircle(buffer.Data(), 8, 8, -3, 4, 5, 0xFF);
  EXPECT_TRUE(buffer.GuardsIntact());
  EXPECT_FALSE(buffer.Written().empty());
  EXPECT_EQ(0xFF0000FFu, buffer.At(2, 4));  // the axis point cx + r
}

uint32_t BandColour(int radius) {
  // The band changes every 40 pixels of radius and cycles through the three colours; radius 45,
  // for example, gives index 1.
  const uint32_t bands[] = {0xFF0000FF, 0xFFFF0000, 0xFF00FF00};
  return bands[(radius / 40) % 3];
}

TEST(RingPattern, DrawsBandsOfBlueRedGreenAroundTheCentre) {
  GuardedBuffer buffer(500, 500);
  DrawRingPattern(buffer.Data(), 500, 500);
  EXPECT_TRUE(buffer.GuardsIntact());
  EXPECT_EQ(0u, buffer.At(250, 250));
  EXPECT_EQ(0xFF0000FFu, buffer.At(248, 250));
  EXPECT_EQ(0xFFFF0000u, buffer.At(210, 250));
  EXPECT_EQ(0xFF00FF00u, buffer.At(170, 250));
  // Rings are drawn at every even radius from 2 to 248, and the odd radius just inside each one
  // stays empty.
  for (int radius = 2; radius <= 248; radius += 2) {
    EXPECT_EQ(BandColour(radius), buffer.At(250 - radius, 250)) << radius;
    EXPECT_EQ(0u, buffer.At(250 - radius + 1, 250)) << radius;
  }
  for (auto [col, row] : buffer.Written()) {
    EXPECT_GE(col, 2);
    EXPECT_LE(col, 498);
    EXPECT_EQ(0xFFu, buffer.At(col, row) >> 24);
  }
}

}  // namespace
