/*
 * Shows a button's tip as a borderless popup: ShowFor stores the texts, sizes the window by
 * Measure and places it on the button's display; OnPaint draws with the padding and gap Measure
 * counted, so the text fits the window it was given.
 */
#include "TipWindow.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/display.h>

#include <algorithm>

// Paint style suits the buffered paint DC in OnPaint, which clears the whole window itself.
CTipWindow::CTipWindow(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_SIMPLE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(Fill());
  SetForegroundColour(Ink());
  Bind(wxEVT_PAINT, &CTipWindow::OnPaint, this);
}

wxFont CTipWindow::TitleFont() const { return GetFont().Bold(); }

wxSize CTipWindow::Measure() {
  wxClientDC dc(this);
  dc.SetFont(TitleFont());
  const wxSize title = dc.GetMultiLineTextExtent(title_);
  dc.SetFont(GetFont());
  const wxSize description = dc.GetMultiLineTextExtent(description_);
  // A 100 by 15 title over a 180 by 30 description gives 192 by 61.
  return wxSize(std::max(title.x, description.x) + 2 * kPadding, title.y + kTitleGap + description.y + 2 * kPadding);
}

void CTipWindow::ShowFor(wxWindow* tool, const wxString& title, const wxString& description) {
  title_ = title;
  description_ = description;
  SetLabel(title + "\n" + description);
  const wxSize size = ClientToWindowSize(Measure());
  const wxRect button = tool->GetScreenRect();
  const int display = wxDisplay::GetFromWindow(tool);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  wxPoint at(button.GetLeft(), button.GetBottom() + 1 + kGap);
  // Goes above the button, kGap clear of its top, when the area has no room below.
  if (at.y + size.y > area.GetBottom() + 1) at.y = button.GetTop() - kGap - size.y;
  // Clamps sideways: with the area's right edge at 1919, a 200-wide tip for a button at x 1800
  // lands at x 1720.
  at.x = std::max(area.GetLeft(), std::min(at.x, area.GetRight() + 1 - size.x));
  SetSize(wxRect(at, size));
  Show();
  Refresh();
}

void CTipWindow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(Fill()));
  dc.Clear();
  dc.SetTextForeground(Ink());
  dc.SetTextBackground(Fill());
  dc.SetFont(TitleFont());
  const wxSize title = dc.GetMultiLineTextExtent(title_);
  dc.DrawText(title_, kPadding, kPadding);
  dc.SetFont(GetFont());
  dc.DrawText(description_, kPadding, kPadding + title.y + kTitleGap);
}
