// A row of ribbon buttons that each stand for a command. The framework's bar
// finds a button by its id and so reaches only the first of two buttons that
// share one: here every button has an id of its own, and the bar answers
// which command that id stands for.
#pragma once

#include <wx/ribbon/buttonbar.h>
#include <wx/windowid.h>

#include <span>
#include <string_view>
#include <vector>

#include "app/commands/RibbonLayout.h"

class CRibbonButtonBar : public wxRibbonButtonBar {
 public:
  /// What a button stands for.
  struct Item {
    int command;
    wxString label;
    /// The key tip the ribbon's tables give it, if any.
    std::u16string_view keyTip = {};
    /// Its drop-down menu, if it has one.
    std::span<const CRibbonLayout::MenuItem> menu = {};
  };
  /// A button and the id the bar knows it by.
  struct Button {
    int id;
    Item item;
  };

  explicit CRibbonButtonBar(wxWindow* parent);

  /// Adds a large button for the item; its id is the command's unless
  /// another button of this bar already has it.
  void AddItem(const Item& item, const wxBitmap& large, const wxBitmap& small, const wxString& help);

  /// The buttons in the order they were added.
  const std::vector<Button>& Buttons() const { return buttons_; }
  /// The command of the button with that id; the id itself for none.
  int CommandOf(int id) const;

 protected:
  /// Each button asks for the state of its own command.
  void UpdateWindowUI(long flags) override;

 private:
  std::vector<Button> buttons_;
  std::vector<wxWindowIDRef> ownIds_;
};
