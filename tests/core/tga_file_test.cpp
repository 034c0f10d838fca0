/*
 * Tests TGA writing and reading through files in a throwaway working directory, each test building
 * its input bytes by hand. Writing must emit an 18-byte header, little-endian sizes and BGRA pixel
 * words. It must reject zero, oversized or null arguments, and replace the target only when the
 * whole file was written. Reading accepts only 32-bit files whose pixel data is complete, taking
 * the bytes as they stand. On any failure, including a directory or a FIFO, it reports zero sizes.
 */
#include "imagefile/tga_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_directory.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Fills an 18-byte header: ID length at 0, image type 2 at 2, width and height low byte first at
// 12 to 15, depth at 16 and the descriptor at 17. The default descriptor 0x28 matches what the
// writer emits.
Bytes Header(int width, int height, int depth, uint8_t descriptor = 0x28, uint8_t idLength = 0) {
  Bytes h(18, 0);
  h[0] = idLength;
  h[2] = 2;
  h[12] = uint8_t(width), h[13] = uint8_t(width >> 8);
  h[14] = uint8_t(height), h[15] = uint8_t(height >> 8);
  h[16] = uint8_t(depth);
  h[17] = descriptor;
  return h;
}

Bytes Tga(int width, int height, int depth, size_t pixelBytes) {
  Bytes file = Header(width, height, depth);
  for (size_t i = 0; i < pixelBytes; ++i) file.push_back(uint8_t(i * 7 + 1));
  return file;
}

void Save(const char* name, const Bytes& bytes) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes Load(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

class TgaFileTest : public testing::Test {
 protected:
  // Each test runs in its own empty directory, so file names can be reused and leftover files can
  // be counted.
  TempDirectory m_cwd;
};

TEST_F(TgaFileTest, RoundTripKeepsSizeAndEveryByteIncludingAlpha) {
  std::vector<uint32_t> pixels(300 * 2);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i * 2654435761u);  // alpha varies too
  ASSERT_TRUE(WriteTgaFile(300, 2, pixels.data(), "a.tga"));
  int w = -1, h = -1;
  TgaPixels read(ReadTgaFile("a.tga", &w, &h));
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(300, w);
  EXPECT_EQ(2, h);
  EXPECT_EQ(pixels, std::vector<uint32_t>(read.get(), read.get() + pixels.size()));
}

TEST_F(TgaFileTest, WritesTheExactHeaderAndNothingAfterThePixels) {
  std::vector<uint32_t> pixels(500 * 500, 0x11223344u);
  ASSERT_TRUE(WriteTgaFile(500, 500, pixels.data(), "demo.tga"));
  const Bytes file = Load("demo.tga");
  // 500*500 pixels at 4 bytes each is 1000000 bytes, plus the 18-byte header.
  ASSERT_EQ(1000018u, file.size());
  EXPECT_EQ((Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF4, 0x01, 0xF4, 0x01, 0x20, 0x28}), Bytes(file.begin(), file.begin() + 18));
  EXPECT_EQ((Bytes{0x44, 0x33, 0x22, 0x11}), Bytes(file.begin() + 18, file.begin() + 22));  // B, G, R, A
}

TEST_F(TgaFileTest, SizesAreLittleEndian) {
  std::vector<uint32_t> pixels(300 * 256);
  ASSERT_TRUE(WriteTgaFile(300, 256, pixels.data(), "s.tga"));
  const Bytes file = Load("s.tga");
  // 300 is 0x012C and 256 is 0x0100, each stored low byte first.
  EXPECT_EQ((Bytes{0x2C, 0x01, 0x00, 0x01}), Bytes(file.begin() + 12, file.begin() + 16));
}

struct ReadCase {
  const char* name;
  Bytes file;
  bool accepted;
};

class TgaRead : public TgaFileTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(TgaRead, AcceptsOnlyWhole32BitFiles) {
  Save("in.tga", GetParam().file);
  int w = -1, h = -1;
  TgaPixels read(ReadTgaFile("in.tga", &w, &h));
  EXPECT_EQ(GetParam().accepted, read != nullptr);
  if (!GetParam().accepted) {
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
  }
}

