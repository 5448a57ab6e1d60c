/*
 * A ribbon button bar whose buttons remember the command and table item they stand for. A command
 * that is already in the bar gets a fresh control id, and CommandOf maps button ids back to
 * commands. On each UI update, a shown bar enables or disables its buttons from CommandState.
 */
#include "ui/RibbonButtonBar.h"

#include <algorithm>

#include "ui/CommandState.h"

CRibbonButtonBar::CRibbonButtonBar(wxWindow* parent) : wxRibbonButtonBar(parent) {}

void CRibbonButtonBar::AddItem(const Item& item, const wxBitmap& large, const wxBitmap& small, const wxString& help) {
  int id = item.command;
  // A repeated command cannot use the same button id twice in one bar, so it gets a fresh control
  // id, which ownIds_ keeps for the bar's lifetime.
  if (GetItemById(id)) {
    ownIds_.emplace_back(NewControlId());
    id = ownIds_.back().GetValue();
  }
  const wxRibbonButtonKind kind = item.menu.empty() ? wxRIBBON_BUTTON_NORMAL : wxRIBBON_BUTTON_HYBRID;
  AddButton(id, item.label, large, small, wxNullBitmap, wxNullBitmap, kind, help);
  // A panel gives its bars their smallest layout; buttons stay large in it.
  SetButtonMinSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
  buttons_.push_back({id, item});
}

int CRibbonButtonBar::CommandOf(int id) const {
  const auto found = std::find_if(buttons_.begin(), buttons_.end(), [id](const Button& b) { return b.id == id; });
  // An id that belongs to no button is returned unchanged.
  return found != buttons_.end() ? found->item.command : id;
}

void CRibbonButtonBar::UpdateWindowUI(long flags) {
  wxWindowBase::UpdateWindowUI(flags);
  // A hidden bar keeps its buttons' states until it is shown again.
  if (!IsShown()) return;
  for (const Button& button : buttons_) {
    // An empty state leaves the button as it is.
    if (const std::optional<bool> enabled = CommandState(*this, button.item.command)) EnableButton(button.id, *enabled);
  }
}
