// Puts a composed client image on screen with one call and no pixel
// conversion: the buffer's 0xAARRGGBB words already are the display's
// 32-bit layout (alpha ignored).
#pragma once

#include <cstdint>

class wxDC;

// `pixels`: width x height words, rows top first, stride width x 4 bytes;
// drawn with its top-left pixel at the client area's top-left corner.
void DrawClientImage(wxDC& dc, uint32_t* pixels, int width, int height);
