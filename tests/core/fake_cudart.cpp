/*
 * Implements the CUDA runtime calls the code under test makes, answering from one process-wide
 * FakeCudaRuntime that tests script beforehand and inspect afterwards. Device queries read the
 * scripted device list, while set-device, set-flags, reset and free calls are counted or logged.
 * Host allocations come from malloc and are tracked in a set, so freeing any other pointer is
 * counted and refused. ResetFakeCuda must run between tests to free leftover blocks and wipe both
 * the script and the shared event log.
 */
#include "fake_cudart.h"

#include <cstdlib>
#include <cstring>

// A function-local static, so the fake exists on first use whatever order the test files' statics
// are initialised in.
FakeCudaRuntime& FakeCuda() {
  static FakeCudaRuntime runtime;
  return runtime;
}

void ResetFakeCuda() {
  // Frees the blocks before the assignment below discards the set that holds them; the other order
  // would leak them.
  for (void* block : FakeCuda().liveHostBlocks) std::free(block);
  FakeCuda() = FakeCudaRuntime{};
  FakeEvents().clear();
}

std::vector<std::string>& FakeEvents() {
  static std::vector<std::string> events;
  return events;
}

FakeDevice MakeDevice(const char* name, int multiProcessors, int clockKHz, bool canMapHostMemory) {
  FakeDevice d;
  std::strncpy(d.prop.name, name, sizeof d.prop.name - 1);
  d.prop.major = 7;
  d.prop.minor = 5;
  d.prop.multiProcessorCount = multiProcessors;
  d.prop.canMapHostMemory = canMapHostMemory;
  d.clockRate = clockKHz;
  return d;
}

namespace {
// The sign check comes first so that a negative index is rejected rather than turned into a huge
// size_t.
bool Known(int device) { return device >= 0 && size_t(device) < FakeCuda().devices.size(); }
}  // namespace

extern "C" {

cudaError_t cudaGetDeviceCount(int* count) {
  ++FakeCuda().countCalls;
  if (FakeCuda().countStatus != cudaSuccess) return FakeCuda().countStatus;
  *count = int(FakeCuda().devices.size());
  return cudaSuccess;
}

cudaError_t cudaGetDeviceProperties(cudaDeviceProp* prop, int device) {
  if (!Known(device)) return cudaErrorInvalidDevice;
  *prop = FakeCuda().devices[size_t(device)].prop;
  return cudaSuccess;
}

cudaError_t cudaDeviceGetAttribute(int* value, cudaDeviceAttr attr, int device) {
  if (!Known(device)) return cudaErrorInvalidDevice;
  const FakeDevice& d = FakeCuda().devices[size_t(device)];
  switch (attr) {
    case cudaDevAttrClockRate: *value = d.clockRate; return cudaSuccess;
    case cudaDevAttrGpuOverlap: *value = d.gpuOverlap; return cudaSuccess;
    case cudaDevAttrKernelExecTimeout: *value = d.kernelExecTimeout; return cudaSuccess;
    case cudaDevAttrComputeMode: *value = d.computeMode; return cudaSuccess;
    default: return cudaErrorInvalidValue;
  }
}

cudaError_t cudaSetDevice(int device) {
  FakeCuda().setDeviceCalls.push_back(device);
  return FakeCuda().setDeviceStatus;
}

cudaError_t cudaSetDeviceFlags(unsigned int flags) {
  FakeCuda().setFlagsCalls.push_back(flags);
  return FakeCuda().setFlagsStatus;
}

cudaError_t cudaGetLastError(void) { return FakeCuda().lastError; }

cudaError_t cudaDeviceReset(void) {
  ++FakeCuda().resetCalls;
  FakeEvents().push_back("cudaDeviceReset");
  return cudaSuccess;
}

cudaError_t cudaHostAlloc(void** pHost, size_t size, unsigned int flags) {
  // Only mapped allocations succeed; any other flags fail as if memory ran out.
  if (FakeCuda().hostAllocFails || flags != cudaHostAllocMapped) return cudaErrorMemoryAllocation;
  *pHost = std::malloc(size ? size : 1);
  FakeCuda().liveHostBlocks.insert(*pHost);
  return cudaSuccess;
}

cudaError_t cudaFreeHost(void* ptr) {
  FakeEvents().push_back("cudaFreeHost");
  if (!FakeCuda().liveHostBlocks.erase(ptr)) {
    ++FakeCuda().freesOfForeignBlocks;
    return cudaErrorInvalidValue;
  }
  std::free(ptr);
  return cudaSuccess;
}

const char* cudaGetErrorString(cudaError_t) { return "fake error"; }

}  // extern "C"
