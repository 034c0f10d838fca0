// Uncompressed 32-bit TGA files: an 18-byte header and the pixel block,
// bytes blue, green, red, alpha, rows in file order.
#pragma once

#include <cstdint>
#include <memory>

// Returns width x height pixels allocated with the global scalar operator
// new (release with ::operator delete), or null when the file cannot be read
// whole or is not a 32-bit image. Null size pointers are allowed; the sizes
// read 0 unless a block is returned.
uint32_t* ReadTgaFile(const char* fileName, int* pWidth, int* pHeight);

// Owns a block that ReadTgaFile returned.
struct TgaPixelsDeleter {
  void operator()(uint32_t* pixels) const { ::operator delete(pixels); }
};
using TgaPixels = std::unique_ptr<uint32_t, TgaPixelsDeleter>;

// Writes the pixels as a top-down 32-bit TGA. The old file is replaced only
// once the new one is complete. False on bad arguments or any failed write.
bool WriteTgaFile(uint32_t width, uint32_t height, const uint32_t* pixels, const char* fileName);
