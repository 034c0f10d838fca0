// What the view needs from its window, on wx: a timer whose ticks reach the
// window, commands queued to the window like menu commands, repaints, the
// main window's title; the blur library comes from beside the executable.
#pragma once

#include <wx/timer.h>

#include "view/view_platform.h"

class wxWindow;

class WxViewPlatform : public ViewPlatform {
 public:
  explicit WxViewPlatform(wxWindow& window) : m_window(window) {}

  unsigned SetTimer(unsigned id, unsigned periodMs) override;
  void KillTimer(unsigned id) override;
  void PostCommand(unsigned commandId) override;
  void Invalidate() override;
  void SetMainWindowTitle(const char* title) override;

  ModuleHandle LoadModule(const char* fileName) override;
  void* FindExport(ModuleHandle module, const char* name) override;
  void FreeModule(ModuleHandle module) override;

 private:
  wxWindow& m_window;
  wxTimer m_timer;
};
