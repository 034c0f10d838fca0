// The library's exports, through the built shared library.
#include "quorvel/include/quorvel.h"

#include <cuda_runtime_api.h>
#include <gtest/gtest.h>

#include <vector>

#include "random_image.h"
#include "reference_blur.h"

namespace {

float DiffTime() {
  float ms = -1.0f;
  GetDiffTime(&ms);
  return ms;
}

TEST(Exports, HostBlurEqualsReferenceAndRecordsItsTime) {
  auto pixels = RandomImage(640, 480, 11);
  auto expected = pixels;
  ReferenceBlur(expected.data(), 640, 480, 7);
  EXPECT_EQ(0, QuorvelHost(pixels.data(), 640, 480, 7));
  EXPECT_TRUE(pixels == expected);
  EXPECT_GT(DiffTime(), 0.0f);
}

TEST(Exports, RefusedHostCallRecordsZero) {
  auto pixels = RandomImage(64, 64, 1);
  ASSERT_EQ(0, QuorvelHost(pixels.data(), 64, 64, 3));
  ASSERT_GT(DiffTime(), 0.0f);
  EXPECT_NE(0, QuorvelHost(nullptr, 64, 64, 3));
  EXPECT_EQ(0.0f, DiffTime());
}

bool GpuPresent() {
  int devices = 0;
  return cudaGetDeviceCount(&devices) == cudaSuccess && devices > 0;
}

// No GPU on the machines that run the tests, and none in a build without the
// toolkit: the device export must fail cleanly.
TEST(Exports, DeviceWithoutGpuChangesNothingAndRecordsZero) {
  if (GpuPresent()) GTEST_SKIP() << "checks the path of machines without a GPU";
  auto pixels = RandomImage(64, 48, 5);
  const auto before = pixels;
  ASSERT_EQ(0, QuorvelHost(pixels.data(), 64, 48, 2));
  const auto afterHost = pixels;
  for (bool mapped : {false, true}) {
    EXPECT_NE(0, QuorvelDevice(pixels.data(), 64, 48, 2, mapped));
    EXPECT_TRUE(pixels == afterHost);
    EXPECT_EQ(0.0f, DiffTime());
  }
  EXPECT_FALSE(before == afterHost);
}

}  // namespace
