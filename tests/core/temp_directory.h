// Runs a test inside a fresh empty working directory, removed afterwards.
#pragma once

#include <filesystem>
#include <random>
#include <string>

class TempDirectory {
 public:
  // The current directory is remembered before leaving it, so the destructor can return there
  // before deleting the temporary one.
  TempDirectory() : m_previous(std::filesystem::current_path()) {
    std::random_device seed;
    m_path = std::filesystem::temp_directory_path() / ("quorvel-test-" + std::to_string(seed()));
    std::filesystem::create_directories(m_path);
    std::filesystem::current_path(m_path);
  }
  ~TempDirectory() {
    std::filesystem::current_path(m_previous);
    std::error_code ignored;
    // Errors while deleting are ignored, so this step cannot throw from a destructor.
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_previous;
  std::filesystem::path m_path;
};
