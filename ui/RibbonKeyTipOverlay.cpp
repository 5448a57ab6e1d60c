#include "ui/RibbonKeyTipOverlay.h"

#include <wx/settings.h>
#include <wx/stattext.h>

namespace {

constexpr int kMargin = 3;

}  // namespace

CRibbonKeyTipOverlay::~CRibbonKeyTipOverlay() { Hide(); }

void CRibbonKeyTipOverlay::Show(const std::vector<Tip>& tips) {
  Hide();
  for (const Tip& tip : tips) {
    auto* box = new wxPopupWindow(owner_, wxBORDER_SIMPLE);
    box->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    auto* text = new wxStaticText(box, wxID_ANY, tip.text);
    text->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    text->SetFont(text->GetFont().Bold());
    const wxSize size = text->GetBestSize() + wxSize(2 * kMargin, 2 * kMargin);
    text->SetPosition(wxPoint(kMargin, kMargin));
    box->SetSize(tip.centre.x - size.x / 2, tip.centre.y - size.y / 2, size.x, size.y);
    box->Show();
    boxes_.push_back(box);
  }
}

void CRibbonKeyTipOverlay::Hide() {
  for (wxPopupWindow* box : boxes_) box->Destroy();
  boxes_.clear();
}
