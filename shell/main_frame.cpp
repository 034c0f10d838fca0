#include "main_frame.h"

#include <wx/gdicmn.h>

#include "res/resource_ids.h"
#include "res/status_indicators.h"
#include "res/string_table.h"
#include "shell/app_icons.h"
#include "shell/child_view_window.h"
#include "shell/indicator_status_bar.h"
#include "shell/load_accelerator_table.h"
#include "shell/load_menu_bar.h"

namespace {

// A new frame gets three quarters of the work area, as Windows' default
// placement gives it, so the 500 x 500 image usually fits.
wxSize DefaultFrameSize() {
  const wxSize area = wxGetClientDisplayRect().GetSize();
  return wxSize(area.x * 3 / 4, area.y * 3 / 4);
}

}  // namespace

// ---- CMainFrame -------------------------------------------------------------

wxBEGIN_EVENT_TABLE(CMainFrame, wxFrame)
  EVT_SET_FOCUS(CMainFrame::OnSetFocus)
wxEND_EVENT_TABLE()

bool CMainFrame::LoadFrame() {
  if (!Create(nullptr, wxID_ANY, LoadResourceString(IDR_MAINFRAME), wxDefaultPosition, DefaultFrameSize())) {
    Destroy();
    return false;
  }
  SetMenuBar(LoadMenuBar());
  SetAcceleratorTable(LoadAcceleratorTable());
  if (OnCreate() == -1) {
    Destroy();
    return false;
  }
  return true;
}

int CMainFrame::OnCreate() {
  SetIcon(LoadFrameSmallIcon());

  // The view goes first: its creation binds the library, starts the timer
  // and queues the first run. With the status bar as the only other child,
  // wx's frame layout gives the view the rest of the client area.
  m_wndChildView = new ChildViewWindow;
  if (!m_wndChildView->Create(this, AFX_IDW_PANE_FIRST)) return -1;

  auto* status = new IndicatorStatusBar(this, AFX_IDW_STATUS_BAR);
  SetStatusBar(status);
  if (!status->SetIndicators(statusIndicators)) return -1;

  m_wndChildView->SetFocus();
  return 0;
}

void CMainFrame::OnSetFocus(wxFocusEvent& WXUNUSED(event)) {
  if (m_wndChildView) m_wndChildView->SetFocus();
}

// wx deletes a closed frame only later, from idle time, and sends its destroy
// events from the base destructors, when the derived parts are gone. Closing
// therefore tears down here, at once and in order: the frame's handler first,
// and the view's teardown with it.
bool CMainFrame::Destroy() {
  OnDestroy();
  return wxFrame::Destroy();
}

void CMainFrame::OnDestroy() {
  // The view's window goes now, so that nothing it posted or timed runs
  // after the frame has closed; its teardown runs as it goes.
  if (m_wndChildView) m_wndChildView->Destroy();
  m_wndChildView = nullptr;
}

// wx sends menu commands, accelerators and the menus' enabled-state queries
// to the frame; the view, a child window, would never see them. Each is
// offered to the view first; when the view declines, wx goes on to the
// frame's own table and then to the application. Events that rose from the
// view itself (its own posted commands, its own queries) have had their
// offer already and are not offered again.
bool CMainFrame::TryBefore(wxEvent& event) { return OnCmdMsg(event) || wxFrame::TryBefore(event); }

bool CMainFrame::OnCmdMsg(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (!m_wndChildView || (type != wxEVT_MENU && type != wxEVT_UPDATE_UI)) return false;
  auto* origin = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (origin && (origin == m_wndChildView || m_wndChildView->IsDescendant(origin))) return false;
  return m_wndChildView->ProcessWindowEventLocally(event);
}
