// The view's window: hosts CChildView's logic and forwards its messages
// there: creation and destruction, paints, the repeat timer and the three
// commands of its own.
#pragma once

#include <wx/timer.h>
#include <wx/window.h>

#include "shell/wx_view_platform.h"
#include "view/child_view.h"

class ChildViewWindow : public wxWindow {
 public:
  ChildViewWindow();
  ~ChildViewWindow() override;

  // Creates the window with a sunken edge and the arrow cursor, then runs
  // the view's start-up; false when either fails.
  bool Create(wxWindow* parent, wxWindowID id);

 private:
  int OnCreate();
  void OnDestroy();
  void OnPaint(wxPaintEvent& event);
  void DrawBuffer(wxDC& dc);
  void OnTimer(wxTimerEvent& event);
  void OnSaveAsTga(wxCommandEvent& event);
  void OnRunCommand(wxCommandEvent& event);

  WxViewPlatform m_platform;
  CChildView m_view;

  wxDECLARE_EVENT_TABLE();
};
