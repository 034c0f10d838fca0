// Dialog template IDD_ABOUTBOX, sizes and positions in dialog units.
#pragma once

#include <span>

enum class DialogControlKind { Icon, Text, DefaultButton };

struct DialogControlResource {
  DialogControlKind kind;
  int id;            // -1 for a static control, 1 (IDOK) for the button
  const char* text;  // null for the icon, which shows icon group IDR_MAINFRAME
  int x, y, cx, cy;
};

struct DialogResource {
  const char* caption;
  int cx, cy;
  std::span<const DialogControlResource> controls;
};

const DialogResource& AboutBoxTemplate();
