// The GPU a GPU run would use, or why there is none.
#pragma once

#include "bench_report.h"

// Asks the CUDA runtime about the device InitCudaDevice would choose.
GpuDescription DescribeGpu();
