/*
 * Builds the painted picture: a zero-filled client-sized vector with each buffer row copied in as
 * far as both widths allow, e.g. a 500×500 buffer in a 400×600 client fills 400 columns of rows 0
 * to 499.
 */
#include "compose_client_image.h"

#include <algorithm>

std::vector<uint32_t> ComposeClientImage(const uint32_t* buffer, int width, int height, int clientWidth,
                                         int clientHeight) {
  const int cw = std::max(clientWidth, 0);
  const int ch = std::max(clientHeight, 0);
  std::vector<uint32_t> client(size_t(cw) * size_t(ch), 0u);
  if (!buffer) return client;

  const int rows = std::min(ch, height);
  const int columns = std::min(cw, width);
  for (int r = 0; r < rows; ++r)
    std::copy_n(buffer + size_t(r) * size_t(width), std::max(columns, 0), client.begin() + size_t(r) * size_t(cw));
  return client;
}
