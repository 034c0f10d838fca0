// A scriptable CUDA runtime, linked into the tests in place of the real one.
#pragma once

#include <cuda_runtime_api.h>

#include <set>
#include <string>
#include <vector>

struct FakeDevice {
  cudaDeviceProp prop{};
  int clockRate = 0;  // kHz
  int gpuOverlap = 0;
  int kernelExecTimeout = 0;
  int computeMode = 0;
};

struct FakeCudaRuntime {
  // Script.
  cudaError_t countStatus = cudaSuccess;
  std::vector<FakeDevice> devices;
  cudaError_t setDeviceStatus = cudaSuccess;
  cudaError_t lastError = cudaSuccess;
  cudaError_t setFlagsStatus = cudaSuccess;
  bool hostAllocFails = false;

  // Record.
  int countCalls = 0;
  std::vector<int> setDeviceCalls;
  std::vector<unsigned> setFlagsCalls;
  int resetCalls = 0;
  std::set<void*> liveHostBlocks;
  int freesOfForeignBlocks = 0;  // cudaFreeHost given memory it did not allocate
};

FakeCudaRuntime& FakeCuda();
void ResetFakeCuda();

// A device that can map host memory, with the given multiprocessors and kHz.
FakeDevice MakeDevice(const char* name, int multiProcessors, int clockKHz, bool canMapHostMemory = true);

// Shared by the fakes, to check the order of releases.
std::vector<std::string>& FakeEvents();
