/*
 * Implements the view's platform calls on a wx window: a single timer owned by the window,
 * commands queued as menu events, repaints, and the top-level window's title.
 */
#include "wx_view_platform.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>


unsigned WxViewPlatform::SetTimer(unsigned id, unsigned periodMs) {
  // The owner id makes each tick reach the window carrying the view's timer id.
  m_timer.SetOwner(&m_window, int(id));
  // Returns the id when the timer starts and 0 when it fails.
  return m_timer.Start(int(periodMs)) ? id : 0;
}

// There is only one timer, so any id stops it.
void WxViewPlatform::KillTimer(unsigned WXUNUSED(id)) { m_timer.Stop(); }

void WxViewPlatform::PostCommand(unsigned commandId) {
  auto* command = new wxCommandEvent(wxEVT_MENU, int(commandId));
  // Marks the command as the view's own, so the frame does not offer it again.
  command->SetEventObject(&m_window);
  m_window.GetEventHandler()->QueueEvent(command);
}

// false repaints without erasing the background first.
void WxViewPlatform::Invalidate() { m_window.Refresh(false); }

void WxViewPlatform::SetMainWindowTitle(const char* title) {
  if (wxWindow* mainWnd = wxGetTopLevelParent(&m_window)) mainWnd->SetLabel(wxString::FromUTF8(title));
}
