#include "ui/AppMenu.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "ui/RibbonBuilder.h"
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
    const Layout::AppButton* listed = &button;
    shown->Bind(wxEVT_ENTER_WINDOW, [this, listed](wxMouseEvent& event) {
      event.Skip();
      ShowList(listed);
    });
    // The keyboard moving between the buttons; not the focus the menu
    // gives its first button as it opens.
    shown->Bind(wxEVT_SET_FOCUS, [this, listed](wxFocusEvent& event) {
      event.Skip();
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
  listArea_->SetMinSize(wxSize(kListWidth, -1));

  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(left, 0, wxEXPAND | wxALL, 4);
  columns->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND);
  columns->Add(listArea_, 1, wxEXPAND | wxALL, 4);

  const Layout::AppButton& bottom = Layout::AppBottomButton();
  wxButton* exit = AddButton(this, ToWx(bottom.text), bottom.id, bottom.image);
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
  ShowList(nullptr);
}

int CAppMenu::Choose(wxWindow* appButton) {
  Move(appButton->ClientToScreen(wxPoint(0, appButton->GetSize().y)));
  return ShowModal();
}

wxString CAppMenu::ListHeading() const { return heading_->GetLabel(); }

wxButton* CAppMenu::AddButton(wxWindow* parent, const wxString& text, int command, int image) {
  auto* button = new wxButton(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxBU_LEFT | wxBORDER_NONE);
  if (image >= 0) button->SetBitmap(parent == this ? CRibbonImages::Large(image) : CRibbonImages::Small(image));
  const wxString tooltip = CRibbonBuilder::Tooltip(command);
  if (!tooltip.empty()) button->SetToolTip(tooltip);
  button->Enable(enabled_(command));
  button->Bind(wxEVT_BUTTON, [this, command](wxCommandEvent&) { Finish(command); });
  return button;
}

void CAppMenu::ShowList(const Layout::AppButton* button) {
  const Layout::AppButton* shown = button && !button->subItems.empty() ? button : nullptr;
  if (listedOnce_ && shown == listed_) return;
  listedOnce_ = true;
  listed_ = shown;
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
      list_.push_back(AddButton(listArea_, wxString::Format("&%zu %s", i + 1, name), wxID_FILE1 + int(i), -1));
    }
  }
  for (wxButton* entry : list_) listArea_->GetSizer()->Add(entry, 0, wxEXPAND | wxALL, 1);
  listArea_->Layout();
  Fit();
}
