// The tip of a button of the software protection dialog: its title in bold
// over its description, in dark text on a pale fill whatever the desktop's
// theme, beside the button and never over it. It never takes the keyboard
// or grabs the pointer, so clicks stay with the dialog's controls.
#pragma once

#include <wx/colour.h>
#include <wx/popupwin.h>
#include <wx/string.h>

class CTipWindow : public wxPopupWindow {
 public:
  /// Space between the tip and its button.
  static constexpr int kGap = 4;

  explicit CTipWindow(wxWindow* parent);

  /// Shows the texts next to the tool: under it, or above it when the
  /// display has no room below. The window's label is the title and the
  /// description, one line after the other, as shown.
  void ShowFor(wxWindow* tool, const wxString& title, const wxString& description);

  static wxColour Fill() { return wxColour(255, 255, 225); }
  static wxColour Ink() { return wxColour(0, 0, 0); }

 private:
  static constexpr int kPadding = 6;
  static constexpr int kTitleGap = 4;

  wxFont TitleFont() const;
  wxSize Measure();
  void OnPaint(wxPaintEvent& event);

  wxString title_;
  wxString description_;
};
