/*
 * Checks that ComposeClientImage draws the buffer at the client area's top left, clips it to the
 * client size and fills the rest with black. Also covers a missing buffer, an empty buffer, zero
 * client sizes and negative client sizes.
 */
#include "view/compose_client_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every pixel distinct, alpha included, so a misplaced word shows.
std::vector<uint32_t> Numbered(int width, int height) {
  std::vector<uint32_t> pixels(size_t(width) * height);
  // Starting at 1 keeps every pixel non-zero, so no pixel can be mistaken for the black fill; odd
  // indices also carry a full alpha byte.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i + 1) | (i % 2 ? 0xFF000000u : 0u);
  return pixels;
}

struct Client {
  int width, height;
};

class ComposeClientImageTest : public testing::TestWithParam<Client> {};

TEST_P(ComposeClientImageTest, ShowsTheBufferTopLeftClippedAndBlackElsewhere) {
  const auto [cw, ch] = GetParam();
  const std::vector<uint32_t> buffer = Numbered(500, 500);
  const std::vector<uint32_t> client = ComposeClientImage(buffer.data(), 500, 500, cw, ch);
  ASSERT_EQ(size_t(cw) * ch, client.size());
  for (int r = 0; r < ch; ++r)
    for (int k = 0; k < cw; ++k) {
      // For example, with an 800 x 600 client, pixel (10, 10) comes from buffer index 5010, while
      // (600, 10) lies past the buffer's width and must be 0.
      const uint32_t expected = (k < 500 && r < 500) ? buffer[size_t(r) * 500 + k] : 0u;
      ASSERT_EQ(expected, client[size_t(r) * cw + k]) << k << "," << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ComposeClientImageTest,
                         testing::Values(Client{800, 600}, Client{300, 200}, Client{301, 301}, Client{500, 500},
                                         Client{0, 10}, Client{10, 0}));

// A null buffer, or a buffer with zero width or height, still gives a full client-sized image, all
// black.
TEST(ComposeClientImage, NoBufferOrAnEmptyOneGivesBlack) {
  const std::vector<uint32_t> buffer = Numbered(4, 4);
  for (const auto& client : {ComposeClientImage(nullptr, 500, 500, 40, 30), ComposeClientImage(buffer.data(), 0, 4, 40, 30),
                             ComposeClientImage(buffer.data(), 4, 0, 40, 30)})
    EXPECT_EQ(std::vector<uint32_t>(40 * 30, 0u), client);
}

TEST(ComposeClientImage, NegativeClientSizesGiveAnEmptyImage) {
  const std::vector<uint32_t> buffer = Numbered(4, 4);
  EXPECT_TRUE(ComposeClientImage(buffer.data(), 4, 4, -1, 5).empty());
}

}  // namespace
