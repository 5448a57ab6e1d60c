/*
 * Hosts the output list in a panel, one pixel inset with a shadow-coloured frame line painted
 * around it, and passes appended lines and the focus on to the list.
 */
#include "ui/OutputWnd.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

COutputWnd::COutputWnd(wxWindow* parent) : wxPanel(parent, kPaneId, wxDefaultPosition, wxSize(100, 100)) {
  list_ = new COutputList(this, kListId);
  list_->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  Bind(wxEVT_SIZE, &COutputWnd::OnSize, this);
  Bind(wxEVT_PAINT, &COutputWnd::OnPaint, this);
  Bind(wxEVT_SET_FOCUS, &COutputWnd::OnSetFocus, this);
}

void COutputWnd::AppendLine(const wxString& line) { list_->AppendLine(line); }

void COutputWnd::OnSize(wxSizeEvent&) {
  // The list sits 1 pixel inside the pane, leaving room for its frame line.
  const wxSize client = GetClientSize();
  // A 300 by 100 client gives the list 298 by 98 at (1,1); max keeps a tiny pane from giving
  // negative sizes.
  list_->SetSize(1, 1, std::max(client.x - 2, 0), std::max(client.y - 2, 0));
  // The width may have changed, so the list measures its lines again.
  list_->RecomputeExtent();
}

void COutputWnd::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // Inflate(1) gives the ring just outside the list: (1,1,298,98) becomes (0,0,300,100).
  dc.DrawRectangle(list_->GetRect().Inflate(1));
}

// Focus given to the panel moves to the list, where the keys are handled.
void COutputWnd::OnSetFocus(wxFocusEvent&) { list_->SetFocus(); }
