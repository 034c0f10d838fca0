// The blur on the current CUDA device: the steps of blur_kernels.h as
// kernels, device buffers kept between calls, every status checked.
#include "device_blur.h"

#include <cuda_runtime_api.h>

#include <cstddef>

#include "quorvel/blur_kernels.h"

namespace quorvel {

namespace {

#define QV_TRY(call)                          \
  do {                                        \
    if ((call) != cudaSuccess) return false;  \
  } while (0)

constexpr int kColumnThreads = 256;

__global__ void TransposeKernel(const uint32_t* in, uint32_t* out, int width, int height) {
  __shared__ uint32_t tile[kTileSize * kTilePitch];
  TransposeLoadPhase(blockIdx.x, blockIdx.y, threadIdx.x, threadIdx.y, in, width, height, tile);
  __syncthreads();
  TransposeStorePhase(blockIdx.x, blockIdx.y, threadIdx.x, threadIdx.y, tile, out, width, height);
}

__global__ void BoxColumnsKernel(const uint8_t* in, uint8_t* a, uint8_t* b, uint8_t* out, size_t rowBytes, int rows,
                                 Magic64 m) {
  BoxColumnPasses(int64_t(blockIdx.x) * blockDim.x + threadIdx.x, in, a, b, out, rowBytes, rows, m);
}

struct KernelLauncher {
  bool Transpose(const uint32_t* in, uint32_t* out, int width, int height) {
    const dim3 grid((width + kTileSize - 1) / kTileSize, (height + kTileSize - 1) / kTileSize);
    if (grid.y > 65535) return false;
    TransposeKernel<<<grid, dim3(kTileSize, kTileRows)>>>(in, out, width, height);
    return cudaGetLastError() == cudaSuccess;
  }
  bool BoxColumns(const uint8_t* in, uint8_t* a, uint8_t* b, uint8_t* out, size_t rowBytes, int rows, const Magic64& m) {
    const size_t blocks = (rowBytes + kColumnThreads - 1) / kColumnThreads;
    if (blocks > 0x7FFFFFFF) return false;
    BoxColumnsKernel<<<unsigned(blocks), kColumnThreads>>>(in, a, b, out, rowBytes, rows, m);
    return cudaGetLastError() == cudaSuccess;
  }
};

// Device memory for one image size, kept for the next call of that size.
// ExitCudaDevice resets the device, which frees it behind our back, so each
// call first checks the memory still belongs to the current device.
class DeviceBuffers {
 public:
  bool Ensure(size_t bytes) {
    if (bytes == m_bytes && StillValid()) return true;
    Release();
    for (auto*& p : m_buffers) {
      if (cudaMalloc(&p, bytes) != cudaSuccess) {
        p = nullptr;
        Release();
        return false;
      }
    }
    m_bytes = bytes;
    return cudaGetDevice(&m_device) == cudaSuccess;
  }
  uint32_t* operator[](int i) const { return static_cast<uint32_t*>(m_buffers[i]); }

 private:
  static bool IsDeviceMemory(const void* p, int* device) {
    cudaPointerAttributes attributes{};
    if (!p || cudaPointerGetAttributes(&attributes, p) != cudaSuccess) {
      cudaGetLastError();
      return false;
    }
    *device = attributes.device;
    return attributes.type == cudaMemoryTypeDevice;
  }
  bool StillValid() const {
    int current = -1, owner = -1;
    return cudaGetDevice(&current) == cudaSuccess && current == m_device && IsDeviceMemory(m_buffers[0], &owner) &&
           owner == current;
  }
  // Memory a device reset took already is forgotten, the rest freed.
  void Release() {
    for (auto*& p : m_buffers) {
      int owner = -1;
      if (IsDeviceMemory(p, &owner)) cudaFree(p);
      p = nullptr;
    }
    m_bytes = 0;
  }

  void* m_buffers[4] = {};  // t, a, b and, unmapped, the image
  size_t m_bytes = 0;
  int m_device = -1;
};

class Event {
 public:
  Event() { m_ok = cudaEventCreate(&m_event) == cudaSuccess; }
  ~Event() {
    if (m_ok) cudaEventDestroy(m_event);
  }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  bool Ok() const { return m_ok; }
  cudaEvent_t Get() const { return m_event; }

 private:
  cudaEvent_t m_event{};
  bool m_ok = false;
};

bool Blur(uint32_t* pixels, int width, int height, unsigned level, bool mapped, float* ms) {
  static DeviceBuffers buffers;
  const size_t bytes = size_t(width) * size_t(height) * 4;
  Event start, stop;
  if (!start.Ok() || !stop.Ok()) return false;
  QV_TRY(cudaEventRecord(start.Get()));
  if (!buffers.Ensure(bytes)) return false;

  // Mapped memory is read in place by the first kernel; otherwise the image
  // is copied in. Either way the result collects in device memory and goes
  // back in one copy, only once every kernel has succeeded, so a failure
  // leaves the caller's buffer as it was.
  uint32_t* result = buffers[3];
  uint32_t* target = pixels;
  const uint32_t* source = result;
  if (mapped) {
    QV_TRY(cudaHostGetDevicePointer(reinterpret_cast<void**>(&target), pixels, 0));
    source = target;
  } else {
    QV_TRY(cudaMemcpy(result, pixels, bytes, cudaMemcpyHostToDevice));
  }

  KernelLauncher launch;
  if (!RunBlurSteps(launch, source, result, buffers[0], buffers[1], buffers[2], width, height, MakeMagic64(level)))
    return false;
  QV_TRY(cudaDeviceSynchronize());
  // With unified addressing the runtime tells mapped host memory from device
  // memory by the pointer itself.
  QV_TRY(cudaMemcpy(target, result, bytes, mapped ? cudaMemcpyDefault : cudaMemcpyDeviceToHost));
  QV_TRY(cudaEventRecord(stop.Get()));
  QV_TRY(cudaEventSynchronize(stop.Get()));
  QV_TRY(cudaEventElapsedTime(ms, start.Get(), stop.Get()));
  return true;
}

}  // namespace

bool DeviceBlur(uint32_t* pixels, int width, int height, unsigned level, bool mapped, float* ms) {
  if (!pixels || !ms || width <= 0 || height <= 0) return false;
  if (uint64_t(width) * uint64_t(height) > SIZE_MAX / 4) return false;
  float elapsed = 0.0f;
  const bool blurred = Blur(pixels, width, height, level, mapped, &elapsed);
  if (blurred) *ms = elapsed;
  // Leave no error for the next runtime call to report.
  if (!blurred) cudaGetLastError();
  return blurred;
}

}  // namespace quorvel
