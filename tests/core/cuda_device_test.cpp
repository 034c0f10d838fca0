/*
 * Tests CUDA device setup against a fake runtime: choosing the fastest device, making it current,
 * enabling mapped host memory, and the trace report. The report is checked line by line, including
 * its column alignment, header wording, clock rounding, mode names and name truncation. Each test
 * starts and ends with a reset fake.
 */
#include "gpu/cuda_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_cudart.h"
#include "trace_capture.h"

namespace {

class CudaDeviceTest : public testing::Test {
 protected:
  void SetUp() override { ResetFakeCuda(); }
  void TearDown() override { ResetFakeCuda(); }

  bool Init() {
    // Starting the flag at true shows whether the function writes false on the failure paths.
    m_flag = true;  // must be overwritten whatever happens
    return InitCudaDevice(&m_flag);
  }
  // The message that starts with `prefix`, or "" when none does.
  std::string Line(const std::string& prefix) const {
    // rfind from position 0 only matches at the start, so this is a prefix test.
    for (const std::string& m : m_trace.Messages())
      if (m.rfind(prefix, 0) == 0) return m;
    return {};
  }

  TraceCapture m_trace;
  bool m_flag = true;
};

TEST_F(CudaDeviceTest, OneDeviceIsMadeCurrentWithMappedMemoryAndReported) {
  FakeDevice d = MakeDevice("Fake GPU", 30, 1476000, true);
  d.prop.totalGlobalMem = 4294967296;
  d.prop.totalConstMem = 65536;
  d.prop.sharedMemPerBlock = 49152;
  d.prop.regsPerBlock = 65536;
  d.prop.warpSize = 32;
  d.prop.maxThreadsPerBlock = 1024;
  d.prop.maxThreadsDim[0] = 1024, d.prop.maxThreadsDim[1] = 1024, d.prop.maxThreadsDim[2] = 64;
  d.prop.maxGridSize[0] = 2147483647, d.prop.maxGridSize[1] = 65535, d.prop.maxGridSize[2] = 65535;
  d.prop.memPitch = 2147483647;
  d.prop.textureAlignment = 512;
  d.gpuOverlap = 1;
  FakeCuda().devices = {d};

  EXPECT_TRUE(Init());
  EXPECT_TRUE(m_flag);
  // The single device is index 0; mapping support means the map-host flag is set once.
  EXPECT_EQ(std::vector<int>{0}, FakeCuda().setDeviceCalls);
  EXPECT_EQ(std::vector<unsigned>{cudaDeviceMapHost}, FakeCuda().setFlagsCalls);
  // Order: the mapping line, then the count header, then 21 lines for each device.
  const std::vector<std::string> expected = {
      "deviceProp.canMapHostMemory: 1\n",
      "There is 1 device supporting CUDA\n",
      "\nDevice 0: \"Fake GPU\"\n",
      "  CUDA Capability Major revision number:         7\n",
      "  CUDA Capability Minor revision number:         5\n",
      "  Total amount of global memory:                 4294967296 bytes\n",
      "  Number of multiprocessors:                     30\n",
      "  Number of cores:                               240\n",
      "  Total amount of constant memory:               65536 bytes\n",
      "  Total amount of shared memory per block:       49152 bytes\n",
      "  Total number of registers available per block: 65536\n",
      "  Warp size:                                     32\n",
      "  Maximum number of threads per block:           1024\n",
      "  Maximum sizes of each dimension of a block:    1024 x 1024 x 64\n",
      "  Maximum sizes of each dimension of a grid:     2147483647 x 65535 x 65535\n",
      "  Maximum memory pitch:                          2147483647 bytes\n",
      "  Texture alignment:                             512 bytes\n",
      "  Clock rate:                                    1.48 GHz\n",
      "  Concurrent copy and execution:                 Yes\n",
      "  Run time limit on kernels:                     No\n",
      "  Integrated:                                    No\n",
      "  Support host page-locked memory mapping:       Yes\n",
      "  Compute mode:                                  Default (multiple host threads can use this device simultaneously)\n",
  };
  EXPECT_EQ(expected, m_trace.Messages());
  // From the fourth line onward, each value begins at column 50, after a colon and space padding.
  for (size_t i = 3; i < m_trace.Messages().size(); ++i) {
    const std::string& line = m_trace.Messages()[i];
    EXPECT_EQ(':', line[line.find(':')]) << line;
    EXPECT_NE(' ', line[49]) << "value must start at column 50: " << line;
    EXPECT_EQ(' ', line[48]) << line;
  }
}

// A failing count call leaves the flag false and writes nothing.
TEST_F(CudaDeviceTest, AFailingDeviceCountEndsSilently) {
  FakeCuda().countStatus = cudaErrorInsufficientDriver;
  EXPECT_FALSE(Init());
  EXPECT_FALSE(m_flag);
  EXPECT_TRUE(m_trace.Messages().empty());
}

TEST_F(CudaDeviceTest, NoDeviceWritesOnlyTheCount) {
  EXPECT_FALSE(Init());
  EXPECT_FALSE(m_flag);
  EXPECT_EQ(std::vector<std::string>{"nCount = 0\n"}, m_trace.Messages());
  EXPECT_TRUE(FakeCuda().setDeviceCalls.empty());
}

TEST_F(CudaDeviceTest, AFailingSetDeviceReportsLastErrorAndIndexInHex) {
  // Each device has one multiprocessor, with clocks rising by index, so device 10 wins. The line
  // shows the last error's code, then that index in hex as a.
  for (int i = 0; i < 11; ++i) FakeCuda().devices.push_back(MakeDevice("d", 1, 1000 + i));  // device 10 is fastest
  FakeCuda().setDeviceStatus = cudaErrorInvalidDevice;
  FakeCuda().lastError = cudaErrorInvalidDevice;
  EXPECT_FALSE(Init());
  EXPECT_FALSE(m_flag);
  EXPECT_EQ(std::vector<std::string>{"cudaSetDevice failed: 65, a\n"}, m_trace.Messages());
}

struct Selection {
  const char* name;
  std::vector<std::pair<int, int>> devices;  // multiprocessors, kHz
  int chosen;
};

class FastestDevice : public CudaDeviceTest, public testing::WithParamInterface<Selection> {};

// The score is multiprocessors times clock, and a tie keeps the lower index. For example, 20 x
// 1000 = 20000 loses to 12 x 2000 = 24000, so device 1 is chosen.
TEST_P(FastestDevice, WinsByMultiprocessorsTimesClock) {
  for (auto [sms, khz] : GetParam().devices) FakeCuda().devices.push_back(MakeDevice("d", sms, khz));
  EXPECT_EQ(GetParam().chosen, SelectFastestDevice());
  EXPECT_TRUE(Init());
  EXPECT_EQ(GetParam().chosen, FakeCuda().setDeviceCalls.at(0));
}

INSTANTIATE_TEST_SUITE_P(Devices, FastestDevice,
                         testing::Values(Selection{"Single", {{4, 1000}}, 0},
                                         Selection{"TieGoesToTheLowerIndex", {{10, 1000}, {10, 1000}}, 0},
                                         Selection{"ProductBeatsMoreMultiprocessors", {{20, 1000}, {12, 2000}}, 1},
                                         Selection{"LaterFasterDevice", {{2, 1000}, {4, 1000}, {3, 1000}}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no devices, the selection falls back to index 0.
TEST_F(CudaDeviceTest, NoDevicesSelectsZero) { EXPECT_EQ(0, SelectFastestDevice()); }

// A device without mapping support gets no flags call, and the flag stays false.
TEST_F(CudaDeviceTest, ADeviceThatCannotMapHostMemoryLeavesTheFlagOff) {
  FakeCuda().devices = {MakeDevice("d", 2, 1000, false)};
  EXPECT_TRUE(Init());
  EXPECT_FALSE(m_flag);
  EXPECT_TRUE(FakeCuda().setFlagsCalls.empty());
  EXPECT_EQ("deviceProp.canMapHostMemory: 0\n", m_trace.Messages().at(0));
  EXPECT_EQ("  Support host page-locked memory mapping:       No\n", Line("  Support host"));
}

// A failing flags call turns the flag off without adding a line, so the count stays at 2 + 21.
TEST_F(CudaDeviceTest, FailingDeviceFlagsLeaveTheFlagOffWithoutATraceLine) {
  FakeCuda().devices = {MakeDevice("d", 2, 1000, true)};
  FakeCuda().setFlagsStatus = cudaErrorInvalidValue;
  EXPECT_TRUE(Init());
  EXPECT_FALSE(m_flag);
  EXPECT_EQ(2u + 21u, m_trace.Messages().size());  // the map line, the header, one device block
}

TEST_F(CudaDeviceTest, HeaderCountsDevicesOrSaysThereAreNone) {
  FakeCuda().devices = {MakeDevice("a", 2, 1000), MakeDevice("b", 2, 1000)};
  EXPECT_TRUE(Init());
  EXPECT_EQ("There are 2 devices supporting CUDA\n", m_trace.Messages().at(1));
  // 1 mapping line, 1 header, and 21 lines for each of the 2 devices gives 44.
  EXPECT_EQ(1u + 1u + 2u * 21u, m_trace.Messages().size());

  m_trace.Clear();
  // With device 0's major and minor both set to 9999, the header says there is no device, yet the
  // per-device blocks are still written.
  FakeCuda().devices[0].prop.major = FakeCuda().devices[0].prop.minor = 9999;
  EXPECT_TRUE(Init());
  EXPECT_EQ("There is no device supporting CUDA.\n", m_trace.Messages().at(1));
  EXPECT_EQ("\nDevice 1: \"b\"\n", Line("\nDevice 1"));  // blocks still follow
}

struct ReportValue {
  int clockKHz, computeMode;
  const char* clockLine;
  const char* modeText;
};

class DeviceReportValues : public CudaDeviceTest, public testing::WithParamInterface<ReportValue> {};

// 1476000 kHz shows as 1.48 GHz. 1125000 kHz shows as 1.12 rather than 1.13, which is the rounding
// the single-precision factor gives. Compute modes 0 to 2 are named, and any other mode is
// Unknown.
TEST_P(DeviceReportValues, ClockRoundsWithTheSinglePrecisionFactorAndModesAreNamed) {
  FakeDevice d = MakeDevice("d", 1, GetParam().clockKHz);
  d.computeMode = GetParam().computeMode;
  FakeCuda().devices = {d};
  ASSERT_TRUE(Init());
  EXPECT_EQ(std::string("  Clock rate:                                    ") + GetParam().clockLine + " GHz\n",
            Line("  Clock rate:"));
  EXPECT_EQ(std::string("  Compute mode:                                  ") + GetParam().modeText + "\n",
            Line("  Compute mode:"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, DeviceReportValues,
    testing::Values(ReportValue{1476000, 0, "1.48", "Default (multiple host threads can use this device simultaneously)"},
                    ReportValue{1125000, 1, "1.12", "Exclusive (only one host thread at a time can use this device)"},
                    ReportValue{2000000, 2, "2.00", "Prohibited (no host thread can use this device)"},
                    ReportValue{705000, 3, "0.70", "Unknown"}));

TEST_F(CudaDeviceTest, AnOverlongDeviceNameIsCutAndTheReportGoesOn) {
  const std::string name(250, 'n');
  FakeCuda().devices = {MakeDevice(name.c_str(), 1, 1000)};
  EXPECT_TRUE(Init());
  const std::string first = Line("\nDevice 0");
  // The line stops at 254 characters: the 12-character prefix plus 242 of the name's 250, with no
  // closing quote or newline.
  EXPECT_EQ(254u, first.size());
  EXPECT_EQ("\nDevice 0: \"" + name.substr(0, 254 - 12), first);
  // The rest of the report is still written after the cut.
  EXPECT_FALSE(Line("  Compute mode:").empty());
}

TEST_F(CudaDeviceTest, ExitResetsTheDevice) {
  // Exit resets the device exactly once and passes on the runtime's status.
  EXPECT_EQ(cudaSuccess, ExitCudaDevice());
  EXPECT_EQ(1, FakeCuda().resetCalls);
}

}  // namespace
