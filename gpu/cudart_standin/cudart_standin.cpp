// A CUDA runtime for machines without the toolkit: there is no device, so
// every device call fails with cudaErrorNoDevice and nothing is allocated.
#include <cuda_runtime_api.h>

extern "C" {

cudaError_t cudaGetDeviceCount(int* count) {
  if (count) *count = 0;
  return cudaErrorNoDevice;
}
cudaError_t cudaGetDeviceProperties(cudaDeviceProp*, int) { return cudaErrorNoDevice; }
cudaError_t cudaDeviceGetAttribute(int*, cudaDeviceAttr, int) { return cudaErrorNoDevice; }
cudaError_t cudaSetDevice(int) { return cudaErrorNoDevice; }
cudaError_t cudaSetDeviceFlags(unsigned int) { return cudaErrorNoDevice; }
cudaError_t cudaGetLastError(void) { return cudaSuccess; }
cudaError_t cudaDeviceReset(void) { return cudaSuccess; }

cudaError_t cudaHostAlloc(void** pHost, size_t, unsigned int) {
  if (pHost) *pHost = nullptr;
  return cudaErrorNoDevice;
}
cudaError_t cudaFreeHost(void* ptr) { return ptr ? cudaErrorInvalidValue : cudaSuccess; }

const char* cudaGetErrorString(cudaError_t error) {
  switch (error) {
    case cudaSuccess: return "no error";
    case cudaErrorNoDevice: return "no CUDA-capable device is detected";
    default: return "unrecognized error code";
  }
}

}  // extern "C"
