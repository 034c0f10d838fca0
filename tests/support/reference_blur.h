// The blur's definition in its plainest form, the oracle for every faster
// implementation: three horizontal then three vertical box passes of radius
// `level`, each channel rounded to 8 bits after every pass, edge pixels
// repeated beyond the border.
#pragma once

#include <cstdint>

void ReferenceBlur(uint32_t* pixels, int width, int height, unsigned level);
