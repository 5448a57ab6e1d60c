/*
 * Builds and runs the application menu: main buttons on the left, a right-hand list that ShowList
 * rebuilds as the pointer or the focus moves, and an exit button, each enabled or greyed by the
 * query when it is made. Key tips go through CRibbonKeyTipOverlay: ShowTips gives it labels and
 * positions, MenuKey passes it keys, and Pick either opens a button's list with tips on its
 * entries or sends that button's click. main_ holds the table's buttons in order with exit last,
 * and ShowKeyTips and ShowList use those positions to find a button.
 */
#include "ui/AppMenu.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>

#include "ui/RibbonImages.h"
#include "ui/WxText.h"

namespace {

using Layout = CRibbonLayout;

constexpr int kListWidth = 300;

}  // namespace

CAppMenu::CAppMenu(wxWindow* parent, wxFileHistory& history, EnabledQuery enabled)
    : CMenuDialog(parent), history_(history), enabled_(std::move(enabled)) {
  auto* left = new wxBoxSizer(wxVERTICAL);
  for (const Layout::AppButton& button : Layout::AppButtons()) {
    wxButton* shown = AddButton(this, ToWx(button.text), button.id, button.image);
    // Each handler keeps its own button's table entry, so hovering or focusing a button lists that
    // entry's sub-items.
    const Layout::AppButton* listed = &button;
    shown->Bind(wxEVT_ENTER_WINDOW, [this, listed](wxMouseEvent& event) {
      event.Skip();
      ShowList(listed);
    });
    // The keyboard moving between the buttons; not the focus the menu
    // gives its first button as it opens.
    shown->Bind(wxEVT_SET_FOCUS, [this, listed](wxFocusEvent& event) {
      event.Skip();
      // GetWindow is the window losing focus; only a move from a window inside this menu changes
      // the list.
      if (event.GetWindow() && wxGetTopLevelParent(event.GetWindow()) == this) ShowList(listed);
    });
    left->Add(shown, 0, wxEXPAND | wxALL, 1);
    main_.push_back(shown);
  }

  listArea_ = new wxPanel(this);
  auto* list = new wxBoxSizer(wxVERTICAL);
  heading_ = new wxStaticText(listArea_, wxID_ANY, wxEmptyString);
  heading_->SetFont(heading_->GetFont().Bold());
  list->Add(heading_, 0, wxALL, 4);
  list->Add(new wxStaticLine(listArea_), 0, wxEXPAND | wxBOTTOM, 2);
  listArea_->SetSizer(list);
  // The list area stays at least kListWidth pixels wide whatever its entries are.
  listArea_->SetMinSize(wxSize(kListWidth, -1));

  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(left, 0, wxEXPAND | wxALL, 4);
  columns->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND);
  columns->Add(listArea_, 1, wxEXPAND | wxALL, 4);

  const Layout::AppButton& bottom = Layout::AppBottomButton();
  wxButton* exit = AddButton(this, ToWx(bottom.text), bottom.id, bottom.image);
  // Hovering exit shows the recent documents.
  exit->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& event) {
    event.Skip();
    ShowList(nullptr);
  });
  main_.push_back(exit);

  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(columns, 1, wxEXPAND);
  outer->Add(new wxStaticLine(this), 0, wxEXPAND);
  outer->Add(exit, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizer(outer);
  // The first call builds the recent documents list: listedOnce_ is still false, so it runs even
  // though listed_ already equals null.
  ShowList(nullptr);
}

int CAppMenu::Choose(wxWindow* appButton, bool keyTips) {
  // The menu's top-left corner goes to the bottom-left of the application button, so the menu
  // drops down below it.
  Move(appButton->ClientToScreen(wxPoint(0, appButton->GetSize().y)));
  // The tips go where the buttons are once the menu is on screen.
  if (keyTips) CallAfter(&CAppMenu::ShowKeyTips);
  return ShowModal();
}

void CAppMenu::ShowKeyTips() {
  std::vector<Tipped> tipped;
  const auto buttons = Layout::AppButtons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // main_[i] is the button for buttons[i], because the constructor pushed them in table order; a
    // button with sub-items gets a second tip that opens its list.
    tipped.push_back({main_[i], buttons[i].keyTip});
    if (!buttons[i].subItems.empty()) tipped.push_back({main_[i], buttons[i].menuKeyTip, &buttons[i]});
  }
  tipped.push_back({main_.back(), Layout::AppBottomButton().keyTip});
  ShowTips(std::move(tipped));
}

std::vector<std::pair<wxString, wxButton*>> CAppMenu::KeyTips() const {
  std::vector<std::pair<wxString, wxButton*>> tips;
  for (std::size_t i = 0; i < overlay_.Boxes().size(); ++i) {
    // ElementOf gives the element index, which is also the index into tipped_, because ShowTips
    // passes the elements in that order.
    tips.emplace_back(overlay_.TextOf(i), tipped_[overlay_.ElementOf(i)].button);
  }
  return tips;
}

