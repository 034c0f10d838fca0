/*
 * Puts the benchmark's source image where the view will read it. That is a copy of --image or a
 * drawn ring pattern, saved as kSourceImageName in a fresh temporary directory, or else the
 * current directory as it is. The private directory is recorded in m_private before anything is
 * written into it, so its destructor removes it if a later step throws.
 */
#include "source_image_directory.h"

#include <fmt/format.h>

#include <random>
#include <vector>

#include "bench_error.h"
#include "imagefile/tga_file.h"
#include "view/child_view.h"
#include "view/ring_pattern.h"

namespace {

bool IsReadableImage(const std::filesystem::path& file) {
  // Null size pointers are allowed, and the temporary TgaPixels frees the block at once, so only
  // whether a block came back matters.
  return TgaPixels(ReadTgaFile(file.string().c_str(), nullptr, nullptr)) != nullptr;
}

}  // namespace

SourceImageDirectory::SourceImageDirectory(const BenchOptions& options) {
  if (!options.imageFile.empty()) {
    const std::filesystem::path file = options.imageFile;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) throw BenchError(fmt::format("cannot read image {}", file.string()));
    if (!IsReadableImage(file))
      throw BenchError(fmt::format("{} is not an uncompressed 32-bit TGA image", file.string()));
    MakePrivateDirectory();
    std::filesystem::copy_file(file, m_path / kSourceImageName, error);
    if (error) throw BenchError(fmt::format("cannot copy {}: {}", file.string(), error.message()));
    m_imageName = file.filename().string();
  } else if (options.patternSize) {
    const auto [width, height] = *options.patternSize;
    // Widened before multiplying, so a large width times height does not overflow int.
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0u);
    DrawRingPattern(pixels.data(), width, height);
    MakePrivateDirectory();
    // WriteTgaFile also returns false for a width or height of zero or over 65535.
    if (!WriteTgaFile(uint32_t(width), uint32_t(height), pixels.data(), (m_path / kSourceImageName).string().c_str()))
      throw BenchError(fmt::format("cannot write the ring pattern into {}", m_path.string()));
    m_imageName = "ring pattern";
  } else {
    m_path = std::filesystem::current_path();
    m_imageName = IsReadableImage(kSourceImageName) ? kSourceImageName : "ring pattern";
  }
}

SourceImageDirectory::PrivateDirectory::~PrivateDirectory() {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

void SourceImageDirectory::MakePrivateDirectory() {
  std::random_device seed;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  // create_directory returns false for a name that already exists, so a collision just draws
  // another random 32-bit name.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / fmt::format("quorvel-bench-{:08x}", seed());
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      m_private.path = m_path = candidate;
      return;
    }
  }
  throw BenchError(fmt::format("cannot make a directory in {}", base.string()));
}
