// The main frame: menu bar, accelerators, the view filling the client area
// above a status bar, and the routing that offers every command to the view
// first.
#pragma once

#include <wx/frame.h>

class ChildViewWindow;

class CMainFrame : public wxFrame {
 public:
  CMainFrame() = default;

  // Creates the window from the IDR_MAINFRAME resources, then its children.
  // On failure the frame is destroyed and false comes back.
  bool LoadFrame();

  // Closing ends here.
  bool Destroy() override;

 protected:
  bool TryBefore(wxEvent& event) override;

 private:
  // 0 when the view and the status bar were made, -1 otherwise.
  int OnCreate();
  void OnSetFocus(wxFocusEvent& event);
  void OnDestroy();
  // True when the view took the command or the enabled-state query.
  bool OnCmdMsg(wxEvent& event);

  // Owned and deleted by the frame's window, as wx does with child windows.
  ChildViewWindow* m_wndChildView = nullptr;

  wxDECLARE_EVENT_TABLE();
};
