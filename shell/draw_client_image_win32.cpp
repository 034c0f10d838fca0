/*
 * Draws the composed pixel words to a Windows device context with one SetDIBitsToDevice call,
 * describing them as an uncompressed 32-bit bitmap.
 */
#include "draw_client_image.h"

#include <windows.h>
#include <wx/dc.h>

void DrawClientImage(wxDC& dc, uint32_t* pixels, int width, int height) {
  // An empty or negative size draws nothing.
  if (width <= 0 || height <= 0) return;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, like the buffer
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = DWORD(width) * DWORD(height) * 4;
  SetDIBitsToDevice(static_cast<HDC>(dc.GetHDC()), 0, 0, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), pixels,
                    &info, DIB_RGB_COLORS);
}
