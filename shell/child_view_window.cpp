#include "child_view_window.h"

#include <wx/dcclient.h>

#include <vector>

#include "res/resource_ids.h"
#include "shell/draw_client_image.h"
#include "view/compose_client_image.h"

wxBEGIN_EVENT_TABLE(ChildViewWindow, wxWindow)
  EVT_PAINT(ChildViewWindow::OnPaint)
  EVT_TIMER(wxID_ANY, ChildViewWindow::OnTimer)
  EVT_MENU(ID_FILE_SAVEASTGA, ChildViewWindow::OnSaveAsTga)
  EVT_MENU_RANGE(ID_RUN_GPU, ID_RUN_CPU, ChildViewWindow::OnRunCommand)
wxEND_EVENT_TABLE()

ChildViewWindow::ChildViewWindow() : m_platform(*this), m_view(m_platform) {}

// wx sends a window's destroy event from the base destructor, after this
// class is gone; the teardown runs here, while the window and its timer
// still exist.
ChildViewWindow::~ChildViewWindow() { OnDestroy(); }

bool ChildViewWindow::Create(wxWindow* parent, wxWindowID id) {
  // Every paint covers the whole client area, so nothing erases it first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // A resize repaints the whole client area, not only the strip it uncovers.
  if (!wxWindow::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE))
    return false;
  SetCursor(*wxSTANDARD_CURSOR);
  return OnCreate() == 0;
}

int ChildViewWindow::OnCreate() { return m_view.OnCreate(); }

void ChildViewWindow::OnDestroy() { m_view.OnDestroy(); }

void ChildViewWindow::OnPaint(wxPaintEvent& WXUNUSED(event)) {
  wxPaintDC dc(this);
  DrawBuffer(dc);
}

void ChildViewWindow::DrawBuffer(wxDC& dc) {
  const wxSize client = GetClientSize();
  std::vector<uint32_t> image = ComposeClientImage(m_view.Buffer(), m_view.Width(), m_view.Height(), client.x, client.y);
  DrawClientImage(dc, image.data(), client.x, client.y);
}

void ChildViewWindow::OnTimer(wxTimerEvent& WXUNUSED(event)) { m_view.OnTimer(); }

void ChildViewWindow::OnSaveAsTga(wxCommandEvent& WXUNUSED(event)) { m_view.OnSaveAsTga(); }

void ChildViewWindow::OnRunCommand(wxCommandEvent& event) { m_view.OnRunCommand(unsigned(event.GetId())); }
