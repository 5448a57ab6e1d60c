/*
 * Builds the borderless menu window: Escape and losing activation end it with wxID_CANCEL, and
 * each entry button ends it with its own command, all through Finish, which works whether the menu
 * runs modal or not.
 */
#include "ui/MenuDialog.h"

#include <wx/button.h>

#include "ui/RibbonBuilder.h"

CMenuDialog::CMenuDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE) {
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    // A subclass sees every key first through MenuKey, so a key it takes never reaches the Escape
    // test.
    if (MenuKey(event)) return;
    if (event.GetKeyCode() == WXK_ESCAPE)
      Finish(wxID_CANCEL);
    else
      event.Skip();
  });
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    // Skip keeps the default activation handling; deactivation, as when another window is clicked,
    // cancels the menu.
    if (!event.GetActive()) Finish(wxID_CANCEL);
  });
}

void CMenuDialog::Finish(int command) {
  // A menu not run modally only records the code, for the caller to read back with GetReturnCode.
  if (IsModal())
    EndModal(command);
  else
    SetReturnCode(command);
}

wxButton* CMenuDialog::AddEntry(wxWindow* parent, const wxString& text, int command) {
  auto* entry = new wxButton(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxBU_LEFT | wxBORDER_NONE);
  const wxString tooltip = CRibbonBuilder::Tooltip(command);
  if (!tooltip.empty()) entry->SetToolTip(tooltip);
  // The command is captured by value, so each entry ends the menu with its own id.
  entry->Bind(wxEVT_BUTTON, [this, command](wxCommandEvent&) { Finish(command); });
  return entry;
}
