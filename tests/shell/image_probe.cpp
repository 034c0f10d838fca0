// Image checks for the end-to-end tests, on 32-bit TGA files:
//   image_probe reference OUT.tga LEVEL [SOURCE.tga]
//       the ring pattern (or SOURCE) as the program shows it after a run at
//       blur LEVEL; LEVEL 0 leaves it unblurred
//   image_probe find SHOT.tga IMAGE.tga
//       prints "X Y W H": where the largest top-left part of IMAGE appears
//       pixel for pixel in SHOT (colours only), looked for near SHOT's
//       top-left corner, where the view sits below the menu bar
//   image_probe black SHOT.tga X Y W H
//       succeeds when every pixel of that rectangle is black
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "imagefile/tga_file.h"
#include "reference_blur.h"
#include "view/child_view.h"
#include "view/ring_pattern.h"

namespace {

constexpr int kSearchWidth = 64;
constexpr int kSearchHeight = 128;
constexpr int kSmallestMatch = 16;
// The theme draws the view's sunken frame with rounded corners, which cover
// a few pixels of the client area's corners.
constexpr int kFrameCorner = 4;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t Colour(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFFu; }
};

bool Load(const char* fileName, Image* image) {
  TgaPixels block(ReadTgaFile(fileName, &image->width, &image->height));
  if (!block) {
    std::fprintf(stderr, "image_probe: cannot read %s\n", fileName);
    return false;
  }
  image->pixels.assign(block.get(), block.get() + size_t(image->width) * size_t(image->height));
  return true;
}

int Reference(const char* out, unsigned level, const char* source) {
  Image image;
  if (source) {
    if (!Load(source, &image)) return 1;
  } else {
    image.width = image.height = kPatternSize;
    image.pixels.assign(size_t(kPatternSize) * kPatternSize, 0);
    DrawRingPattern(image.pixels.data(), image.width, image.height);
  }
  if (level) ReferenceBlur(image.pixels.data(), image.width, image.height, level);
  return WriteTgaFile(uint32_t(image.width), uint32_t(image.height), image.pixels.data(), out) ? 0 : 1;
}

// How many pixels of `image`'s row `row` match `shot` from (x, y + row) on,
// the frame's top-left corner taken as matching.
int MatchingRun(const Image& shot, const Image& image, int x, int y, int row) {
  int n = row < kFrameCorner ? kFrameCorner : 0;
  while (n < image.width && x + n < shot.width && shot.Colour(x + n, y + row) == image.Colour(n, row)) ++n;
  return n;
}

// The largest rectangle at image (0, 0) that matches the shot at (x, y).
void MatchAt(const Image& shot, const Image& image, int x, int y, int* width, int* height) {
  *width = *height = 0;
  int w = image.width;
  for (int row = 0; row < image.height && y + row < shot.height; ++row) {
    const int run = MatchingRun(shot, image, x, y, row);
    if (run < kSmallestMatch) break;
    if (run < w) w = run;
    if (long(w) * (row + 1) > long(*width) * *height) {
      *width = w;
      *height = row + 1;
    }
  }
}

int Find(const char* shotFile, const char* imageFile) {
  Image shot, image;
  if (!Load(shotFile, &shot) || !Load(imageFile, &image)) return 1;
  int bestX = 0, bestY = 0, bestW = 0, bestH = 0;
  for (int y = 0; y < kSearchHeight && y < shot.height; ++y)
    for (int x = 0; x < kSearchWidth && x < shot.width; ++x) {
      int w, h;
      MatchAt(shot, image, x, y, &w, &h);
      if (long(w) * h > long(bestW) * bestH) bestX = x, bestY = y, bestW = w, bestH = h;
    }
  if (bestW < kSmallestMatch || bestH < kSmallestMatch) return 1;
  std::printf("%d %d %d %d\n", bestX, bestY, bestW, bestH);
  return 0;
}

int Black(const char* shotFile, int x0, int y0, int width, int height) {
  Image shot;
  if (!Load(shotFile, &shot)) return 1;
  if (x0 < 0 || y0 < 0 || width < 0 || height < 0 || x0 + width > shot.width || y0 + height > shot.height) {
    std::fprintf(stderr, "image_probe: rectangle outside the %dx%d shot\n", shot.width, shot.height);
    return 1;
  }
  for (int y = y0; y < y0 + height; ++y)
    for (int x = x0; x < x0 + width; ++x)
      if (shot.Colour(x, y)) {
        std::printf("%d %d %06X\n", x, y, shot.Colour(x, y));
        return 1;
      }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "reference" && (argc == 4 || argc == 5))
    return Reference(argv[2], unsigned(std::strtoul(argv[3], nullptr, 10)), argc == 5 ? argv[4] : nullptr);
  if (command == "find" && argc == 4) return Find(argv[2], argv[3]);
  if (command == "black" && argc == 7)
    return Black(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
  std::fprintf(stderr,
               "usage: image_probe reference OUT.tga LEVEL [SOURCE.tga]\n"
               "       image_probe find SHOT.tga IMAGE.tga\n"
               "       image_probe black SHOT.tga X Y W H\n");
  return 2;
}
