// Saves what the screen shows inside one window's rectangle as a 32-bit TGA,
// popup menus and dialogs on top of it included (read from the root window).
//   x_screenshot WINDOW_ID OUT.tga
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "imagefile/tga_file.h"

// A window that is missing or unreadable, or an unreadable screen, exits with 1; bad arguments
// exit with 2.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: x_screenshot WINDOW_ID OUT.tga\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_screenshot: cannot open the display\n");
    return 1;
  }
  // Base 0 takes the identifier in hex with a 0x prefix as well as in decimal.
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  int x = 0, y = 0;
  Window child;
  if (!XGetWindowAttributes(display, window, &attributes) ||
      !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) {
    std::fprintf(stderr, "x_screenshot: no window %s\n", argv[1]);
    return 1;
  }
  XImage* image = XGetImage(display, root, x, y, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                            ZPixmap);
  if (!image) {
    std::fprintf(stderr, "x_screenshot: cannot read the screen\n");
    return 1;
  }
  // The low 24 bits of each pixel are kept as the colour and alpha is forced to 0xFF, so the file
  // is fully opaque.
  std::vector<uint32_t> pixels(size_t(image->width) * size_t(image->height));
  for (int row = 0; row < image->height; ++row)
    for (int column = 0; column < image->width; ++column)
      pixels[size_t(row) * size_t(image->width) + size_t(column)] =
          0xFF000000u | uint32_t(XGetPixel(image, column, row) & 0xFFFFFF);
  const bool written = WriteTgaFile(uint32_t(image->width), uint32_t(image->height), pixels.data(), argv[2]);
  // The image is freed only after the write, and the display is closed last.
  XDestroyImage(image);
  XCloseDisplay(display);
  return written ? 0 : 1;
}
