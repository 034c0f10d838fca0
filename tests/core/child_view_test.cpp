/*
 * Tests the view's run cycle against a fake blur library, a recording platform and a fake CUDA
 * runtime. Start and Tick replay creation and timer ticks, then pump the queued commands, the way
 * the window would. Each test checks what reached the library, the titles, timers and trace, and
 * the order of releases on teardown. TearDown destroys the view unless the test already did, so
 * each test ends with the view torn down.
 */
#include "view/child_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "fake_cudart.h"
#include "imagefile/tga_file.h"
#include "recording_platform.h"
#include "res/resource_ids.h"
#include "temp_directory.h"
#include "trace_capture.h"
#include "view/ring_pattern.h"

namespace {

// The trace line that every CPU run writes, with both flags off.
constexpr const char* kCpuTrace = "m_bCUDASupported: 0, m_bMapHostMemory: 0\n";

std::vector<uint32_t> RingPattern() {
  // Zero-filled first, so the expected image depends only on what DrawRingPattern draws.
  std::vector<uint32_t> pixels(500 * 500, 0u);
  DrawRingPattern(pixels.data(), 500, 500);
  return pixels;
}

class ChildViewTest : public testing::Test {
 protected:
  void SetUp() override { ResetFakeCuda(); }
  void TearDown() override {
    // Runs the view's teardown unless the test already ran it, so it runs once per test.
    if (!m_destroyed) m_view.OnDestroy();
    ResetFakeCuda();
  }

  // Creation and the posted first run, as the window's start-up does them.
  void Start() {
    ASSERT_EQ(0, m_view.OnCreate());
    m_platform.Pump(m_view);
  }
  void Tick() {
    m_view.OnTimer();
    m_platform.Pump(m_view);
  }
  void Destroy() {
    m_view.OnDestroy();
    m_destroyed = true;
  }
  // True when the working buffer is one of the fake runtime's live page-locked blocks; const_cast
  // only matches the set's key type.
  bool BufferIsHostBlock() const { return FakeCuda().liveHostBlocks.count(const_cast<uint32_t*>(m_view.Buffer())) == 1; }

