/*
 * Builds a status bar from a list of string numbers. ID_SEPARATOR makes a stretching message pane
 * that shows the idle prompt; each other number makes a fixed pane sized to its string.
 * SetIndicators records which panes show a lock key and starts a timer. On each tick,
 * RefreshIndicators shows a lock pane's text only while IsLockOn reports that key on.
 */
#include "indicator_status_bar.h"

#include <optional>

#include "res/resource_ids.h"
#include "res/string_table.h"

namespace {

// The locks change from any window, so the panes are polled, often enough
// to follow a change within a quarter of a second.
constexpr int kRefreshPeriodMs = 100;
// Pixels added to each fixed pane's text width.
constexpr int kPaneMargin = 12;

// Only the three lock indicators have a key to poll; any other number gives no lock pane.
std::optional<LockKey> LockOf(unsigned indicator) {
  switch (indicator) {
    case ID_INDICATOR_CAPS: return LockKey::Caps;
    case ID_INDICATOR_NUM: return LockKey::Num;
    case ID_INDICATOR_SCRL: return LockKey::Scroll;
    default: return std::nullopt;
  }
}

}  // namespace

wxBEGIN_EVENT_TABLE(IndicatorStatusBar, wxStatusBar)
  EVT_TIMER(wxID_ANY, IndicatorStatusBar::OnRefreshTimer)
wxEND_EVENT_TABLE()

IndicatorStatusBar::IndicatorStatusBar(wxWindow* parent, wxWindowID id)
    : wxStatusBar(parent, id), m_refreshTimer(this) {}

bool IndicatorStatusBar::SetIndicators(std::span<const unsigned> ids) {
  std::vector<int> widths;
  std::vector<LockPane> lockPanes;
  for (const unsigned id : ids) {
    if (id == ID_SEPARATOR) {
      // A negative width makes a wx pane variable, taking the space left over.
      widths.push_back(-1);
      continue;
    }
    const char* text = LoadResourceString(id);
    // A missing string fails the call before any pane or lock pane is changed.
    if (!text) return false;
    // The pane's index is the count of widths so far, taken before its own width is pushed.
    if (const std::optional<LockKey> lock = LockOf(id)) lockPanes.push_back({int(widths.size()), *lock, text});
    widths.push_back(GetTextExtent(text).x + kPaneMargin);
  }
  m_lockPanes = std::move(lockPanes);
  SetFieldsCount(int(widths.size()), widths.data());
  for (size_t pane = 0; pane < ids.size(); ++pane)
    if (ids[pane] == ID_SEPARATOR) SetStatusText(LoadResourceString(AFX_IDS_IDLEMESSAGE), int(pane));
  // Shows the current lock states at once rather than after the first tick.
  RefreshIndicators();
  m_refreshTimer.Start(kRefreshPeriodMs);
  return true;
}

void IndicatorStatusBar::OnRefreshTimer(wxTimerEvent& WXUNUSED(event)) { RefreshIndicators(); }

void IndicatorStatusBar::RefreshIndicators() {
  for (const LockPane& lockPane : m_lockPanes) {
    const wxString text = IsLockOn(lockPane.lock) ? lockPane.text : wxString();
    // Sets the text only on a change, so a tick with nothing new redraws nothing.
    if (GetStatusText(lockPane.pane) != text) SetStatusText(text, lockPane.pane);
  }
}
