// The blur on the current CUDA device. Internal: the library's exports use it.
#pragma once

#include <cstdint>

namespace quorvel {

// Blurs in place and writes the device time in milliseconds, copies
// included, to `ms`. False, with the pixels untouched and `ms` left alone,
// when there is nothing to blur or any CUDA call fails (no device, no
// memory, a failed launch). With `mapped`, `pixels` is page-locked host
// memory mapped into the device's address space.
bool DeviceBlur(uint32_t* pixels, int width, int height, unsigned level, bool mapped, float* ms);

}  // namespace quorvel
