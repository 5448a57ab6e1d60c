/*
 * A scrolling grid window that serves as the metrics source of its own CGridGeometry. Count
 * setters update the geometry, re-clamp the scroll positions and reset the scroll bars. Scroll-bar
 * events become ScrollRequests, and the geometry turns them into new positions. Painting fills the
 * background, then draws four bands (corner, fixed rows, fixed columns, scrolled body) through
 * DrawCell. Single-cell invalidations are gathered and flushed in one deferred call. Calls that
 * need the native window return early, or report false, before Create has made it.
 */
#include "ui/grid/GridWnd.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

ScrollRequest RequestOf(wxEventType type) {
  if (type == wxEVT_SCROLLWIN_LINEUP) return ScrollRequest::LineBack;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) return ScrollRequest::LineForward;
  if (type == wxEVT_SCROLLWIN_PAGEUP) return ScrollRequest::PageBack;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) return ScrollRequest::PageForward;
  // Dragging and releasing the thumb both move to the reported track position.
  if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE) return ScrollRequest::Thumb;
  if (type == wxEVT_SCROLLWIN_TOP) return ScrollRequest::Start;
  if (type == wxEVT_SCROLLWIN_BOTTOM) return ScrollRequest::End;
  return ScrollRequest::Other;
}

bool Intersect(const GridRect& a, const GridRect& b, GridRect& out) {
  out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Right and bottom are exclusive here, so rectangles that only touch count as not overlapping.
  return out.left < out.right && out.top < out.bottom;
}

}  // namespace

CGridWnd::CGridWnd()
    : backColor(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)),
      textColor(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)),
      geometry_(*this) {}

CGridWnd::~CGridWnd() = default;

bool CGridWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  // The paint fills the whole client area itself, so the background is never erased.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, id, pos, size, wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE)) {
    return false;
  }
  Bind(wxEVT_PAINT, &CGridWnd::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { OnSize(event); });
  for (const auto& type :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
        wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
    // Each scroll-bar event type is bound separately; they all end in OnScrollWin.
    Bind(type, [this](wxScrollWinEvent& event) { OnScrollWin(event); });
  }
  UpdateScrollBars();
  return true;
}

void CGridWnd::SyncClientSize() {
  // Before the native window exists the geometry is given an empty client area, so nothing counts
  // as visible.
  const wxSize client = GetHandle() ? GetClientSize() : wxSize(0, 0);
  geometry_.SetClientSize(client.x, client.y);
}

void CGridWnd::CountsChanged() {
  // Clamping comes first, so that the scroll bars show positions that are still valid for the new
  // counts.
  geometry_.ClampScroll();
  UpdateScrollBars();
  if (GetHandle()) Refresh(false);
}

void CGridWnd::SetFixedRowCount(std::uint32_t n) {
  geometry_.fixedRowCount = n;
  CountsChanged();
}

void CGridWnd::SetFixedColumnCount(std::uint32_t n) {
  geometry_.fixedColumnCount = n;
  CountsChanged();
}

void CGridWnd::SetColumnCount(std::uint32_t n) {
  geometry_.columnCount = n;
  CountsChanged();
}

void CGridWnd::SetRowCount(std::uint32_t n) {
  geometry_.rowCount = n;
  CountsChanged();
}

// Every column is 50 pixels wide and every row 15 high.
int CGridWnd::GetColumnWidth(std::uint32_t) const { return 50; }
int CGridWnd::GetRowHeight(std::uint32_t) const { return 15; }

void CGridWnd::UpdateScrollBars() {
  if (!GetHandle()) return;
  // A range of N positions with a one-position thumb: 0 .. N - 1, no page size.
  const auto range = [](std::int64_t max) { return static_cast<int>(std::max<std::int64_t>(0, max + 1)); };
  SetScrollbar(wxHORIZONTAL, static_cast<int>(geometry_.ColumnScroll()), 1, range(geometry_.MaxColumnScroll()));
  SetScrollbar(wxVERTICAL, static_cast<int>(geometry_.RowScroll()), 1, range(geometry_.MaxRowScroll()));
  // Scroll bars that appear or go change the client area.
  SyncClientSize();
}

