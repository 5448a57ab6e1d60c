#include "ui/StatusBar.h"

#include <algorithm>

#include "app/commands/RibbonLayout.h"
#include "ui/WxText.h"

namespace {

constexpr int kProgressBarWidth = 90;
constexpr int kProgressBarHeight = 22;

}  // namespace

CStatusBar::CStatusBar(wxWindow* parent) : wxStatusBar(parent) {
  const CRibbonLayout::Link& site = CRibbonLayout::MakerLink();
  link_ = new wxHyperlinkCtrl(this, wxID_ANY, ToWx(site.label), ToWx(site.target));
  link_->SetToolTip(ToWx(CRibbonLayout::Description(CRibbonLayout::kStatusLinkCommand)));
  progressText_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
  progressText_->SetToolTip(ToWx(kProgressTextTip));
  progressBar_ =
      new wxGauge(this, wxID_ANY, kProgressRange, wxDefaultPosition, wxSize(kProgressBarWidth, kProgressBarHeight));
  progressBar_->SetToolTip(ToWx(kProgressBarTip));

  const int textWidth = GetTextExtent(ToWx(kProgressTextSample)).x + 8;
  const int widths[kFieldCount] = {link_->GetBestSize().x + 8, -1, textWidth, kProgressBarWidth + 8};
  SetFieldsCount(kFieldCount, widths);
  SetMinHeight(kProgressBarHeight);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    PlaceControls();
    event.Skip();
  });
  PlaceControls();
}

void CStatusBar::SetProgress(const wxString& text, int position) {
  progressText_->SetLabelText(text);
  progressBar_->SetValue(std::clamp(position, 0, kProgressRange));
  Refresh(true);
}

void CStatusBar::PlaceControls() {
  const auto place = [this](wxWindow* control, int field) {
    // Until the frame lays the bar out its fields have no room (negative
    // sizes, which GTK refuses); the first size event places the controls.
    wxRect rect;
    if (!GetFieldRect(field, rect) || rect.width <= 0 || rect.height <= 0) return;
    const wxSize best = control->GetBestSize();
    const int height = std::min(rect.height, best.y);
    control->SetSize(rect.x, rect.y + (rect.height - height) / 2, rect.width, height);
  };
  place(link_, kLinkField);
  place(progressText_, kProgressTextField);
  place(progressBar_, kProgressBarField);
}