  TempDirectory m_cwd;
  TraceCapture m_trace;
  FakeBlurLibrary m_library;
  // Members are declared in dependency order: the library before the platform that loads it, and
  // the platform before the view that uses it. Destruction runs in reverse, so the view goes
  // first.
  RecordingPlatform m_platform{m_library};
  CChildView m_view{m_platform};
  bool m_destroyed = false;
};

TEST_F(ChildViewTest, StartsWithNothingLoaded) {
  EXPECT_EQ(nullptr, m_view.Buffer());
  EXPECT_EQ(1u, m_view.BlurLevel());
  EXPECT_EQ(ID_RUN_CPU, m_view.RepeatCommand());
  EXPECT_FALSE(m_view.CudaSupported());
  EXPECT_FALSE(m_view.MapHostMemory());
  EXPECT_EQ(0u, m_view.TimerId());
  EXPECT_EQ(0, m_view.Width());
}

TEST_F(ChildViewTest, CreationBindsTheLibraryStartsTheTimerAndQueuesACpuRun) {
  ASSERT_EQ(0, m_view.OnCreate());
  EXPECT_EQ(std::vector<std::string>{kBlurLibraryName}, m_platform.loadedNames);
  EXPECT_EQ((std::vector<std::string>{"QuorvelDevice", "QuorvelHost", "GetDiffTime"}), m_platform.exportLookups);
  // One timer set, recorded in the platform's own format, and its id stored in the view.
  EXPECT_EQ(std::vector<std::string>{"set 1/500"}, m_platform.timers);
  EXPECT_EQ(kRepeatTimerId, m_view.TimerId());
  EXPECT_EQ(std::deque<unsigned>{ID_RUN_CPU}, m_platform.posted);
  EXPECT_EQ(nullptr, m_view.SourceImage());
  EXPECT_EQ(0, m_view.Width());
  // Creation only queues ID_RUN_CPU; Start's pump is what performs the run.
  EXPECT_TRUE(m_platform.titles.empty());  // the first run only happens from the queue
}

TEST_F(ChildViewTest, FirstRunBlursTheRingPatternOnTheHostAndReportsTheTime) {
  Start();
  ASSERT_EQ(1u, m_library.calls.size());
  const BlurCall& call = m_library.calls[0];
  EXPECT_FALSE(call.device);
  EXPECT_EQ(500, call.width);
  EXPECT_EQ(500, call.height);
  EXPECT_EQ(1u, call.level);
  // The first run starts from the untouched 500 x 500 ring pattern.
  EXPECT_EQ(RingPattern(), call.pixelsOnEntry);
  // The time in the title is the value the fake library writes through its time export.
  EXPECT_EQ(std::vector<std::string>{"Tested by CPU, blur_level=1, time: 2.500000 (ms)"}, m_platform.titles);
  EXPECT_EQ(std::vector<std::string>{kCpuTrace}, m_trace.Messages());
  EXPECT_EQ(ID_RUN_CPU, m_view.RepeatCommand());
  EXPECT_EQ(1, m_platform.invalidations);
  // A CPU run keeps its buffer outside page-locked memory.
  EXPECT_FALSE(BufferIsHostBlock());
}

TEST_F(ChildViewTest, TimeLeftUnwrittenByTheLibraryShowsAsZero) {
  // The library leaves the time unwritten, so the title shows the view's initial value of zero.
  m_library.diffTimeWrites = false;
  Start();
  EXPECT_EQ(std::vector<std::string>{"Tested by CPU, blur_level=1, time: 0.000000 (ms)"}, m_platform.titles);
}

TEST_F(ChildViewTest, TicksStepThroughElevenLevelsAndRepeatTheRun) {
  Start();
  std::vector<unsigned> levels;
  for (int tick = 0; tick < 12; ++tick) {
    Tick();
    levels.push_back(m_library.calls.back().level);
  }
  // Each tick adds 3 to the level. After 31 the next step would be 34, so the level wraps back to
  // 1, giving the eleven levels 1, 4, ..., 31.
  EXPECT_EQ((std::vector<unsigned>{4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 1, 4}), levels);
  EXPECT_EQ("Tested by CPU, blur_level=4, time: 2.500000 (ms)", m_platform.titles.back());
  // Every run starts again from the untouched pattern.
  for (const BlurCall& call : m_library.calls) EXPECT_EQ(RingPattern(), call.pixelsOnEntry);
}

// With no library, no exports are looked up. The view shows the unblurred pattern once and neither
// titles nor repeats.
TEST_F(ChildViewTest, WithoutTheLibraryNothingIsTitledOrRepeated) {
  m_library.loads = false;
  Start();
  EXPECT_TRUE(m_platform.exportLookups.empty());
  EXPECT_FALSE(m_view.HasBlurHost() || m_view.HasBlurDevice() || m_view.HasGetDiffTime());
  EXPECT_TRUE(m_platform.titles.empty());
  EXPECT_EQ(0u, m_view.RepeatCommand());
  ASSERT_NE(nullptr, m_view.Buffer());
  EXPECT_EQ(RingPattern(), std::vector<uint32_t>(m_view.Buffer(), m_view.Buffer() + 500 * 500));
  EXPECT_EQ(1, m_platform.invalidations);
  Tick();
  EXPECT_EQ(1u, m_view.BlurLevel());
  EXPECT_TRUE(m_platform.posted.empty());
}

struct MissingExport {
  const char* name;
  bool device, host, diffTime;
  bool blurred, titled;
};

class ChildViewMissingExport : public ChildViewTest, public testing::WithParamInterface<MissingExport> {};

// Each missing export skips only its own call. With no host entry nothing is blurred, yet the run
// is still titled and repeated. With no time entry the run blurs but is neither titled nor
// repeated, so the repeat command follows the title.
TEST_P(ChildViewMissingExport, SkipsOnlyTheCallsThroughIt) {
  const MissingExport& c = GetParam();
  m_library.hasDevice = c.device;
  m_library.hasHost = c.host;
  m_library.hasDiffTime = c.diffTime;
  Start();
  EXPECT_EQ(c.blurred, !m_library.calls.empty());
  EXPECT_EQ(c.titled, !m_platform.titles.empty());
  EXPECT_EQ(c.titled ? ID_RUN_CPU : 0u, m_view.RepeatCommand());
}

INSTANTIATE_TEST_SUITE_P(Exports, ChildViewMissingExport,
                         testing::Values(MissingExport{"NoDevice", false, true, true, true, true},
                                         MissingExport{"NoHost", true, false, true, false, true},
                                         MissingExport{"NoDiffTime", true, true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fake device can map host memory, so the GPU run must use page-locked buffers and the device
// entry.
TEST_F(ChildViewTest, GpuRunWithMappedMemoryUsesPageLockedBuffersAndTheDeviceEntry) {
  FakeCuda().devices = {MakeDevice("Fake", 30, 1476000, true)};
  Start();
  m_trace.Clear();
  m_view.OnRunCommand(ID_RUN_GPU);

  EXPECT_TRUE(m_view.CudaSupported());
  EXPECT_TRUE(m_view.MapHostMemory());
  EXPECT_TRUE(BufferIsHostBlock());
  ASSERT_TRUE(m_library.calls.back().device);
  EXPECT_TRUE(m_library.calls.back().mapped);
  EXPECT_EQ("Tested by GPU, blur_level=1, time: 2.500000 (ms)", m_platform.titles.back());
  EXPECT_EQ("m_bCUDASupported: 1, m_bMapHostMemory: 1\n", m_trace.Messages().back());
  EXPECT_EQ(ID_RUN_GPU, m_view.RepeatCommand());

  // The device is set only once across runs, while each run frees the previous page-locked block
  // before making a new one, leaving exactly one live block.
  Tick();  // initialised once; the old page-locked buffer is freed and a new one made
  EXPECT_EQ(1u, FakeCuda().setDeviceCalls.size());
  EXPECT_EQ(1u, FakeCuda().liveHostBlocks.size());
  EXPECT_TRUE(BufferIsHostBlock());
  EXPECT_EQ("Tested by GPU, blur_level=4, time: 2.500000 (ms)", m_platform.titles.back());

  FakeEvents().clear();
  m_view.OnRunCommand(ID_RUN_CPU);  // buffer released under the old flag, then the device
  // The page-locked buffer is freed while the mapping flag still says page-locked, and only then
  // is the device reset.
  EXPECT_EQ((std::vector<std::string>{"cudaFreeHost", "cudaDeviceReset"}), FakeEvents());
  EXPECT_FALSE(m_view.CudaSupported() || m_view.MapHostMemory());
  EXPECT_FALSE(BufferIsHostBlock());
  EXPECT_TRUE(FakeCuda().liveHostBlocks.empty());
  EXPECT_FALSE(m_library.calls.back().device);
  EXPECT_EQ(kCpuTrace, m_trace.Messages().back());
  // No ordinary heap block was ever handed to the runtime's host free.
  EXPECT_EQ(0, FakeCuda().freesOfForeignBlocks);
}

// Without mapping support, the GPU run keeps an ordinary buffer and calls the device entry with
// mapping off.
TEST_F(ChildViewTest, GpuWithoutMappingUsesTheHeapAndTellsTheLibrary) {
  FakeCuda().devices = {MakeDevice("Fake", 8, 1000000, false)};
  Start();
  m_view.OnRunCommand(ID_RUN_GPU);
  EXPECT_TRUE(m_view.CudaSupported());
  EXPECT_FALSE(m_view.MapHostMemory());
  ASSERT_NE(nullptr, m_view.Buffer());
  EXPECT_FALSE(BufferIsHostBlock());
  EXPECT_TRUE(m_library.calls.back().device);
  EXPECT_FALSE(m_library.calls.back().mapped);
  EXPECT_EQ("m_bCUDASupported: 1, m_bMapHostMemory: 0\n", m_trace.Messages().back());
}

// With no device, initialisation fails. The run still titles with a zero time and keeps GPU as the
// repeat command, and every tick asks for the device count again.
TEST_F(ChildViewTest, FailedGpuInitialisationStillReportsAndRetriesOnEveryTick) {
  Start();  // the fake has no devices
  const size_t blurs = m_library.calls.size();
  m_view.OnRunCommand(ID_RUN_GPU);
  EXPECT_FALSE(m_view.CudaSupported());
  EXPECT_EQ(nullptr, m_view.Buffer());
  EXPECT_EQ(blurs, m_library.calls.size());
  EXPECT_EQ("Tested by GPU, blur_level=1, time: 0.000000 (ms)", m_platform.titles.back());
  EXPECT_EQ(ID_RUN_GPU, m_view.RepeatCommand());

  const int attempts = FakeCuda().countCalls;
  Tick();
  EXPECT_EQ(attempts + 1, FakeCuda().countCalls);
  EXPECT_EQ("Tested by GPU, blur_level=4, time: 0.000000 (ms)", m_platform.titles.back());

  // With no working buffer, saving writes no file.
  m_view.OnSaveAsTga();  // no buffer, nothing to save
  EXPECT_FALSE(std::filesystem::exists(kSavedImageName));
}

// When the page-locked allocation fails, the view keeps running with no buffer. No device call is
// made, and the title shows a zero time.
TEST_F(ChildViewTest, FailedAllocationRunsOnWithoutABuffer) {
  FakeCuda().devices = {MakeDevice("Fake", 8, 1000000, true)};
  FakeCuda().hostAllocFails = true;
  Start();
  m_view.OnRunCommand(ID_RUN_GPU);
  EXPECT_TRUE(m_view.CudaSupported());
  EXPECT_EQ(nullptr, m_view.Buffer());
  EXPECT_FALSE(m_library.calls.back().device);
  EXPECT_EQ("Tested by GPU, blur_level=1, time: 0.000000 (ms)", m_platform.titles.back());
}

// Teardown order: library first, then the page-locked buffer, then the device, and last the timer.
TEST_F(ChildViewTest, TeardownAfterAMappedGpuRunReleasesInOrder) {
  FakeCuda().devices = {MakeDevice("Fake", 8, 1000000, true)};
  Start();
  m_view.OnRunCommand(ID_RUN_GPU);
  FakeEvents().clear();
  Destroy();
  EXPECT_EQ((std::vector<std::string>{"FreeModule", "cudaFreeHost", "cudaDeviceReset", "KillTimer"}), FakeEvents());
  EXPECT_TRUE(FakeCuda().liveHostBlocks.empty());
  EXPECT_EQ(nullptr, m_view.Buffer());
  EXPECT_EQ(0u, m_view.TimerId());
}

TEST_F(ChildViewTest, TeardownAfterACpuRunLeavesTheDeviceAlone) {
  Start();
  FakeEvents().clear();
  Destroy();
  EXPECT_EQ((std::vector<std::string>{"FreeModule", "KillTimer"}), FakeEvents());
  EXPECT_EQ(0, FakeCuda().resetCalls);
}

// A timer whose start failed leaves the id at 0, so teardown records no kill.
TEST_F(ChildViewTest, ATimerThatDidNotStartIsNotStopped) {
  m_platform.timerStarts = false;
  Start();
  EXPECT_EQ(0u, m_view.TimerId());
  Destroy();
  EXPECT_EQ(std::vector<std::string>{"set 1/500"}, m_platform.timers);
}

TEST_F(ChildViewTest, ASourceImageReplacesThePatternAndEveryRunStartsFromIt) {
  std::vector<uint32_t> source(7 * 3);
  // Distinct values in every channel, so a misplaced or reordered pixel would show.
  for (size_t i = 0; i < source.size(); ++i) source[i] = uint32_t(i * 0x01020304u);
  // The source image is written before creation, so the run after Start and the one after Tick
  // both start from it.
  ASSERT_TRUE(WriteTgaFile(7, 3, source.data(), kSourceImageName));
  Start();
  Tick();
  ASSERT_NE(nullptr, m_view.SourceImage());
  EXPECT_EQ(7, m_view.Width());
  EXPECT_EQ(3, m_view.Height());
  ASSERT_EQ(2u, m_library.calls.size());
  for (const BlurCall& call : m_library.calls) EXPECT_EQ(source, call.pixelsOnEntry);
}

// The saved file holds the blurred working buffer, not the source pattern.
TEST_F(ChildViewTest, SavingWritesTheWorkingBufferAsItStands) {
  Start();
  m_view.OnSaveAsTga();
  int width = 0, height = 0;
  TgaPixels saved(ReadTgaFile(kSavedImageName, &width, &height));
  ASSERT_NE(nullptr, saved);
  EXPECT_EQ(500, width);
  EXPECT_EQ(500, height);
  EXPECT_EQ(std::vector<uint32_t>(m_view.Buffer(), m_view.Buffer() + 500 * 500),
            std::vector<uint32_t>(saved.get(), saved.get() + 500 * 500));
  EXPECT_NE(RingPattern(), std::vector<uint32_t>(saved.get(), saved.get() + 500 * 500));  // blurred, not the source
}

}  // namespace
