/*
 * Builds the software protection dialog from the panel's button table, with the buttons grouped by
 * chip kind, and sends every press to the panel. Each button's label and tip title come from
 * CWriteProtectionPanel::Buttons, and the tip's description is looked up by the tooltip control.
 * After construction and after every press, UpdateButtons enables each button as the panel allows
 * and moves the focus to Exit if it sat on a button just disabled.
 */
#include "DlgSoftProtect.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <vector>

#include "DialogText.h"

namespace {

using Panel = CWriteProtectionPanel;

constexpr int kTitleMargin = 30;

struct Group {
  const char* title;
  std::vector<int> buttons;
};

// The two layouts reuse the ids 1001-1003, so chip.banked alone decides what an id means. For
// example, 1003 clears the reversible flag on one chip kind and clears every block on the other.
const std::vector<Group>& Groups(const thermal::Variant& chip) {
  static const std::vector<Group> single = {
      {"Reversible Software Write Protection", {Panel::kSetRswp, Panel::kClearRswp}},
      {"Permanent Software Write Protection", {Panel::kSetPswp}},
  };
  static const std::vector<Group> banked = {
      {"Set SWP", {Panel::kSetSwp0, Panel::kSetSwp1, Panel::kSetSwp2, Panel::kSetSwp3}},
      {"Clear SWP", {Panel::kClearAllSwp}},
  };
  return chip.banked ? banked : single;
}

// A linear search of the chip's button table. It returns null for an id not in the table, which
// the constructor does not check, so every id in Groups must appear in Buttons for the same chip.
const Panel::Button* ButtonOf(const thermal::Variant& chip, int id) {
  for (const Panel::Button& b : Panel::Buttons(chip)) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

}  // namespace

CDlgSoftProtect::CDlgSoftProtect(wxWindow* parent, CWriteProtectionPanel& panel, const thermal::Variant& chip)
    : wxDialog(parent, wxID_ANY, thermalui::ToWx(kTitle)), panel_(panel), chip_(chip), toolTip_(chip) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  for (const Group& group : Groups(chip)) {
    const wxString title = thermalui::ToWx(group.title);
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, title);
    // Wide enough for its title, which the box's own size leaves out.
    box->SetMinSize(GetTextExtent(title).x + kTitleMargin, -1);
    for (const int id : group.buttons) {
      const Panel::Button* button = ButtonOf(chip, id);
      auto* control = new wxButton(box->GetStaticBox(), id, thermalui::ToWx(button->text));
      control->Bind(wxEVT_BUTTON, &CDlgSoftProtect::OnCommandButton, this);
      toolTip_.AddTool(control, thermalui::ToWx(button->tipTitle));
      box->Add(control, 0, wxALL, 5);
    }
    top->Add(box, 0, wxEXPAND | wxALL, 8);
  }
  exit_ = new wxButton(this, wxID_CANCEL, thermalui::ToWx(thermalui::kExit));
  SetEscapeId(wxID_CANCEL);
  top->Add(exit_, 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(top);
  UpdateButtons();
  CentreOnParent();
}

void CDlgSoftProtect::OnCommandButton(wxCommandEvent& event) {
  panel_.Press(event.GetId());
  UpdateButtons();
}

void CDlgSoftProtect::UpdateButtons() {
  // The focus is taken before any button is disabled, so it still names the control the user was
  // on.
  const wxWindow* focus = FindFocus();
  bool focusDisabled = false;
  for (const Panel::Button& button : Panel::Buttons(chip_)) {
    wxWindow* control = FindWindow(button.id);
    if (!control) continue;
    control->Enable(panel_.Enabled(button.id));
    focusDisabled = focusDisabled || (control == focus && !control->IsEnabled());
  }
  // A button that is disabled leaves the keyboard with no control of the
  // dialog, and Escape would no longer close it.
  if (focusDisabled) exit_->SetFocus();
}
