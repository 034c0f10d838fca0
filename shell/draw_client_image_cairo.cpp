#include "draw_client_image.h"

#include <cairo.h>
#include <wx/dc.h>

void DrawClientImage(wxDC& dc, uint32_t* pixels, int width, int height) {
  if (width <= 0 || height <= 0) return;
  // On GTK 3 a paint DC's handle is its cairo context.
  auto* cr = static_cast<cairo_t*>(dc.GetHandle());
  if (!cr) return;
  // RGB24 is a native-endian 0x--RRGGBB word per pixel, rows of width x 4
  // bytes (its minimum stride): the pixels as they are.
  cairo_surface_t* image = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                               CAIRO_FORMAT_RGB24, width, height, width * 4);
  cairo_save(cr);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}
