// A menu shown as a small borderless window of buttons: it closes with the
// command chosen, on Escape, or when the person goes elsewhere.
#pragma once

#include <wx/dialog.h>

class CMenuDialog : public wxDialog {
 public:
  explicit CMenuDialog(wxWindow* parent);

 protected:
  /// Ends the menu with that command (wxID_CANCEL for none).
  void Finish(int command);
  /// A key for the menu itself before Escape closes it; true when taken.
  virtual bool MenuKey(const wxKeyEvent&) { return false; }
};
