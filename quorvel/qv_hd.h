// Marks functions that nvcc compiles for both the GPU and the CPU, so tests
// can run kernel bodies on a machine without a GPU.
#pragma once

#ifdef __CUDACC__
#define QV_HD __host__ __device__
#else
#define QV_HD
#endif
