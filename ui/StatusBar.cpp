#include "ui/StatusBar.h"

#include <algorithm>

#include "app/commands/RibbonLayout.h"
#include "ui/WxText.h"

CStatusBar::CStatusBar(wxWindow* parent) : wxStatusBar(parent) {
  const CRibbonLayout::Link& site = CRibbonLayout::MakerLink();
  link_ = new wxHyperlinkCtrl(this, wxID_ANY, ToWx(site.label), ToWx(site.target));
  link_->SetToolTip(ToWx(CRibbonLayout::Description(CRibbonLayout::kStatusLinkCommand)));
  progressText_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
  progressText_->SetToolTip(ToWx(kProgressTextTip));
  progressBar_ = new CProgressBar(this, kProgressRange, wxSize(kProgressBarWidth, kProgressBarHeight));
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
  progressBar_->SetValue(position);
  Refresh(true);
}

void CStatusBar::PlaceControls() {
  // Controls fill their field's width, the progress bar keeps its own size;
  // all are centred in their field's height.
  const auto place = [this](wxWindow* control, int field) {
    // Until the frame lays the bar out its fields have no room (negative
    // sizes, which GTK refuses); the first size event places the controls.
    wxRect rect;
    if (!GetFieldRect(field, rect) || rect.width <= 0 || rect.height <= 0) return;
    const wxSize best = control->GetBestSize();
    const int width = control == progressBar_ ? best.x : rect.width;
    const int height = control == progressBar_ ? best.y : std::min(rect.height, best.y);
    control->SetSize(rect.x + (rect.width - width) / 2, rect.y + (rect.height - height) / 2, width, height);
  };
  place(link_, kLinkField);
  place(progressText_, kProgressTextField);
  place(progressBar_, kProgressBarField);
}
