// The application button's menu: the main panel's buttons on the left, on the
// right the sub-items of the button under the pointer or the keyboard (under
// their label, each described when the tables say so) or else the recent
// documents, and the exit button at the bottom. It drops down from the
// application button.
#pragma once

#include <wx/filehistory.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/commands/RibbonLayout.h"
#include "ui/MenuDialog.h"
#include "ui/RibbonKeyTipOverlay.h"

class wxButton;
class wxStaticText;

class CAppMenu : public CMenuDialog {
 public:
  /// Whether a command is enabled now.
  using EnabledQuery = std::function<bool(int)>;

  CAppMenu(wxWindow* parent, wxFileHistory& history, EnabledQuery enabled);

  /// Shows the menu under the application button, with its key tips when
  /// the keyboard opened it; the command chosen, or none (wxID_CANCEL).
  /// Recent documents answer wxID_FILE1 on.
  int Choose(wxWindow* appButton, bool keyTips);

  /// The tips on screen: the text shown and the button it stands for.
  std::vector<std::pair<wxString, wxButton*>> KeyTips() const;

  /// The buttons of the main panel and the bottom, in order.
  const std::vector<wxButton*>& MainButtons() const { return main_; }
  /// The heading of the right-hand list and its entries as shown now.
  wxString ListHeading() const;
  const std::vector<wxButton*>& ListEntries() const { return list_; }

 private:
  /// A button that carries a tip; `opens` for a menu key tip.
  struct Tipped {
    wxButton* button;
    std::u16string_view tip;
    const CRibbonLayout::AppButton* opens = nullptr;
  };

  /// Key tips on the buttons: each button's own tip runs it; a button with
  /// sub-items also carries its menu key tip, which lists its sub-items
  /// and puts tips on them.
  void ShowKeyTips();
  bool MenuKey(const wxKeyEvent& key) override;
  void ShowTips(std::vector<Tipped> tipped);
  void HideTips();
  /// By value: picking may replace the tips it came from.
  void Pick(Tipped tipped);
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
  CRibbonKeyTipOverlay overlay_{this};
  std::vector<Tipped> tipped_;
};
