#include "ui/RibbonBar.h"

#include <wx/button.h>

namespace {

constexpr int kArrowWidth = 16;

}  // namespace

CRibbonBar::CRibbonBar(wxWindow* parent, long style, std::function<void()> dropDown)
    : wxRibbonBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style) {
  arrow_ = new wxButton(this, wxID_ANY, wxString::FromUTF8("\u25BE"), wxDefaultPosition, wxDefaultSize,
                        wxBU_EXACTFIT | wxBORDER_NONE);
  arrow_->Bind(wxEVT_BUTTON, [dropDown = std::move(dropDown)](wxCommandEvent&) { dropDown(); });
  // The help button finds its place as the bar lays out its tabs.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    CallAfter(&CRibbonBar::PlaceArrow);
  });
}

void CRibbonBar::PlaceArrow() {
  const wxRect help = m_help_button_rect;
  arrow_->Show(!help.IsEmpty());
  arrow_->SetSize(help.x - kArrowWidth, help.y, kArrowWidth, help.height);
}

wxRect CRibbonBar::TabRect(std::size_t page) const {
  if (page >= m_pages.GetCount() || !m_pages.Item(page).shown) return {};
  wxRect rect = m_pages.Item(page).rect;
  // Scrolled tabs are drawn moved to the left by the scrolled amount.
  if (m_tab_scroll_buttons_shown) rect.x -= m_tab_scroll_amount;
  return rect;
}
