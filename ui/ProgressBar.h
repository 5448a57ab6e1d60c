// The status bar's progress bar, drawn by the program: the platform's own
// bar is as thin as its theme likes, whatever size it is given.
#pragma once

#include <wx/window.h>

class CProgressBar : public wxWindow {
 public:
  /// A bar of exactly this size, empty, filling up to `range`.
  CProgressBar(wxWindow* parent, int range, const wxSize& size);

  int GetRange() const { return range_; }
  int GetValue() const { return value_; }
  /// Held to 0 .. range.
  void SetValue(int value);

 private:
  void OnPaint(wxPaintEvent& event);
  wxSize DoGetBestSize() const override { return size_; }

  int range_;
  int value_ = 0;
  wxSize size_;
};
