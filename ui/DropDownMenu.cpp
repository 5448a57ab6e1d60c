/*
 * Builds a modal menu as a column of buttons from layout items, with a thin line for each item
 * whose id is 0, and shows it at a position worked out from an anchor rectangle.
 */
#include "ui/DropDownMenu.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <algorithm>

#include "ui/WxText.h"

CDropDownMenu::CDropDownMenu(wxWindow* parent, std::span<const CRibbonLayout::MenuItem> items) : CMenuDialog(parent) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  for (const CRibbonLayout::MenuItem& item : items) {
    if (item.id == 0) {
      column->Add(new wxStaticLine(this), 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
      continue;
    }
    wxButton* entry = AddEntry(this, ToWx(item.text), item.id);
    column->Add(entry, 0, wxEXPAND | wxALL, 1);
    entries_.push_back(entry);
  }
  SetSizerAndFit(column);
}

int CDropDownMenu::Choose(const wxRect& anchor, const wxRect& within) {
  const wxSize size = GetSize();
  const int right = std::min(anchor.GetRight(), within.GetRight());
  // Example: anchor right edge 500, `within` right edge 800, menu width 120 gives x = 381, so the
  // right edges meet; x never goes left of within.x.
  Move(std::max(within.x, right - size.x + 1), anchor.GetBottom() + 1);
  return ShowModal();
}
