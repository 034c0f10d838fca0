/*
 * Plants a symbolic or hard link to a file in another directory, under either the target name or
 * the ".partial" name, and then saves a 2 × 2 image with WriteTgaFile. The linked file must keep
 * its text. The target must end as a plain file of 18 header bytes and 16 pixel bytes, and no
 * ".partial" entry may remain, not even a dangling link.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imagefile/tga_file.h"
#include "temp_directory.h"

namespace {

namespace fs = std::filesystem;

std::string Load(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

enum class Plant { SymbolicLink, HardLink };

struct Case {
  const char* name;
  const char* plantedName;
  Plant plant;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TgaWriteLinks : public testing::TestWithParam<Case> {
 protected:
  TempDirectory m_cwd;
};

// Names in the working directory may be links that someone else put there:
// saving replaces them with a plain file and never writes to what they point at.
TEST_P(TgaWriteLinks, SavingNeverWritesThroughAPlantedLink) {
  fs::create_directory("elsewhere");
  // The path is absolute so the symbolic link resolves no matter which directory holds the link.
  const fs::path victim = fs::absolute("elsewhere/victim");
  std::ofstream(victim) << "keep me";
  if (GetParam().plant == Plant::SymbolicLink)
    fs::create_symlink(victim, GetParam().plantedName);
  else
    fs::create_hard_link(victim, GetParam().plantedName);

  const std::vector<uint32_t> pixels(2 * 2, 0x01020304u);
  EXPECT_TRUE(WriteTgaFile(2, 2, pixels.data(), "demo.tga"));
  EXPECT_EQ("keep me", Load(victim));
  EXPECT_FALSE(fs::is_symlink("demo.tga"));
  // 18 header bytes plus 2 × 2 pixels at 4 bytes each gives 34.
  EXPECT_EQ(18u + 16, Load("demo.tga").size());
  // symlink_status looks at the entry itself, so a leftover link counts even when it dangles.
  EXPECT_FALSE(fs::exists(fs::symlink_status("demo.tga.partial")));
}

INSTANTIATE_TEST_SUITE_P(Names, TgaWriteLinks,
                         testing::Values(Case{"SymlinkAtTarget", "demo.tga", Plant::SymbolicLink},
                                         Case{"SymlinkAtPartial", "demo.tga.partial", Plant::SymbolicLink},
                                         Case{"HardLinkAtTarget", "demo.tga", Plant::HardLink},
                                         Case{"HardLinkAtPartial", "demo.tga.partial", Plant::HardLink}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
