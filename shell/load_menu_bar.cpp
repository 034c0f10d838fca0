/*
 * Builds the menu bar from the menu resource: one menu per popup, with items in order. An id of 0
 * becomes a separator, and every other item gets its command's status prompt.
 */
#include "load_menu_bar.h"

#include <wx/menu.h>

#include "res/menu_resource.h"
#include "res/string_table.h"

wxMenuBar* LoadMenuBar() {
  auto* menuBar = new wxMenuBar;
  for (const PopupResource& popup : MainFrameMenu()) {
    auto* menu = new wxMenu;
    for (const MenuItemResource& item : popup.items) {
      if (item.id == 0)
        menu->AppendSeparator();
      else
        menu->Append(int(item.id), item.text, CommandPrompt(item.id));
    }
    menuBar->Append(menu, popup.text);
  }
  return menuBar;
}
