// The string table: window title, application name, idle prompt, command
// prompts and status-bar indicator texts, looked up by number.
#pragma once

#include <span>
#include <string>

struct StringResource {
  unsigned id;
  const char* text;
};

// Every row, in number order.
std::span<const StringResource> StringTable();

// The text of string `id`, or null when the table has no such row.
const char* LoadResourceString(unsigned id);

// What the status bar shows while a command's menu item is highlighted: its
// string up to the first "\n"; empty for a command without a string.
std::string CommandPrompt(unsigned commandId);
