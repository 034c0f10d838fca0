// The application object: starts the program by creating and showing the
// main frame, and answers About and Exit.
#pragma once

#include <wx/app.h>

class CTestApp : public wxApp {
 public:
  // The start-up work of InitInstance; false ends the program at once.
  bool OnInit() override;

 private:
  void ShowAboutBox(wxCommandEvent& event);
  void OnAppExit(wxCommandEvent& event);

  wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(CTestApp);