bool CGridWnd::GetCellRect(std::uint32_t row, std::uint32_t column, GridRect& rect) {
  // False before the native window exists, so no invalidation or hit test uses an empty client
  // size.
  return GetHandle() && Geometry().GetCellRect(row, column, rect);
}

bool CGridWnd::HitTestRow(int y, std::uint32_t& row) { return GetHandle() && Geometry().HitTestRow(y, row); }

bool CGridWnd::HitTestColumn(int x, std::uint32_t& column) {
  return GetHandle() && Geometry().HitTestColumn(x, column);
}

void CGridWnd::EnsureRowVisible(std::uint32_t row) {
  // The scroll bar is moved and the window repainted only when the position really changed.
  if (!GetHandle() || !Geometry().EnsureRowVisible(row)) return;
  SetScrollPos(wxVERTICAL, static_cast<int>(geometry_.RowScroll()));
  Refresh(false);
}

void CGridWnd::EnsureColumnVisible(std::uint32_t column) {
  if (!GetHandle() || !Geometry().EnsureColumnVisible(column)) return;
  SetScrollPos(wxHORIZONTAL, static_cast<int>(geometry_.ColumnScroll()));
  Refresh(false);
}

void CGridWnd::InvalidateCell(std::uint32_t row, std::uint32_t column) {
  GridRect r;
  if (!GetCellRect(row, column, r)) return;
  const wxRect cell(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1);
  // invalidBox_ is restarted whenever the list is empty, so it only bounds cells of the current
  // batch.
  invalidBox_ = invalidCells_.empty() ? cell : invalidBox_.Union(cell);
  invalidCells_.push_back(cell);
  if (flushPosted_) return;
  flushPosted_ = true;
  // flushPosted_ ensures only one flush is queued per batch, however many cells are marked before
  // it runs.
  CallAfter(&CGridWnd::FlushInvalidCells);
}

void CGridWnd::FlushInvalidCells() {
  flushPosted_ = false;
  // Past kMaxInvalidCells one refresh of the bounding box replaces the many small ones.
  if (invalidCells_.size() > kMaxInvalidCells) {
    RefreshRect(invalidBox_, false);
  } else {
    for (const wxRect& cell : invalidCells_) RefreshRect(cell, false);
  }
  invalidCells_.clear();
}

void CGridWnd::Scroll(int orientation, ScrollRequest request, int trackPosition) {
  if (!GetHandle()) return;
  CGridGeometry& g = Geometry();
  const bool vertical = orientation == wxVERTICAL;
  const GridRect client = g.ClientRect();
  const std::uint32_t page = vertical ? g.GetFullyVisibleRows(client).count : g.GetFullyVisibleColumns(client).count;
  const std::int64_t position = vertical ? g.RowScroll() : g.ColumnScroll();
  // The max is floored at 0 so that ScrollTarget never clamps into a negative range.
  const std::int64_t max = std::max<std::int64_t>(0, vertical ? g.MaxRowScroll() : g.MaxColumnScroll());
  const std::int64_t target = CGridGeometry::ScrollTarget(request, position, max, page, trackPosition);
  const bool changed = vertical ? g.SetRowScroll(target) : g.SetColumnScroll(target);
  // The thumb is set even when nothing changed, so a drag past the end snaps back to the clamped
  // position.
  SetScrollPos(orientation, static_cast<int>(target));
  if (changed) Refresh(false);
}

void CGridWnd::OnScrollWin(wxScrollWinEvent& event) {
  Scroll(event.GetOrientation(), RequestOf(event.GetEventType()), event.GetPosition());
}

void CGridWnd::OnSize(wxSizeEvent& event) {
  event.Skip();
  UpdateScrollBars();
}

void CGridWnd::OnPaint(wxPaintEvent&) {
  const wxRect box = GetUpdateRegion().GetBox();
  // The paint rectangle has exclusive right and bottom edges, as Intersect expects.
  const GridRect paintRect{box.x, box.y, box.x + box.width, box.y + box.height};
  // GTK can paint a new window before it reports the window's size, and a
  // buffer of no size cannot be drawn through.
  const wxSize size = GetClientSize();
  // doubleBuffered picks drawing through an off-screen buffer; both paths run the same Draw.
  if (doubleBuffered && size.x > 0 && size.y > 0) {
    wxBufferedPaintDC dc(this);
    Draw(dc, paintRect);
  } else {
    wxPaintDC dc(this);
    Draw(dc, paintRect);
  }
}

