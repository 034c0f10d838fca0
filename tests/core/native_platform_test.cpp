/*
 * Checks the module loader against a probe library built beside the test binary. The loader
 * resolves names only in the executable's directory and finds exported functions by name. It
 * refuses copies in the working directory, absolute paths and relative paths that climb out.
 */
#include "view/native_platform.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_directory.h"

namespace {

constexpr const char* kProbe = "libprobe_module.so";

TEST(NativePlatform, LoadsAModuleFromTheExecutablesDirectoryAndFindsItsExports) {
  const std::filesystem::path dir = ExecutableDirectory();
  ASSERT_TRUE(std::filesystem::exists(dir / kProbe)) << dir;
  // Moving into an empty temporary directory shows that the lookup does not depend on the current
  // directory.
  TempDirectory elsewhere;  // the working directory plays no part
  ModuleHandle module = OpenModuleBesideExecutable(kProbe);
  ASSERT_NE(nullptr, module);
  auto answer = reinterpret_cast<int (*)()>(FindModuleExport(module, "ProbeAnswer"));
  ASSERT_NE(nullptr, answer);
  EXPECT_EQ(42, answer());
  EXPECT_EQ(nullptr, FindModuleExport(module, "NoSuchExport"));
  CloseModule(module);
}

TEST(NativePlatform, NeverLoadsFromTheWorkingDirectoryOrThroughAPath) {
  TempDirectory cwd;
  std::filesystem::copy_file(std::filesystem::path(ExecutableDirectory()) / kProbe, cwd.Path() / "libplanted.so");
  EXPECT_EQ(nullptr, OpenModuleBesideExecutable("libplanted.so"));
  EXPECT_EQ(nullptr, OpenModuleBesideExecutable((cwd.Path() / "libplanted.so").c_str()));
  EXPECT_EQ(nullptr, OpenModuleBesideExecutable("../bin/libprobe_module.so"));
  EXPECT_EQ(nullptr, FindModuleExport(nullptr, "ProbeAnswer"));
}

}  // namespace
