// Resource and command identifiers, with the values the menu, the
// accelerators, the string table and the handlers agree on.
#pragma once

constexpr unsigned IDR_MAINFRAME = 128;
constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDI_FRAME_SMALL = 130;

// The program's own commands.
constexpr unsigned ID_FILE_SAVEASTGA = 32771;
constexpr unsigned ID_RUN_GPU = 32772;
constexpr unsigned ID_RUN_CPU = 32773;

// Standard commands, with their conventional values.
constexpr unsigned ID_EDIT_COPY = 57634;
constexpr unsigned ID_EDIT_CUT = 57635;
constexpr unsigned ID_EDIT_PASTE = 57637;
constexpr unsigned ID_EDIT_UNDO = 57643;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_EXIT = 57665;
constexpr unsigned ID_NEXT_PANE = 57680;
constexpr unsigned ID_PREV_PANE = 57681;

constexpr unsigned ID_SEPARATOR = 0;
constexpr unsigned ID_INDICATOR_CAPS = 59137;
constexpr unsigned ID_INDICATOR_NUM = 59138;
constexpr unsigned ID_INDICATOR_SCRL = 59139;
