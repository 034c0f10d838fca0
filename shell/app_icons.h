// The program's icons, drawn at build time (res/icons/draw_icons.py).
#pragma once

#include <wx/icon.h>

// Icon group IDR_MAINFRAME at 48, 32 or 16 pixels.
wxIcon LoadAppIcon(int size);

// IDI_FRAME_SMALL: the main frame's 16 x 15 title-bar icon.
wxIcon LoadFrameSmallIcon();
