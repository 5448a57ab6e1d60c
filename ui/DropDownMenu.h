// A button's drop-down menu that opens right-aligned under its button, so
// that a button at the right edge of the window keeps its menu inside the
// window.
#pragma once

#include <span>
#include <vector>

#include "app/commands/RibbonLayout.h"
#include "ui/MenuDialog.h"

class wxButton;

class CDropDownMenu : public CMenuDialog {
 public:
  CDropDownMenu(wxWindow* parent, std::span<const CRibbonLayout::MenuItem> items);

  /// Shows the menu with its right edge at the anchor's right edge (moved
  /// left as far as needed to stay inside `within`) and its top at the
  /// anchor's bottom; the command chosen, or wxID_CANCEL.
  int Choose(const wxRect& anchor, const wxRect& within);

  const std::vector<wxButton*>& Entries() const { return entries_; }

 private:
  std::vector<wxButton*> entries_;
};
