/*
 * Checks that the resource script named by QUORVEL_RESOURCE_SCRIPT agrees with the program's
 * resource tables in C++. The menu, the accelerators, the string table and the about box are each
 * rebuilt as script statements and compared with the statements of the matching block. The
 * string-table tests also check the command prompts, that the program's own commands have no
 * string, and that every status indicator has text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "res/about_template.h"
#include "res/accelerator_resource.h"
#include "res/menu_resource.h"
#include "res/resource_ids.h"
#include "res/status_indicators.h"
#include "res/string_table.h"

namespace {

// A string as the resource compiler spells it.
std::string Quoted(const char* text) {
  std::string quoted = "\"";
  // A newline becomes the two characters backslash and n; every other character, quotes included,
  // is copied unchanged.
  for (const char* c = text; *c; ++c) quoted += *c == '\n' ? std::string("\\n") : std::string(1, *c);
  return quoted + "\"";
}

std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  // Strips spaces, tabs and carriage returns from both ends; a line with nothing else in it
  // becomes empty.
  return first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The statements of the resource script's block that `header` opens, those
// before its BEGIN included, BEGIN and END left out.
std::vector<std::string> ScriptBlock(const std::string& header) {
  std::ifstream script(QUORVEL_RESOURCE_SCRIPT);
  std::vector<std::string> block;
  std::string line;
  bool inside = false;
  int depth = 0;
  while (std::getline(script, line)) {
    line = Trimmed(line);
    // Lines are skipped until one matches the header exactly after trimming; the header itself is
    // not kept.
    if (!inside) {
      inside = line == header;
      continue;
    }
    // Counting depth keeps nested BEGIN and END pairs, such as those of each POPUP, inside the
    // block; only the END that brings depth back to zero ends it.
    if (line == "BEGIN") {
      ++depth;
    } else if (line == "END") {
      if (--depth == 0) return block;
    } else if (!line.empty()) {
      // Lines between the header and its first BEGIN, such as a dialog's STYLE, CAPTION and FONT,
      // are kept because only BEGIN, END and blank lines are dropped.
      block.push_back(line);
    }
  }
  // A missing header or an unclosed block gives an empty list, which fails any comparison with a
  // non-empty expectation.
  return {};
}

std::string AcceleratorKey(uint16_t key) {
  switch (key) {
    case kVkBack: return "VK_BACK";
    case kVkInsert: return "VK_INSERT";
    case kVkDelete: return "VK_DELETE";
    case kVkF6: return "VK_F6";
    // Any other key is written as a quoted single character, so the key 'S' becomes "S" with its
    // quotes.
    default: return Quoted(std::string(1, char(key)).c_str());
  }
}

TEST(StringTable, PromptIsTheTextBeforeTheLineBreak) {
  // CommandPrompt keeps only the text before the line break of the resource string.
  EXPECT_EQ("Display program information, version number and copyright", CommandPrompt(ID_APP_ABOUT));
  EXPECT_EQ("Quit the application; prompts to save documents", CommandPrompt(ID_APP_EXIT));
  EXPECT_EQ("Ready", CommandPrompt(AFX_IDS_IDLEMESSAGE));
}

TEST(StringTable, TheProgramsOwnCommandsHaveNoPrompt) {
  for (const unsigned id : {ID_FILE_SAVEASTGA, ID_RUN_GPU, ID_RUN_CPU}) {
    EXPECT_EQ(nullptr, LoadResourceString(id));
    EXPECT_EQ("", CommandPrompt(id));
  }
}

TEST(StringTable, EveryIndicatorHasItsText) {
  for (const unsigned id : statusIndicators) {
    // Separators are slots in the indicator list, not strings, so they are skipped.
    if (id != ID_SEPARATOR) {
      EXPECT_NE(nullptr, LoadResourceString(id)) << id;
    }
  }
}

TEST(ResourceScript, MenuMatchesTheMenuResource) {
  std::vector<std::string> expected;
  for (const PopupResource& popup : MainFrameMenu()) {
    expected.push_back("POPUP " + Quoted(popup.text));
    for (const MenuItemResource& item : popup.items)
      expected.push_back(item.id ? "MENUITEM " + Quoted(item.text) + ", " + std::to_string(item.id)
                                 : "MENUITEM SEPARATOR");
  }
  EXPECT_EQ(expected, ScriptBlock("128 MENU"));
}

TEST(ResourceScript, AcceleratorsMatchTheAcceleratorResource) {
  std::vector<std::string> expected;
  for (const AcceleratorResource& accelerator : MainFrameAccelerators()) {
    // Flags are appended in the order CONTROL, ALT, SHIFT, and NOINVERT always ends the entry.
    std::string entry = AcceleratorKey(accelerator.key) + ", " + std::to_string(accelerator.command) + ", VIRTKEY";
    if (accelerator.flags & kAccelControl) entry += ", CONTROL";
    if (accelerator.flags & kAccelAlt) entry += ", ALT";
    if (accelerator.flags & kAccelShift) entry += ", SHIFT";
    expected.push_back(entry + ", NOINVERT");
  }
  EXPECT_EQ(expected, ScriptBlock("128 ACCELERATORS"));
}

TEST(ResourceScript, StringTableMatchesTheProgramsStrings) {
  std::vector<std::string> expected;
  for (const StringResource& row : StringTable()) expected.push_back(std::to_string(row.id) + " " + Quoted(row.text));
  EXPECT_EQ(expected, ScriptBlock("STRINGTABLE"));
}

TEST(ResourceScript, AboutBoxMatchesTheAboutTemplate) {
  const DialogResource& about = AboutBoxTemplate();
  const std::vector<std::string> script =
      ScriptBlock(std::to_string(IDD_ABOUTBOX) + " DIALOGEX 0, 0, " + std::to_string(about.cx) + ", " +
                  std::to_string(about.cy));
  // STYLE, CAPTION and FONT, then the controls.
  ASSERT_EQ(3 + about.controls.size(), script.size());
  EXPECT_EQ("CAPTION " + Quoted(about.caption), script[1]);
  for (size_t i = 0; i < about.controls.size(); ++i) {
    const DialogControlResource& control = about.controls[i];
    const std::string where = std::to_string(control.id) + ", " + std::to_string(control.x) + ", " +
                              std::to_string(control.y) + ", " + std::to_string(control.cx) + ", " +
                              std::to_string(control.cy);
    std::string statement;
    switch (control.kind) {
      case DialogControlKind::Icon: statement = "ICON " + std::to_string(IDR_MAINFRAME) + ", " + where; break;
      case DialogControlKind::Text: statement = "LTEXT " + Quoted(control.text) + ", " + where; break;
      case DialogControlKind::DefaultButton: statement = "DEFPUSHBUTTON " + Quoted(control.text) + ", " + where; break;
    }
    // Styles may follow.
    EXPECT_EQ(statement, script[3 + i].substr(0, statement.size()));
  }
}

}  // namespace
