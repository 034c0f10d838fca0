#include "tga_file.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>

namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kDepth = 32;
constexpr uint8_t kTopDownEightAlphaBits = 0x28;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool WriteAll(std::FILE* f, const void* data, size_t size) {
  return std::fwrite(data, 1, size, f) == size;
}

}  // namespace

uint32_t* ReadTgaFile(const char* fileName, int* pWidth, int* pHeight) {
  if (pWidth) *pWidth = 0;
  if (pHeight) *pHeight = 0;

  // Anything but a plain file (a directory, a FIFO that would block) is no image.
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) return nullptr;
  File file(std::fopen(fileName, "rb"));
  if (!file) return nullptr;

  uint8_t header[kHeaderSize];
  if (std::fread(header, 1, kHeaderSize, file.get()) != kHeaderSize) return nullptr;  // short header
  if (header[16] != kDepth) return nullptr;  // 32-bit true colour only

  const uint32_t width = Le16(header + 12);
  const uint32_t height = Le16(header + 14);
  const uint64_t size = uint64_t{width} * height * 4;
  if (size > INT_MAX) return nullptr;  // the byte count must fit a signed 32-bit int
  // The header is only a claim: allocate nothing the file cannot fill.
  const uintmax_t fileSize = std::filesystem::file_size(fileName, error);
  if (error || fileSize < kHeaderSize + size) return nullptr;  // short pixel block

  TgaPixels pixels(static_cast<uint32_t*>(::operator new(size_t(size))));
  if (std::fread(pixels.get(), 1, size_t(size), file.get()) != size) return nullptr;  // shrank since measured

  if (pWidth) *pWidth = int(width);
  if (pHeight) *pHeight = int(height);
  return pixels.release();
}

bool WriteTgaFile(uint32_t width, uint32_t height, const uint32_t* pixels, const char* fileName) {
  if (width == 0 || height == 0 || !pixels || !fileName) return false;
  if (width > 0xFFFF || height > 0xFFFF) return false;  // the header holds 16-bit sizes

  uint8_t header[kHeaderSize] = {};
  header[2] = 2;  // uncompressed true colour
  header[12] = uint8_t(width);
  header[13] = uint8_t(width >> 8);
  header[14] = uint8_t(height);
  header[15] = uint8_t(height >> 8);
  header[16] = kDepth;
  header[17] = kTopDownEightAlphaBits;
  const size_t pixelBytes = size_t(width) * height * 4;

  // Write beside the target and rename over it, so a failed write never
  // leaves a truncated file where the old one stood.
  const std::string partial = std::string(fileName) + ".partial";
  // A fresh, exclusive file: a name planted in the directory (a link to some
  // other file) is dropped, never written through.
  std::error_code error;
  std::filesystem::remove(partial, error);
  File file(std::fopen(partial.c_str(), "wbx"));
  if (!file) return false;
  bool ok = WriteAll(file.get(), header, kHeaderSize) && WriteAll(file.get(), pixels, pixelBytes);
  ok = std::fclose(file.release()) == 0 && ok;  // fclose flushes: a full disk shows here

  if (ok) std::filesystem::rename(partial, fileName, error);
  if (!ok || error) {
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}
