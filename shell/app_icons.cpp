/*
 * Turns icon images compiled in as XPM data into wxIcons; a request of 40 gets the 32-pixel icon,
 * and one below 32 gets 16.
 */
#include "app_icons.h"

#include "icons/app_16.xpm"
#include "icons/app_32.xpm"
#include "icons/app_48.xpm"
#include "icons/frame_small.xpm"

wxIcon LoadAppIcon(int size) {
  if (size >= 48) return wxIcon(app_48_xpm);
  if (size >= 32) return wxIcon(app_32_xpm);
  return wxIcon(app_16_xpm);
}

wxIcon LoadFrameSmallIcon() { return wxIcon(frame_small_xpm); }
