/*
 * Hosts a single CMyGridCtrl that fills the client area, following the view's size and focus, and
 * pops up the context menu described by a GridMenu. The grid is created only by InitialUpdate, so
 * code that reaches it through Grid must handle its absence before then.
 */
#include "ui/grid/GridView.h"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include "ui/WxText.h"
#include "ui/grid/MyGridCtrl.h"

bool CGridView::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  // The grid covers the whole client area, so the view never erases.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, id, pos, size)) return false;
  Bind(wxEVT_SIZE, &CGridView::OnSize, this);
  Bind(wxEVT_SET_FOCUS, &CGridView::OnFocus, this);
  Bind(wxEVT_CONTEXT_MENU, &CGridView::OnContextMenu, this);
  // A paint handler must still create a paint context, even when it draws nothing, since the grid
  // covers the view.
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { wxPaintDC dc(this); });
  return true;
}

void CGridView::InitialUpdate() {
  // Calling it again does nothing once the grid exists.
  if (grid_) return;
  auto* grid = new CMyGridCtrl(buffer_);
  if (!grid->Create(this, kGridId, wxPoint(0, 0), GetClientSize())) {
    // On failure the grid is deleted and grid_ stays null, so a later call can try again.
    delete grid;
    return;
  }
  grid_ = grid;
  grid_->UpdateScrollBars();
}

void CGridView::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (grid_) grid_->SetSize(0, 0, event.GetSize().x, event.GetSize().y);
}

void CGridView::OnFocus(wxFocusEvent& event) {
  event.Skip();
  // Focus given to the view is passed on to the grid, which takes the keys.
  if (grid_) grid_->SetFocus();
}

void CGridView::OnContextMenu(wxContextMenuEvent& event) {
  const wxPoint screen = event.GetPosition();
  // A menu asked for from the keyboard comes with wxDefaultPosition and opens at the client's
  // top-left corner.
  ShowContextMenu(screen == wxDefaultPosition ? wxPoint(0, 0) : ScreenToClient(screen));
}

void CGridView::ShowContextMenu(const wxPoint& point) {
  wxMenu menu;
  for (const GridMenuItem& item : menu_.items) {
    if (item.id == 0) {
      menu.AppendSeparator();
    } else {
      menu.Append(item.id, ToWx(item.text));
    }
  }
  // The menu lives on the stack; PopupMenu returns only once it is dismissed.
  PopupMenu(&menu, point);
}
