/*
 * Holds the main menu as constant arrays: the popup table returned by MainFrameMenu spans each
 * popup's items, in display order.
 */
#include "menu_resource.h"

#include "res/resource_ids.h"

namespace {

// The entry with id 0 and no text is the separator between saving and exit.
constexpr MenuItemResource kFileItems[] = {
    {ID_FILE_SAVEASTGA, "&SaveAsTga"},
    {0, nullptr},
    {ID_APP_EXIT, "E&xit"},
};
constexpr MenuItemResource kRunItems[] = {
    {ID_RUN_GPU, "Run by &GPU (device)"},
    {ID_RUN_CPU, "Run by &CPU (host)"},
};
constexpr MenuItemResource kHelpItems[] = {
    {ID_APP_ABOUT, "&About Test..."},
};
constexpr PopupResource kPopups[] = {
    {"&File", kFileItems},
    {"&Run", kRunItems},
    {"&Help", kHelpItems},
};

}  // namespace

std::span<const PopupResource> MainFrameMenu() { return kPopups; }
