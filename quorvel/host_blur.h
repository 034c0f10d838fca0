// The blur on the CPU, all cores, with the widest vector unit the processor
// has. Internal: the library's exports and its tests use it.
#pragma once

#include <cstdint>

namespace quorvel {

enum class SimdVariant { Portable, Avx2, Avx512 };

const char* SimdVariantName(SimdVariant variant);
bool SimdVariantSupported(SimdVariant variant);
SimdVariant BestSimdVariant();

// Blurs in place on the given variant, which must be supported. False, with
// the pixels untouched, when there is nothing to blur: a null buffer, a side
// of 0 or less, or more pixels than memory can hold.
bool HostBlur(uint32_t* pixels, int width, int height, unsigned level, SimdVariant variant);
bool HostBlur(uint32_t* pixels, int width, int height, unsigned level);

}  // namespace quorvel
