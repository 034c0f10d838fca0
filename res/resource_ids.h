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
constexpr unsigned ID_EDIT_CLEAR = 57632;
constexpr unsigned ID_EDIT_CLEAR_ALL = 57633;
constexpr unsigned ID_EDIT_COPY = 57634;
constexpr unsigned ID_EDIT_CUT = 57635;
constexpr unsigned ID_EDIT_FIND = 57636;
constexpr unsigned ID_EDIT_PASTE = 57637;
constexpr unsigned ID_EDIT_REPEAT = 57640;
constexpr unsigned ID_EDIT_REPLACE = 57641;
constexpr unsigned ID_EDIT_SELECT_ALL = 57642;
constexpr unsigned ID_EDIT_UNDO = 57643;
constexpr unsigned ID_EDIT_REDO = 57644;
constexpr unsigned ID_WINDOW_SPLIT = 57653;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_EXIT = 57665;
constexpr unsigned ID_NEXT_PANE = 57680;
constexpr unsigned ID_PREV_PANE = 57681;
constexpr unsigned ID_VIEW_STATUS_BAR = 59393;

// Stock strings: the application's name and the status bar's idle prompt.
constexpr unsigned AFX_IDS_APP_TITLE = 57344;
constexpr unsigned AFX_IDS_IDLEMESSAGE = 57345;

// Status-bar panes; each indicator's text is the string of the same number.
constexpr unsigned ID_SEPARATOR = 0;
constexpr unsigned ID_INDICATOR_EXT = 59136;
constexpr unsigned ID_INDICATOR_CAPS = 59137;
constexpr unsigned ID_INDICATOR_NUM = 59138;
constexpr unsigned ID_INDICATOR_SCRL = 59139;
constexpr unsigned ID_INDICATOR_OVR = 59140;
constexpr unsigned ID_INDICATOR_REC = 59141;

// Child windows of the main frame.
constexpr unsigned AFX_IDW_STATUS_BAR = 0xE801;
constexpr unsigned AFX_IDW_PANE_FIRST = 0xE900;
