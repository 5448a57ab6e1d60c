// The application button's menu: the main panel's buttons on the left, on the
// right the sub-items of the button under the pointer or the keyboard (under
// their label, each described when the tables say so) or else the recent
// documents, and the exit button at the bottom. It drops down from the
// application button.
#pragma once

#include <wx/filehistory.h>

#include <functional>
#include <vector>

#include "app/commands/RibbonLayout.h"
#include "ui/MenuDialog.h"

class wxButton;
class wxStaticText;

class CAppMenu : public CMenuDialog {
 public:
  /// Whether a command is enabled now.
  using EnabledQuery = std::function<bool(int)>;

  CAppMenu(wxWindow* parent, wxFileHistory& history, EnabledQuery enabled);

  /// Shows the menu under the application button; the command chosen, or
  /// none (wxID_CANCEL). Recent documents answer wxID_FILE1 on.
  int Choose(wxWindow* appButton);

  /// The buttons of the main panel and the bottom, in order.
  const std::vector<wxButton*>& MainButtons() const { return main_; }
  /// The heading of the right-hand list and its entries as shown now.
  wxString ListHeading() const;
  const std::vector<wxButton*>& ListEntries() const { return list_; }

 private:
  wxButton* AddButton(wxWindow* parent, const wxString& text, int command, int image);
  /// The right-hand list: the sub-items of that main-panel button, or the
  /// recent documents for a button without.
  void ShowList(const CRibbonLayout::AppButton* button);

  wxFileHistory& history_;
  EnabledQuery enabled_;
  std::vector<wxButton*> main_;
  std::vector<wxButton*> list_;
  wxWindow* listArea_ = nullptr;
  wxStaticText* heading_ = nullptr;
  const CRibbonLayout::AppButton* listed_ = nullptr;
  bool listedOnce_ = false;
};
