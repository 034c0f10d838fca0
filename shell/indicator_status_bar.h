// The main frame's status bar: a message pane, then one pane per lock
// indicator that shows its text ("CAP", "NUM", "SCRL") while the lock is on.
#pragma once

#include <wx/statusbr.h>
#include <wx/timer.h>

#include <span>
#include <vector>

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

  std::vector<unsigned> m_indicators;
  wxTimer m_refreshTimer;

  wxDECLARE_EVENT_TABLE();
};
