// The About box, built from template IDD_ABOUTBOX. Modal; "OK", Esc and the
// close box close it.
#pragma once

#include <wx/dialog.h>

class CAboutDlg : public wxDialog {
 public:
  // Without a parent: a modal dialog takes the main window as its owner.
  CAboutDlg();
};
