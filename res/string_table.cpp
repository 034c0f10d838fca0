/*
 * Keeps the program's strings in one constant array of number and text pairs. StringTable exposes
 * the whole array. LoadResourceString finds a row by linear search, and CommandPrompt cuts a row's
 * text at its first newline to get the status-bar prompt.
 */
#include "string_table.h"

#include "res/resource_ids.h"

namespace {

// Text before "\n" is the status-bar prompt, after it the command's short name.
constexpr StringResource kStrings[] = {
    {IDR_MAINFRAME, "Test"},
    {AFX_IDS_APP_TITLE, "Test"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_EDIT_CLEAR, "Erase the selection\nErase"},
    {ID_EDIT_CLEAR_ALL, "Erase everything\nErase All"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_FIND, "Find the specified text\nFind"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_REPEAT, "Repeat the last action\nRepeat"},
    {ID_EDIT_REPLACE, "Replace specific text with different text\nReplace"},
    {ID_EDIT_SELECT_ALL, "Select the entire document\nSelect All"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
    {ID_WINDOW_SPLIT, "Split the active window into panes\nSplit"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "OVR"},
    {ID_INDICATOR_REC, "REC"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
};

}  // namespace

std::span<const StringResource> StringTable() { return kStrings; }

const char* LoadResourceString(unsigned id) {
  // Scans rows in order, so with duplicate numbers the first row wins.
  for (const auto& s : kStrings)
    if (s.id == id) return s.text;
  return nullptr;
}

std::string CommandPrompt(unsigned commandId) {
  const char* text = LoadResourceString(commandId);
  // Returns early because building a std::string from a null pointer is undefined.
  if (!text) return {};
  const std::string whole(text);
  // ID_EDIT_COPY gives "Copy the selection and put it on the Clipboard"; text without a newline,
  // such as "Ready", makes find return npos, so substr keeps the whole string.
  return whole.substr(0, whole.find('\n'));
}
