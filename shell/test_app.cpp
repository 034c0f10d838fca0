#include "test_app.h"

#include "res/resource_ids.h"
#include "res/string_table.h"
#include "shell/about_dlg.h"
#include "shell/main_frame.h"

wxIMPLEMENT_APP(CTestApp);

wxBEGIN_EVENT_TABLE(CTestApp, wxApp)
  EVT_MENU(ID_APP_ABOUT, CTestApp::ShowAboutBox)
  EVT_MENU(ID_APP_EXIT, CTestApp::OnAppExit)
wxEND_EVENT_TABLE()

bool CTestApp::OnInit() {
  // The base class is not called: it would parse the command line, and the
  // program takes no arguments.
  SetAppName(LoadResourceString(AFX_IDS_APP_TITLE));
  // The profile's key, as the Windows build names it; nothing is stored there.
  SetVendorName("Local AppWizard-Generated Applications");

  auto* frame = new CMainFrame;
  SetTopWindow(frame);
  if (!frame->LoadFrame()) return false;
  frame->Show(true);
  frame->Update();
  return true;
}

void CTestApp::ShowAboutBox(wxCommandEvent& WXUNUSED(event)) {
  CAboutDlg aboutDlg;
  aboutDlg.ShowModal();
}

void CTestApp::OnAppExit(wxCommandEvent& WXUNUSED(event)) {
  // The same road as the close box.
  if (wxWindow* mainWnd = GetTopWindow()) mainWnd->Close();
}
