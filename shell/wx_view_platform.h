// What the view needs from its window, on wx: a timer whose ticks reach the
// window, commands queued to the window like menu commands, repaints, the
// main window's title; the blur library comes from beside the executable.
#pragma once

#include <wx/timer.h>

#include "view/native_module_platform.h"

class wxWindow;

class WxViewPlatform : public NativeModulePlatform {
 public:
  explicit WxViewPlatform(wxWindow& window) : m_window(window) {}

  unsigned SetTimer(unsigned id, unsigned periodMs) override;
  void KillTimer(unsigned id) override;
  void PostCommand(unsigned commandId) override;
  void Invalidate() override;
  void SetMainWindowTitle(const char* title) override;

 private:
  wxWindow& m_window;
  wxTimer m_timer;
};
