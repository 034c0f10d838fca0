// The build without the CUDA toolkit: there is no device to blur on.
#include "device_blur.h"

namespace quorvel {

bool DeviceBlur(uint32_t*, int, int, unsigned, bool, float*) { return false; }

}  // namespace quorvel
