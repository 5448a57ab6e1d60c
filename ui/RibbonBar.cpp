#include "ui/RibbonBar.h"

CRibbonBar::CRibbonBar(wxWindow* parent, long style)
    : wxRibbonBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style) {}

wxRect CRibbonBar::TabRect(std::size_t page) const {
  if (page >= m_pages.GetCount() || !m_pages.Item(page).shown) return {};
  wxRect rect = m_pages.Item(page).rect;
  // Scrolled tabs are drawn moved to the left by the scrolled amount.
  if (m_tab_scroll_buttons_shown) rect.x -= m_tab_scroll_amount;
  return rect;
}
