#include "about_dlg.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "res/about_template.h"
#include "shell/app_icons.h"

CAboutDlg::CAboutDlg() {
  const DialogResource& dialog = AboutBoxTemplate();
  Create(nullptr, wxID_ANY, dialog.caption);
  // Laid out as the template is, in dialog units of the dialog's own font.
  for (const DialogControlResource& control : dialog.controls) {
    const wxPoint position = ConvertDialogToPixels(wxPoint(control.x, control.y));
    const wxSize size = ConvertDialogToPixels(wxSize(control.cx, control.cy));
    switch (control.kind) {
      case DialogControlKind::Icon:
        // An icon control takes the icon's own size, as on Windows.
        new wxStaticBitmap(this, wxID_ANY, LoadAppIcon(32), position);
        break;
      case DialogControlKind::Text:
        new wxStaticText(this, wxID_ANY, control.text, position, size, wxST_NO_AUTORESIZE);
        break;
      case DialogControlKind::DefaultButton:
        (new wxButton(this, wxID_OK, control.text, position, size))->SetDefault();
        break;
    }
  }
  SetClientSize(ConvertDialogToPixels(wxSize(dialog.cx, dialog.cy)));
  CentreOnParent();
}
