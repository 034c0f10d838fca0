// The picture a paint puts on screen: the buffer at its natural size anchored
// top-left, clipped to the client area, black wherever it does not reach.
#pragma once

#include <cstdint>
#include <vector>

// Returns clientWidth x clientHeight pixels (rows top first, no gap) in the
// buffer's own pixel form; a null buffer gives all black. Sizes below zero
// count as zero.
std::vector<uint32_t> ComposeClientImage(const uint32_t* buffer, int width, int height, int clientWidth,
                                         int clientHeight);
