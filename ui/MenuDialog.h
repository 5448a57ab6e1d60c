// A menu shown as a small borderless window of buttons: it closes with the
// command chosen, on Escape, or when the person goes elsewhere.
#pragma once

#include <wx/dialog.h>

class wxButton;

class CMenuDialog : public wxDialog {
 public:
  explicit CMenuDialog(wxWindow* parent);

 protected:
  /// Ends the menu with that command (wxID_CANCEL for none).
  void Finish(int command);
  /// An entry on `parent` that ends the menu with the command, its
  /// description as its tip.
  wxButton* AddEntry(wxWindow* parent, const wxString& text, int command);
  /// A key for the menu itself before Escape closes it; true when taken.
  virtual bool MenuKey(const wxKeyEvent&) { return false; }
};
