// The main frame's status bar: a message pane, then one pane per lock
// indicator that shows its text ("CAP", "NUM", "SCRL") while the lock is on.
#pragma once

#include <wx/statusbr.h>
#include <wx/timer.h>

#include <span>
#include <vector>

#include "shell/lock_key_state.h"

class IndicatorStatusBar : public wxStatusBar {
 public:
  IndicatorStatusBar(wxWindow* parent, wxWindowID id);

  // One pane per identifier: ID_SEPARATOR is the message pane, which takes
  // the free width and starts with the idle prompt; an indicator's pane is
  // as wide as its string. False when an indicator has no string.
  bool SetIndicators(std::span<const unsigned> ids);

 private:
  void OnRefreshTimer(wxTimerEvent& event);
  void RefreshIndicators();

  // The panes that follow a lock, found once so that a refresh only reads
  // the locks.
  struct LockPane {
    int pane;
    LockKey lock;
    wxString text;
  };
  std::vector<LockPane> m_lockPanes;
  wxTimer m_refreshTimer;

  wxDECLARE_EVENT_TABLE();
};