void CGridWnd::Draw(wxDC& dc, const GridRect& paintRect) {
  // The client size is refreshed first, because every visibility test below reads it.
  SyncClientSize();
  CGridGeometry& g = geometry_;
  const GridRect client = g.ClientRect();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(backColor));
  // One fill covers the whole client area, since the window never erases its background.
  dc.DrawRectangle(0, 0, client.right, client.bottom);
  dc.SetPen(*wxBLACK_PEN);
  OnBeginDraw(dc, paintRect, client);

  const int H = g.GetFixedRowsHeight();
  const int W = g.GetFixedColumnsWidth();
  // R and B are at least the fixed band's width and height, so no band rectangle turns inverted
  // when the client is smaller than the fixed bands.
  const int R = std::max(client.right, W);
  const int B = std::max(client.bottom, H);
  // Cells outside the painted part are skipped as well as those outside the client area.
  GridRect clip;
  // With no overlap the clip is empty, and every DrawRange below returns without drawing.
  if (!Intersect(client, paintRect, clip)) clip = {};
  // The bands are: fixed rows over fixed columns, fixed rows over scrolled columns, scrolled rows
  // beside fixed columns, and then the visible body.
  DrawRange(dc, 0, g.fixedRowCount, 0, g.fixedColumnCount, {0, 0, W, H}, clip);
  DrawRange(dc, 0, g.fixedRowCount, g.GetFirstScrolledColumn(), g.columnCount, {W, 0, R, H}, clip);
  DrawRange(dc, g.GetFirstScrolledRow(), g.rowCount, 0, g.fixedColumnCount, {0, H, W, B}, clip);
  const GridSpan rows = g.GetVisibleRows(client);
  if (rows.count > 0) {
    const GridSpan columns = g.GetVisibleColumns(client);
    if (columns.count > 0) {
      DrawRange(dc, rows.first, rows.first + rows.count, columns.first, columns.first + columns.count, {W, H, R, B},
                clip);
    }
  }
  OnEndDraw(dc, paintRect, client);
}

void CGridWnd::DrawRange(wxDC& dc, std::uint32_t r0, std::uint32_t r1, std::uint32_t c0, std::uint32_t c1,
                         const GridRect& region, const GridRect& visible) {
  GridRect clip;
  // Nothing is drawn for an empty index range or for a region outside the painted part.
  if (r0 >= r1 || c0 >= c1 || !Intersect(region, visible, clip)) return;
  wxDCClipper clipper(dc, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  int top = region.top;
  // Cells are laid out from the region's top-left corner. Each loop stops once a cell would start
  // past the clip, and rows ending above the clip are skipped, so only cells near the painted part
  // reach DrawCell.
  for (std::uint32_t row = r0; row < r1 && top < clip.bottom; ++row) {
    const int bottom = top + GetRowHeight(row);
    if (bottom > clip.top) {
      int left = region.left;
      for (std::uint32_t column = c0; column < c1 && left < clip.right; ++column) {
        const int right = left + GetColumnWidth(column);
        // DrawCell receives the cell with exclusive right and bottom edges.
        if (right >= clip.left) DrawCell(dc, row, column, {left, top, right, bottom});
        left = right;
      }
    }
    top = bottom;
  }
}

void CGridWnd::OnBeginDraw(wxDC& dc, const GridRect&, const GridRect&) {
  dc.SetTextForeground(textColor);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // A transparent brush and background mode keep later drawing from filling over the background
  // painted in Draw.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
}

void CGridWnd::OnEndDraw(wxDC&, const GridRect&, const GridRect&) {}

// Does nothing here; the cells get their content from whatever the window draws in this hook.
void CGridWnd::DrawCell(wxDC&, std::uint32_t, std::uint32_t, const GridRect&) {}
