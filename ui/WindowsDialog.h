// The window-management dialog of the main window: lists the document
// windows and activates, saves or closes the chosen ones.
#pragma once

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/dialog.h>
#include <wx/listbox.h>

#include <vector>

class CWindowsDialog : public wxDialog {
 public:
  static constexpr char16_t kTitle[] = u"Windows";

  explicit CWindowsDialog(wxAuiMDIParentFrame* frame);

  wxListBox* List() const { return list_; }

  /// Makes the selected window the active tab and closes the dialog.
  void ActivateSelected();
  /// Saves the documents of the selected windows.
  void SaveSelected();
  /// Closes the selected windows (their documents may ask first).
  void CloseSelected();

 private:
  std::vector<wxAuiMDIChildFrame*> Selected() const;
  void Fill();

  wxAuiMDIParentFrame* frame_;
  wxListBox* list_;
  std::vector<wxAuiMDIChildFrame*> windows_;
};
