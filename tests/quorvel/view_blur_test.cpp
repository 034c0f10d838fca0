// The view, as the program runs it, loading the built library from the
// executable's directory and blurring its start-up image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <cuda_runtime_api.h>

#include "reference_blur.h"
#include "res/resource_ids.h"
#include "view/child_view.h"
#include "view/headless_platform.h"
#include "view/ring_pattern.h"

namespace {

// The test runs in a directory without the source image, so the start-up run blurs the ring
// pattern; after pumping, the buffer must equal the pattern blurred by ReferenceBlur at level 1.
TEST(ViewBlur, StartupCpuRunBlursRingPatternExactly) {
  HeadlessPlatform platform;
  CChildView view(platform);
  ASSERT_EQ(0, view.OnCreate());
  ASSERT_TRUE(view.HasBlurHost()) << kBlurLibraryName << " not loaded from beside the test";
  ASSERT_EQ(nullptr, view.SourceImage()) << "runs in a directory without " << kSourceImageName;
  platform.Pump(view);

  std::vector<uint32_t> expected(size_t(kPatternSize) * kPatternSize, 0u);
  DrawRingPattern(expected.data(), kPatternSize, kPatternSize);
  ReferenceBlur(expected.data(), kPatternSize, kPatternSize, 1);
  ASSERT_NE(nullptr, view.Buffer());
  EXPECT_TRUE(std::vector<uint32_t>(view.Buffer(), view.Buffer() + expected.size()) == expected);

  const std::string prefix = "Tested by CPU, blur_level=1, time: ";
  const std::string& title = platform.Title();
  ASSERT_EQ(prefix, title.substr(0, prefix.size()));
  // strtod reads the time that follows the prefix, and a real CPU run must report more than zero
  // milliseconds.
  EXPECT_GT(std::strtod(title.c_str() + prefix.size(), nullptr), 0.0);
  view.OnDestroy();
}

// With no GPU the real runtime refuses the device; the run still reports.
TEST(ViewBlur, GpuRunWithoutADeviceReportsZeroAndKeepsRepeating) {
  HeadlessPlatform platform;
  CChildView view(platform);
  ASSERT_EQ(0, view.OnCreate());
  platform.Pump(view);
  // The GPU check comes after start-up has been pumped, so the CPU start-up run still happens on
  // every machine.
  if (int count = 0; cudaGetDeviceCount(&count) == cudaSuccess && count > 0) GTEST_SKIP() << "a GPU is present";

  // Once the device is refused, the view reports CUDA as unsupported, holds no buffer and shows a
  // time of zero.
  view.OnRunCommand(ID_RUN_GPU);
  EXPECT_FALSE(view.CudaSupported());
  EXPECT_EQ(nullptr, view.Buffer());
  EXPECT_EQ("Tested by GPU, blur_level=1, time: 0.000000 (ms)", platform.Title());
  // A tick moves the level from 1 to 4 and repeats the GPU run, which reports zero again.
  view.OnTimer();
  platform.Pump(view);
  EXPECT_EQ("Tested by GPU, blur_level=4, time: 0.000000 (ms)", platform.Title());
  view.OnDestroy();
}

}  // namespace
