/*
 * Runs the blur on the CPU. It picks the lane kernels for the variant and radius, builds the
 * divisor's three magic numbers, and sizes one workspace per pool thread. It then runs every row
 * band in parallel, then every column strip. Each band covers bandRows whole rows and each strip
 * covers at most kMaxStripBytes bytes of every row, so each task works on its own part of the
 * image. A function-local static guarded by a mutex holds the workspaces: concurrent calls take
 * turns, and the buffers only grow and are kept between calls.
 */
#include "host_blur.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#include "quorvel/blur_stages.h"
#include "quorvel/thread_pool.h"

namespace quorvel {

namespace {

// Column strips are at most this wide; a strip's rings and sums then stay in
// the core's own caches while its rows stream through.
constexpr int kMaxStripBytes = 512;
// Most bytes a strip's workspace may take; StripBytesFor halves the strip width until its
// workspace fits this.
constexpr size_t kStripRingBudget = 512 * 1024;

const BlurStages& StagesFor(SimdVariant variant, unsigned level) {
  // Radii past kMaxRadius32 take the 64-bit stages whatever the variant. Otherwise radii up to
  // kMaxRadius16 get 16-bit sums, e.g. level 100 takes kStages32.
  if (level > kMaxRadius32) return wide::kStages;
  const bool narrow = level <= kMaxRadius16;
  switch (variant) {
#if defined(QUORVEL_X86_VARIANTS)
    case SimdVariant::Avx2: return narrow ? avx2::kStages16 : avx2::kStages32;
    case SimdVariant::Avx512: return narrow ? avx512::kStages16 : avx512::kStages32;
#endif
    // Portable takes this case, and so do the AVX variants in builds without QUORVEL_X86_VARIANTS.
    default: return narrow ? portable::kStages16 : portable::kStages32;
  }
}

// Narrower strips for larger radii keep the rings within the budget; never
// narrower than a cache line.
int StripBytesFor(const BlurStages& stages, int height, uint64_t rowBytes, uint64_t radius) {
  // Tries 512, then 256, 128, 64 bytes, stopping at 64 even if still over budget. The result is
  // then capped at the row: width 10 gives a 40-byte strip.
  int strip = kMaxStripBytes;
  while (strip > 64 && stages.stripWorkspaceBytes(height, strip, radius) > kStripRingBudget) strip /= 2;
  return int(std::min<uint64_t>(uint64_t(strip), rowBytes));
}

// One workspace per pool thread, kept between calls. Calls take turns, so
// they never share one.
class Workspaces {
 public:
  std::unique_lock<std::mutex> Lock() { return std::unique_lock(m_mutex); }

  // False when memory runs out; nothing has been touched then.
  bool Reserve(unsigned threads, size_t bytes) {
    // On bad_alloc every buffer is freed, so the next call allocates all of them again.
    try {
      m_buffers.resize(threads);
      for (auto& buffer : m_buffers)
        if (buffer.size() < bytes) buffer.resize(bytes);
      return true;
    } catch (const std::bad_alloc&) {
      m_buffers.clear();
      return false;
    }
  }
  // Valid only after a successful Reserve whose thread count exceeds `thread`.
  uint8_t* For(unsigned thread) { return m_buffers[thread].data(); }

 private:
  std::mutex m_mutex;
  std::vector<std::vector<uint8_t>> m_buffers;
};

Workspaces& HostWorkspaces() {
  static Workspaces workspaces;
  return workspaces;
}

}  // namespace

const char* SimdVariantName(SimdVariant variant) {
  switch (variant) {
    case SimdVariant::Avx2: return "Avx2";
    case SimdVariant::Avx512: return "Avx512";
    default: return "Portable";
  }
}

bool SimdVariantSupported(SimdVariant variant) {
  switch (variant) {
    case SimdVariant::Portable: return true;
#if defined(QUORVEL_X86_VARIANTS)
    case SimdVariant::Avx2: return __builtin_cpu_supports("avx2");
    case SimdVariant::Avx512:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vl");
#endif
    default: return false;
  }
}

SimdVariant BestSimdVariant() {
  // Probed once, on the first call; static initialisation makes that thread-safe.
  static const SimdVariant best = SimdVariantSupported(SimdVariant::Avx512) ? SimdVariant::Avx512
                                  : SimdVariantSupported(SimdVariant::Avx2) ? SimdVariant::Avx2
                                                                            : SimdVariant::Portable;
  return best;
}

bool HostBlur(uint32_t* pixels, int width, int height, unsigned level, SimdVariant variant) {
  if (!pixels || width <= 0 || height <= 0) return false;
  // Ensures the byte count, 4 * width * height, fits size_t.
  if (uint64_t(width) * uint64_t(height) > SIZE_MAX / 4) return false;
  // A radius of 0 leaves every pixel as it is, so nothing runs.
  if (level == 0) return true;

  const BlurStages& stages = StagesFor(variant, level);
  const BoxDivisor divisor{level, MakeMagic16(std::min(level, kMaxRadius16)),
                           MakeMagic32(std::min<uint64_t>(level, kMaxRadius32)), MakeMagic64(level)};
  auto* image = reinterpret_cast<uint8_t*>(pixels);
  const uint64_t rowBytes = 4 * uint64_t(width);
  const int bandRows = std::min(stages.bandRows, height);
  // Ceiling division: height 100 with 16-row bands gives 7 bands, the last of 4 rows.
  const int bands = int((int64_t(height) + bandRows - 1) / bandRows);
  const int strip = StripBytesFor(stages, height, rowBytes, level);
  // Ceiling division: width 300 is 1200 bytes a row, so 512-byte strips give 3 strips, the last
  // 176 bytes wide.
  const int strips = int((rowBytes + uint64_t(strip) - 1) / uint64_t(strip));

  ThreadPool& pool = HostThreadPool();
  Workspaces& workspaces = HostWorkspaces();
  // Held until return, across both ParallelFor calls, because they use the shared buffers.
  const auto lock = workspaces.Lock();
  // One size serves both stages, since each thread reuses its buffer first for bands and then for
  // strips.
  const size_t workspaceBytes =
      std::max(stages.bandWorkspaceBytes(width, bandRows, level), stages.stripWorkspaceBytes(height, strip, level));
  if (!workspaces.Reserve(pool.Threads(), workspaceBytes)) return false;

  pool.ParallelFor(bands, [&](int band, unsigned thread) {
    const int first = band * bandRows;
    stages.blurRowBand(image, width, first, std::min(bandRows, height - first), divisor, workspaces.For(thread));
  });
  // The vertical passes read the rows the horizontal passes wrote, so strips run after bands.
  pool.ParallelFor(strips, [&](int s, unsigned thread) {
    const uint64_t first = uint64_t(s) * uint64_t(strip);
    stages.blurColumnStrip(image, width, height, size_t(first), int(std::min<uint64_t>(uint64_t(strip), rowBytes - first)),
                           divisor, workspaces.For(thread));
  });
  return true;
}

bool HostBlur(uint32_t* pixels, int width, int height, unsigned level) {
  return HostBlur(pixels, width, height, level, BestSimdVariant());
}

}  // namespace quorvel
