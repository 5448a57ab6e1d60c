/*
 * Builds the caption strip as one horizontal row: an information icon with a two-line tooltip, the
 * hint text, and a borderless close button. The strip takes the system's tooltip colours.
 */
#include "ui/CaptionBar.h"

#include <wx/artprov.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "ui/WxText.h"

CCaptionBar::CCaptionBar(wxWindow* parent)
    : wxPanel(parent, kId, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_SIBLINGS) {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
  SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
  auto* image = new wxStaticBitmap(
      this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX, wxSize(kImageSize, kImageSize)));
  image->SetToolTip(ToWx(kImageTipTitle) + "\n" + ToWx(kImageTipText));
  text_ = new wxStaticText(this, wxID_ANY, ToWx(kWelcome), wxDefaultPosition, wxDefaultSize,
                           wxALIGN_LEFT | wxST_ELLIPSIZE_END);
  close_ = new wxBitmapButton(this, wxID_CLOSE, wxArtProvider::GetBitmap(wxART_CLOSE, wxART_BUTTON), wxDefaultPosition,
                              wxDefaultSize, wxBORDER_NONE);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(image, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  row->Add(text_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
  row->Add(close_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  // SetSizerAndFit sizes the panel to the row, so its best height is what the frame gives the
  // caption pane.
  SetSizerAndFit(row);
}

void CCaptionBar::SetText(const wxString& text) {
  text_->SetLabelText(text);
  // Layout places the row again so the new label fits its slot.
  Layout();
}
