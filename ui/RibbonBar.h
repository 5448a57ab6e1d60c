// The ribbon bar, with the places of its tabs and of its help button made
// known, so that key tips can be put over them.
#pragma once

#include <wx/ribbon/bar.h>

#include <cstddef>

class CRibbonBar : public wxRibbonBar {
 public:
  CRibbonBar(wxWindow* parent, long style);

  /// The tab of that page in client coordinates; empty while it is not shown.
  wxRect TabRect(std::size_t page) const;
  /// The help button at the right end of the tab row, in client coordinates.
  wxRect HelpButtonRect() const { return m_help_button_rect; }
};
