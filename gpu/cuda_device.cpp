/*
 * Picks a CUDA device by a multiprocessors-times-clock score, makes it current, enables mapped
 * host memory where the device allows it and writes a report of each device to the trace. Every
 * query goes through ReadDevice, which starts from zeros, so a device that cannot be queried
 * scores 0 and reports zeros. InitCudaDevice calls SelectFastestDevice up to three times, and each
 * call re-reads every device; the reports are written only after the device is set.
 */
#include "cuda_device.h"

#include <cstdint>

#include "debug_printf.h"

namespace {

// The device record plus the fields that newer runtimes only expose as
// attributes.
struct DeviceInfo {
  cudaDeviceProp prop;
  int clockRate;  // kHz
  int deviceOverlap;
  int kernelExecTimeoutEnabled;
  int computeMode;
};

// Cleared first, so a failed query reads as zeros rather than stale values.
DeviceInfo ReadDevice(int index) {
  DeviceInfo info{};
  cudaGetDeviceProperties(&info.prop, index);
  cudaDeviceGetAttribute(&info.clockRate, cudaDevAttrClockRate, index);
  cudaDeviceGetAttribute(&info.deviceOverlap, cudaDevAttrGpuOverlap, index);
  cudaDeviceGetAttribute(&info.kernelExecTimeoutEnabled, cudaDevAttrKernelExecTimeout, index);
  cudaDeviceGetAttribute(&info.computeMode, cudaDevAttrComputeMode, index);
  return info;
}

// A signed 32-bit product, wrapping rather than overflowing.
int32_t Score(const DeviceInfo& info) {
  // With 30 multiprocessors at 1,296,000 kHz the score is 38,880,000. A product above INT32_MAX
  // keeps only its low 32 bits, so 2,000 × 2,000,000 scores −294,967,296 and loses to any positive
  // score.
  return static_cast<int32_t>(int64_t{info.prop.multiProcessorCount} * info.clockRate);
}

const char* YesNo(int flag) { return flag ? "Yes" : "No"; }

const char* ComputeModeText(int mode) {
  // Values other than 0, 1 and 2 print Unknown; a failed attribute query leaves 0, which prints as
  // Default.
  switch (mode) {
    case 0: return "Default (multiple host threads can use this device simultaneously)";
    case 1: return "Exclusive (only one host thread at a time can use this device)";
    case 2: return "Prohibited (no host thread can use this device)";
    default: return "Unknown";
  }
}

void WriteDeviceReport(int index, int count) {
  const DeviceInfo info = ReadDevice(index);
  const cudaDeviceProp& p = info.prop;
  // The device count line is written once, ahead of the first device's block.
  if (index == 0) {
    // A major and minor revision of 9999 each is reported as no device supporting CUDA.
    if (p.major == 9999 && p.minor == 9999)
      DebugPrintf("There is no device supporting CUDA.\n");
    else if (count == 1)
      DebugPrintf("There is 1 device supporting CUDA\n");
    else
      DebugPrintf("There are %d devices supporting CUDA\n", count);
  }
  // The factor is the single-precision 1e-6, widened: 1.125 GHz prints 1.12.
  const double clockGHz = info.clockRate * static_cast<double>(1e-6f);

  DebugPrintf("\nDevice %d: \"%s\"\n", index, p.name);
  DebugPrintf("  CUDA Capability Major revision number:         %d\n", p.major);
  DebugPrintf("  CUDA Capability Minor revision number:         %d\n", p.minor);
  DebugPrintf("  Total amount of global memory:                 %zu bytes\n", p.totalGlobalMem);
  DebugPrintf("  Number of multiprocessors:                     %d\n", p.multiProcessorCount);
  DebugPrintf("  Number of cores:                               %d\n", p.multiProcessorCount * 8);
  DebugPrintf("  Total amount of constant memory:               %zu bytes\n", p.totalConstMem);
  DebugPrintf("  Total amount of shared memory per block:       %zu bytes\n", p.sharedMemPerBlock);
  DebugPrintf("  Total number of registers available per block: %d\n", p.regsPerBlock);
  DebugPrintf("  Warp size:                                     %d\n", p.warpSize);
  DebugPrintf("  Maximum number of threads per block:           %d\n", p.maxThreadsPerBlock);
  DebugPrintf("  Maximum sizes of each dimension of a block:    %d x %d x %d\n",
              p.maxThreadsDim[0], p.maxThreadsDim[1], p.maxThreadsDim[2]);
  DebugPrintf("  Maximum sizes of each dimension of a grid:     %d x %d x %d\n",
              p.maxGridSize[0], p.maxGridSize[1], p.maxGridSize[2]);
  DebugPrintf("  Maximum memory pitch:                          %zu bytes\n", p.memPitch);
  DebugPrintf("  Texture alignment:                             %zu bytes\n", p.textureAlignment);
  DebugPrintf("  Clock rate:                                    %.2f GHz\n", clockGHz);
  DebugPrintf("  Concurrent copy and execution:                 %s\n", YesNo(info.deviceOverlap));
  DebugPrintf("  Run time limit on kernels:                     %s\n", YesNo(info.kernelExecTimeoutEnabled));
  DebugPrintf("  Integrated:                                    %s\n", YesNo(p.integrated));
  DebugPrintf("  Support host page-locked memory mapping:       %s\n", YesNo(p.canMapHostMemory));
  DebugPrintf("  Compute mode:                                  %s\n", ComputeModeText(info.computeMode));
}

}  // namespace

int SelectFastestDevice() {
  int nCount = 0;
  cudaGetDeviceCount(&nCount);  // a failed call leaves 0 devices

  int best = 0;
  // Device 0 is read and scored even when there are no devices; its zeroed info scores 0, and 0 is
  // returned.
  int32_t bestScore = Score(ReadDevice(0));
  for (int index = 1; index < nCount; ++index) {
    const int32_t score = Score(ReadDevice(index));
    if (score > bestScore) {
      bestScore = score;
      best = index;
    }
  }
  return best;
}

bool InitCudaDevice(bool* pbMapHostMemory) {
  int nCount = 0;
  *pbMapHostMemory = false;
  // On failure *pbMapHostMemory stays false, as set just above.
  if (cudaGetDeviceCount(&nCount) != cudaSuccess) return false;
  if (nCount <= 0) {
    DebugPrintf("nCount = %d\n", nCount);
    return false;
  }

  // On failure the selection runs again only to log the index that was tried, re-reading every
  // device.
  if (cudaSetDevice(SelectFastestDevice()) != cudaSuccess) {
    const int device = SelectFastestDevice();
    DebugPrintf("cudaSetDevice failed: %x, %x\n", static_cast<unsigned>(cudaGetLastError()),
                static_cast<unsigned>(device));
    return false;
  }

  // A third selection finds the chosen device again; its canMapHostMemory decides the flag.
  const DeviceInfo chosen = ReadDevice(SelectFastestDevice());
  DebugPrintf("deviceProp.canMapHostMemory: %x\n", static_cast<unsigned>(chosen.prop.canMapHostMemory));
  *pbMapHostMemory = chosen.prop.canMapHostMemory != 0;
  // If the runtime refuses the mapping flag, the caller is told mapping is off.
  if (*pbMapHostMemory && cudaSetDeviceFlags(cudaDeviceMapHost) != cudaSuccess) *pbMapHostMemory = false;

  // Every device is reported in index order, not only the chosen one.
  for (int index = 0; index < nCount; ++index) WriteDeviceReport(index, nCount);
  return true;
}

cudaError_t ExitCudaDevice() { return cudaDeviceReset(); }