void CAppMenu::ShowTips(std::vector<Tipped> tipped) {
  tipped_ = std::move(tipped);
  std::vector<CRibbonKeyTipOverlay::Element> elements;
  for (const Tipped& entry : tipped_) {
    // A menu key tip is named by the heading of the list it opens, any other tip by its button's
    // text.
    elements.push_back({FromWx(entry.opens ? ToWx(entry.opens->subLabel) : entry.button->GetLabelText()), entry.tip});
  }
  overlay_.Start(elements, [this](std::size_t element) {
    const Tipped& entry = tipped_[element];
    const wxRect rect = entry.button->GetScreenRect();
    // A menu key tip sits at the right end of its button, the button's own
    // at the left.
    return wxPoint(entry.opens ? rect.GetRight() - 8 : rect.x + 8, rect.y + rect.height / 2);
  });
}

void CAppMenu::HideTips() {
  overlay_.Hide();
  tipped_.clear();
}

bool CAppMenu::MenuKey(const wxKeyEvent& key) {
  if (!overlay_.Active()) return false;
  const int code = key.GetKeyCode();
  if (code == WXK_ESCAPE) {
    // Escape first asks the overlay to go back; when Back returns false, the tips close.
    if (!overlay_.Back()) HideTips();
    return true;
  }
  // Any other key, or a key with a modifier, closes the tips, and false leaves the key to normal
  // handling.
  if (!CRibbonKeyTipOverlay::IsTipKey(code) || key.HasAnyModifiers()) {
    HideTips();
    return false;
  }
  // A key that completes no tip yet keeps the overlay waiting for more.
  if (const std::optional<std::size_t> picked = overlay_.Type(code)) Pick(tipped_[*picked]);
  return true;
}

void CAppMenu::Pick(Tipped tipped) {
  if (tipped.opens) {
    ShowList(tipped.opens);
    std::vector<Tipped> entries;
    for (wxButton* entry : list_) entries.push_back({entry, {}});
    // Focus moves to the first entry of the new list, and the new tips cover only those entries.
    if (!list_.empty()) list_.front()->SetFocus();
    ShowTips(std::move(entries));
    return;
  }
  // A greyed button's tip does nothing.
  if (!tipped.button->IsEnabled()) {
    overlay_.Refresh();
    return;
  }
  HideTips();
  // Sends wxEVT_BUTTON with the button's id through the button itself, as a press of the button
  // would.
  wxCommandEvent click(wxEVT_BUTTON, tipped.button->GetId());
  click.SetEventObject(tipped.button);
  tipped.button->ProcessWindowEvent(click);
}

wxString CAppMenu::ListHeading() const { return heading_->GetLabel(); }

wxButton* CAppMenu::AddButton(wxWindow* parent, const wxString& text, int command, int image) {
  wxButton* button = AddEntry(parent, text, command);
  // Main-panel buttons get large images and list entries small ones; -1, as for recent documents,
  // means no image.
  if (image >= 0) button->SetBitmap(parent == this ? CRibbonImages::Large(image) : CRibbonImages::Small(image));
  // The enabled state is read when the button is made; each rebuilt list reads it again.
  button->Enable(enabled_(command));
  return button;
}

void CAppMenu::ShowList(const Layout::AppButton* button) {
  // A button without sub-items maps to null, so it lists the recent documents just as exit does.
  const Layout::AppButton* shown = button && !button->subItems.empty() ? button : nullptr;
  // Rebuilding only on a change keeps focus and tips steady while the pointer stays on one button.
  if (listedOnce_ && shown == listed_) return;
  listedOnce_ = true;
  listed_ = shown;
  // Tips on the entries go with them.
  const bool entriesTipped = std::any_of(tipped_.begin(), tipped_.end(), [this](const Tipped& entry) {
    return std::find(list_.begin(), list_.end(), entry.button) != list_.end();
  });
  // Tips that sit on the entries about to be destroyed are hidden first, so none is left on a
  // destroyed button.
  if (entriesTipped) HideTips();
  // The keyboard on an entry moves to the button whose list replaces it.
  const wxWindow* focus = FindFocus();
  // Checked before the entries are destroyed, because afterwards the focused window can no longer
  // be matched against them.
  const bool entryFocused = std::find(list_.begin(), list_.end(), focus) != list_.end();
  for (wxButton* entry : list_) entry->Destroy();
  list_.clear();

  if (shown) {
    heading_->SetLabel(ToWx(shown->subLabel));
    for (const Layout::MenuItem& item : shown->subItems) {
      wxString text = ToWx(item.text);
      if (item.described) text += "\n" + ToWx(Layout::Description(item.id));
      list_.push_back(AddButton(listArea_, text, item.id, item.image));
    }
  } else {
    heading_->SetLabel(ToWx(Layout::kRecentFilesLabel));
    for (std::size_t i = 0; i < history_.GetCount(); ++i) {
      const wxString name = wxFileName(history_.GetHistoryFile(i)).GetFullName();
      // "&1 name" gives each document a digit as its accelerator; the ids start at wxID_FILE1, so
      // Choose returns wxID_FILE1 plus the document's index.
      list_.push_back(AddButton(listArea_, wxString::Format("&%zu %s", i + 1, name), wxID_FILE1 + int(i), -1));
    }
  }
  for (wxButton* entry : list_) listArea_->GetSizer()->Add(entry, 0, wxEXPAND | wxALL, 1);
  listArea_->Layout();
  // Fit resizes the menu to the new list.
  Fit();
  // If an old entry had focus, focus goes to the main button that asked for this list, found by
  // its offset in the table, or to exit when the argument is null, so the keyboard stays in the
  // menu.
  if (entryFocused)
    (button ? main_[static_cast<std::size_t>(button - Layout::AppButtons().data())] : main_.back())->SetFocus();
}
