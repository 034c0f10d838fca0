// libFuzzer entry for ReadTgaFile. The reader takes a path, so each input is
// written to one in-memory file that lives as long as the process.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "imagefile/tga_file.h"

namespace {

struct InputFile {
  int fd;
  std::string path;
};

const InputFile& Input() {
  static const InputFile file = [] {
    const int fd = memfd_create("tga-input", 0);
    if (fd < 0) std::abort();
    return InputFile{fd, "/proc/self/fd/" + std::to_string(fd)};
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InputFile& input = Input();
  if (ftruncate(input.fd, 0) != 0 || pwrite(input.fd, data, size, 0) != ssize_t(size)) std::abort();

  int width = -1, height = -1;
  uint32_t* pixels = ReadTgaFile(input.path.c_str(), &width, &height);
  if (!pixels) {
    if (width != 0 || height != 0) std::abort();  // a refused file reports no size
    return 0;
  }
  // An accepted image is the header's size and fits in what was read; touching
  // every byte lets AddressSanitizer check the block's extent.
  const size_t bytes = size_t(width) * size_t(height) * 4;
  if (size < 18 + bytes || data[16] != 32) std::abort();
  const auto* block = reinterpret_cast<const uint8_t*>(pixels);
  for (size_t i = 0; i < bytes; ++i)
    if (block[i] != data[18 + i]) std::abort();
  ::operator delete(pixels);
  return 0;
}
