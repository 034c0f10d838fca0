/*
 * Fills a GpuDescription through three checks in turn: the runtime answers, at least one device
 * exists, and the chosen device reports its properties. The first failure returns with available
 * false and a reason.
 */
#include "gpu_description.h"

#include <cuda_runtime_api.h>
#include <fmt/format.h>

#include "gpu/cuda_device.h"

GpuDescription DescribeGpu() {
  GpuDescription gpu;
  int count = 0;
  const cudaError_t status = cudaGetDeviceCount(&count);
  if (status != cudaSuccess) {
    gpu.reason = fmt::format("cudaGetDeviceCount returned {} ({})", int(status), cudaGetErrorString(status));
    return gpu;
  }
  if (count <= 0) {
    gpu.reason = fmt::format("cudaGetDeviceCount found {} devices", count);
    return gpu;
  }

  // The device is picked by SelectFastestDevice, and the properties that follow are read from that
  // device.
  const int device = SelectFastestDevice();
  cudaDeviceProp prop{};
  int clockKHz = 0;
  if (cudaGetDeviceProperties(&prop, device) != cudaSuccess ||
      cudaDeviceGetAttribute(&clockKHz, cudaDevAttrClockRate, device) != cudaSuccess) {
    gpu.reason = fmt::format("device {} does not answer cudaGetDeviceProperties", device);
    return gpu;
  }
  gpu.available = true;
  gpu.name = prop.name;
  gpu.multiprocessors = prop.multiProcessorCount;
  // cudaDevAttrClockRate is in kHz; integer division truncates, so 1755000 becomes 1755.
  gpu.clockMHz = clockKHz / 1000;
  return gpu;
}
