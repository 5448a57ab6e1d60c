/*
 * Draws a fixed-size progress bar itself. The constructor pins its minimum, maximum and best size,
 * SetValue clamps the value and repaints only on a change, and OnPaint fills a part of the trough
 * in proportion to value over range.
 */
#include "ui/ProgressBar.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

// The range is raised to at least 1, so OnPaint's division never divides by zero.
CProgressBar::CProgressBar(wxWindow* parent, int range, const wxSize& size)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      range_(std::max(range, 1)),
      size_(size) {
  // OnPaint draws every pixel through a buffered DC, so the framework must not erase the
  // background first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(size);
  SetMaxSize(size);
  Bind(wxEVT_PAINT, &CProgressBar::OnPaint, this);
}

void CProgressBar::SetValue(int value) {
  value = std::clamp(value, 0, range_);
  // Setting the same value again causes no repaint.
  if (value == value_) return;
  value_ = value;
  Refresh(false);
}

// A sunken trough with the done part filled in the selection colour.
void CProgressBar::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxRect all(GetClientSize());
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.DrawRectangle(all);
  const wxRect inside = wxRect(all).Deflate(1);
  // Integer division rounds down: an inside width of 98 at value 25 of range 100 fills 24 pixels,
  // and the full width is reached only at value equal to range.
  const int done = inside.width * value_ / range_;
  // At value 0, or when the bar is too narrow to fill a pixel, only the empty trough is drawn.
  if (done <= 0) return;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
  dc.DrawRectangle(inside.x, inside.y, done, inside.height);
}
