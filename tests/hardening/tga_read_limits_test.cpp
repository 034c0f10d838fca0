/*
 * Writes each case's bytes to in.tga, reads them back with ReadTgaFile and checks through the
 * largest-new-request counter that no single allocation exceeds the file's size plus a fixed
 * allowance. Cases come from every file in the regression directory and from built headers whose
 * width and height claim more pixel bytes than follow them. An accepted read must report the
 * header's width and height, and the file must hold all of those pixels; a refused read must
 * report zero for both. A separate probe confirms that the counter does record the pixel block of
 * a whole image.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imagefile/tga_file.h"
#include "largest_new_request.h"
#include "temp_directory.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Paths allocate too; this much above the file's size is bookkeeping, not pixels.
constexpr size_t kBookkeepingBytes = 4096;

struct Case {
  std::string name;
  Bytes file;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name << " (" << c.file.size() << " bytes)"; }

// Width and height are stored low byte first and cut to 16 bits, so 300 becomes 0x2C, 0x01 and
// 65535 becomes 0xFF, 0xFF; byte 16 holds the 32 bits per pixel that the size checks below rely
// on.
Bytes Header(int width, int height) {
  Bytes h(18, 0);
  h[2] = 2;
  h[12] = uint8_t(width), h[13] = uint8_t(width >> 8);
  h[14] = uint8_t(height), h[15] = uint8_t(height >> 8);
  h[16] = 32;
  h[17] = 0x28;
  return h;
}

// Pads the file with count filler bytes of 0x5A after whatever it already holds, so a case can
// stop short of what its header claims.
Bytes WithPixelBytes(Bytes file, size_t count) {
  file.resize(file.size() + count, 0x5A);
  return file;
}

// The file every case reads, in the working directory.
void WriteInput(const Bytes& file) {
  std::ofstream("in.tga", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

std::vector<Case> RegressionFiles() {
  std::vector<Case> cases;
  // Each file in the directory becomes one case, named by its stem and read whole into bytes.
  for (const auto& entry : fs::directory_iterator(QUORVEL_TGA_REGRESSIONS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    cases.push_back({entry.path().stem().string(), Bytes(std::istreambuf_iterator<char>(in), {})});
  }
  return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  // Test names may hold only letters, digits and underscores, so a stem such as "bad-header.1"
  // becomes "bad_header_1".
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class TgaReadLimits : public testing::TestWithParam<Case> {
 protected:
  TempDirectory m_cwd;
};

// No block bigger than the file, and a block only when the file holds all of it.
TEST_P(TgaReadLimits, AllocatesNoMoreThanTheFileHolds) {
  const Bytes& file = GetParam().file;
  WriteInput(file);
  int w = -1, h = -1;
  // Resetting just before the read means only allocations made during ReadTgaFile are measured.
  ResetLargestNewRequest();
  TgaPixels read(ReadTgaFile("in.tga", &w, &h));
  EXPECT_LE(LargestNewRequest(), file.size() + kBookkeepingBytes);
  if (read) {
    ASSERT_GE(file.size(), 18u);
    // The header stores width low byte first, so bytes 0x2C, 0x01 give 44 + 256 = 300.
    EXPECT_EQ(file[12] | file[13] << 8, w);
    EXPECT_EQ(file[14] | file[15] << 8, h);
    // The product is taken in size_t so that 65535 × 65535 × 4 cannot overflow int.
    EXPECT_GE(file.size(), 18 + size_t(w) * size_t(h) * 4);
  } else {
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
  }
}

// Every input that ever broke the reader.
INSTANTIATE_TEST_SUITE_P(Regressions, TgaReadLimits, testing::ValuesIn(RegressionFiles()), CaseName);

// Headers that claim more pixels than follow them.
INSTANTIATE_TEST_SUITE_P(LyingHeaders, TgaReadLimits,
                         testing::Values(Case{"JustUnder2GiBClaimed", WithPixelBytes(Header(16383, 32767), 64)},
                                         Case{"OnePixelByteShort", WithPixelBytes(Header(300, 300), 300 * 300 * 4 - 1)},
                                         Case{"LargestHeaderAlone", Header(65535, 65535)}),
                         CaseName);

// If the counter missed the reader's pixel block, the limit test would pass for nothing; a 256 ×
// 256 image must show exactly 262144 bytes as the largest request. Null width and height pointers
// are passed, and the read must still succeed.
TEST(TgaReadLimitsProbe, SeesTheBlockOfAWholeImage) {
  TempDirectory cwd;
  const Bytes file = WithPixelBytes(Header(256, 256), 256 * 256 * 4);
  WriteInput(file);
  ResetLargestNewRequest();
  TgaPixels read(ReadTgaFile("in.tga", nullptr, nullptr));
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(256u * 256 * 4, LargestNewRequest());
}

}  // namespace
