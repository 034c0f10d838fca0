// Choosing, initialising and releasing the GPU through the CUDA runtime.
// No state is kept here: the caller's flags say what is initialised.
#pragma once

#include <cuda_runtime_api.h>

// Makes the fastest GPU current, switches on mapped page-locked host memory
// where it can (reported through *pbMapHostMemory, always written) and writes
// the device report to the trace. True when a device was made current.
bool InitCudaDevice(bool* pbMapHostMemory);

// Index of the device with the largest multiprocessors x clock-rate score;
// the lower index wins ties, and 0 is returned when there is no device.
int SelectFastestDevice();

// Releases the calling thread's runtime state; the status is informational.
cudaError_t ExitCudaDevice();
