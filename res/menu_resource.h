// Menu IDR_MAINFRAME: three popups, their items in order.
#pragma once

#include <span>

struct MenuItemResource {
  unsigned id;       // 0 for a separator
  const char* text;  // "&" marks the mnemonic
};

struct PopupResource {
  const char* text;
  std::span<const MenuItemResource> items;
};

std::span<const PopupResource> MainFrameMenu();
