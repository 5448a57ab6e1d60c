// The ribbon bar, with the places of its tabs and of its help button made
// known, so that key tips can be put over them, and with a drop-down arrow
// beside the help button.
#pragma once

#include <wx/ribbon/bar.h>

#include <cstddef>
#include <functional>

class CRibbonBar : public wxRibbonBar {
 public:
  /// The help button's arrow runs `dropDown`.
  CRibbonBar(wxWindow* parent, long style, std::function<void()> dropDown);

  /// The tab of that page in client coordinates; empty while it is not shown.
  wxRect TabRect(std::size_t page) const;
  /// The help button at the right end of the tab row, in client coordinates.
  wxRect HelpButtonRect() const { return m_help_button_rect; }
  /// The arrow that drops the help button's menu down.
  wxWindow* HelpDropDown() const { return arrow_; }

 private:
  /// Keeps the arrow just left of the help button.
  void PlaceArrow();

  wxWindow* arrow_;
};
