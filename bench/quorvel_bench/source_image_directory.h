// Where the view will find "dino.tga" when it starts: the current directory
// as it is, or a private directory holding the chosen image under that
// name, so the view's own start-up reads it.
#pragma once

#include <filesystem>
#include <string>

#include "bench_options.h"

class SourceImageDirectory {
 public:
  // Throws BenchError when --image is not a readable 32-bit TGA or the
  // private directory cannot be made.
  explicit SourceImageDirectory(const BenchOptions& options);
  SourceImageDirectory(const SourceImageDirectory&) = delete;
  SourceImageDirectory& operator=(const SourceImageDirectory&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  const std::string& ImageName() const { return m_imageName; }

 private:
  // Removed with its contents when the object goes, even half-built.
  struct PrivateDirectory {
    std::filesystem::path path;
    ~PrivateDirectory();
  };
  void MakePrivateDirectory();

  PrivateDirectory m_private;
  std::filesystem::path m_path;
  std::string m_imageName;
};