// 24 bytes is exactly 3*2 pixels of 4 bytes, 23 is one short, and 30 shows that extra bytes are
// ignored. A 65535x65535 header with no pixels must fail, as must a 32768x16384 image: its 2^29
// pixels need 2^31 bytes, more than 31 bits hold.
INSTANTIATE_TEST_SUITE_P(
    Files, TgaRead,
    testing::Values(ReadCase{"Whole32", Tga(3, 2, 32, 24), true},
                    ReadCase{"TrailingBytesIgnored", Tga(3, 2, 32, 30), true},
                    ReadCase{"ZeroWidth", Tga(0, 5, 32, 0), true},
                    ReadCase{"Depth24", Tga(3, 2, 24, 18), false},
                    ReadCase{"Depth16", Tga(3, 2, 16, 24), false},
                    ReadCase{"Empty", Bytes{}, false},
                    ReadCase{"ShortHeader", Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 32}, false},
                    ReadCase{"ShortPixels", Tga(3, 2, 32, 23), false},
                    ReadCase{"LargestHeaderWithoutPixels", Header(65535, 65535, 32), false},
                    ReadCase{"CountOver31Bits", Tga(32768, 16384, 32, 64), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TgaFileTest, AMissingFileReportsZeroSizes) {
  int w = -1, h = -1;
  EXPECT_EQ(nullptr, ReadTgaFile("missing.tga", &w, &h));
  EXPECT_EQ(0, w);
  EXPECT_EQ(0, h);
}

TEST_F(TgaFileTest, ADirectoryOrAFifoIsNoImageAndDoesNotBlock) {
  std::filesystem::create_directory("dir.tga");
  ASSERT_EQ(0, mkfifo("fifo.tga", 0600));
  int w = -1, h = -1;
  EXPECT_EQ(nullptr, ReadTgaFile("dir.tga", &w, &h));
  EXPECT_EQ(nullptr, ReadTgaFile("fifo.tga", &w, &h));  // opening a FIFO would wait for a writer
  EXPECT_EQ(0, w);
  EXPECT_EQ(0, h);
}

TEST_F(TgaFileTest, NullSizePointersAreAllowed) {
  Save("in.tga", Tga(2, 2, 32, 16));
  TgaPixels read(ReadTgaFile("in.tga", nullptr, nullptr));
  EXPECT_NE(nullptr, read);
}

TEST_F(TgaFileTest, RowsAndIdBytesAreTakenAsTheyStandInTheFile) {
  Bytes bottomUp = Header(1, 2, 32, 0x08, 4);  // bottom row first, a 4-byte image ID
  for (uint8_t b = 1; b <= 12; ++b) bottomUp.push_back(b);
  Save("in.tga", bottomUp);
  int w = 0, h = 0;
  // With ID length 4 and one column, bytes 1..4 become pixel 0 and 5..8 pixel 1, since the reader
  // neither skips the ID nor flips the rows; bytes 9..12 are left out of the image.
  TgaPixels read(ReadTgaFile("in.tga", &w, &h));
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(0x04030201u, read.get()[0]);  // the ID bytes, read as the first pixel
  EXPECT_EQ(0x08070605u, read.get()[1]);
}

TEST_F(TgaFileTest, ZeroSizesOrNullArgumentsWriteNothing) {
  Save("keep.tga", Bytes{1, 2, 3});
  const uint32_t pixel = 0;
  EXPECT_FALSE(WriteTgaFile(0, 5, &pixel, "keep.tga"));
  EXPECT_FALSE(WriteTgaFile(5, 0, &pixel, "keep.tga"));
  EXPECT_FALSE(WriteTgaFile(1, 1, nullptr, "keep.tga"));
  EXPECT_FALSE(WriteTgaFile(1, 1, &pixel, nullptr));
  // Width 65536 does not fit the 16-bit header field.
  EXPECT_FALSE(WriteTgaFile(65536, 1, &pixel, "keep.tga"));
  // None of the rejected calls touched the earlier file.
  EXPECT_EQ((Bytes{1, 2, 3}), Load("keep.tga"));
}

TEST_F(TgaFileTest, SavingAgainReplacesTheFileCompletely) {
  std::vector<uint32_t> big(4 * 4, 1u), small(1, 2u);
  ASSERT_TRUE(WriteTgaFile(4, 4, big.data(), "demo.tga"));
  ASSERT_TRUE(WriteTgaFile(1, 1, small.data(), "demo.tga"));
  // One pixel gives 18 + 4 bytes, so the tail of the 4x4 image must be gone.
  EXPECT_EQ(22u, Load("demo.tga").size());
}

TEST_F(TgaFileTest, AShortWriteKeepsTheOldFileAndLeavesNoPartialFile) {
  std::vector<uint32_t> pixels(500 * 500, 7u);
  Save("demo.tga", Bytes{9, 9, 9});

  // A file-size limit makes the pixel write fall short, like a full disk.
  rlimit saved{};
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
  // Going past the limit raises SIGXFSZ, which ends the process by default; ignoring it turns the
  // overflow into a failed write.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
  const bool written = WriteTgaFile(500, 500, pixels.data(), "demo.tga");
  // The limit and the handler are restored before the checks below, so a failing expectation does
  // not leave them in place.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ((Bytes{9, 9, 9}), Load("demo.tga"));
  // Only demo.tga remains, so any temporary file the writer used has been removed.
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()));
}

TEST_F(TgaFileTest, AFileThatCannotBeCreatedIsReportedAsFailure) {
  const uint32_t pixel = 0;
  EXPECT_FALSE(WriteTgaFile(1, 1, &pixel, "no/such/dir/demo.tga"));
}

}  // namespace
