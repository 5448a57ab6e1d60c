// Owner-drawn grid window: fixed rows at the top, fixed columns at the left,
// the rest scrolled by whole rows and columns. Subclasses give the sizes and
// draw the cells; the arithmetic lives in CGridGeometry.
#pragma once

#include <wx/window.h>

#include <cstdint>
#include <vector>

#include "ui/grid/GridGeometry.h"

class wxDC;

class CGridWnd : public wxWindow, public CGridMetrics {
 public:
  CGridWnd();
  ~CGridWnd() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  virtual void SetFixedRowCount(std::uint32_t n);
  virtual void SetFixedColumnCount(std::uint32_t n);
  virtual void SetColumnCount(std::uint32_t n);
  virtual void SetRowCount(std::uint32_t n);

  int GetColumnWidth(std::uint32_t column) const override;
  int GetRowHeight(std::uint32_t row) const override;

  std::uint32_t FixedRowCount() const { return geometry_.fixedRowCount; }
  std::uint32_t FixedColumnCount() const { return geometry_.fixedColumnCount; }
  std::uint32_t RowCount() const { return geometry_.rowCount; }
  std::uint32_t ColumnCount() const { return geometry_.columnCount; }

  void UpdateScrollBars();
  std::uint32_t GetFirstScrolledRow() const { return geometry_.GetFirstScrolledRow(); }
  std::uint32_t GetFirstScrolledColumn() const { return geometry_.GetFirstScrolledColumn(); }
  int GetFixedRowsHeight() const { return geometry_.GetFixedRowsHeight(); }
  int GetFixedColumnsWidth() const { return geometry_.GetFixedColumnsWidth(); }
  GridSpan GetVisibleRows(const GridRect& rect) { return Geometry().GetVisibleRows(rect); }
  GridSpan GetVisibleColumns(const GridRect& rect) { return Geometry().GetVisibleColumns(rect); }
  GridSpan GetFullyVisibleRows(const GridRect& rect) { return Geometry().GetFullyVisibleRows(rect); }
  GridSpan GetFullyVisibleColumns(const GridRect& rect) { return Geometry().GetFullyVisibleColumns(rect); }
  GridRect ClientGridRect() { return Geometry().ClientRect(); }
  bool GetCellRect(std::uint32_t row, std::uint32_t column, GridRect& rect);
  bool HitTestRow(int y, std::uint32_t& row);
  bool HitTestColumn(int x, std::uint32_t& column);
  void EnsureRowVisible(std::uint32_t row);
  void EnsureColumnVisible(std::uint32_t column);
  /// Paints the visible part of the grid that lies in paintRect (exclusive
  /// edges) into dc; the paint handler does this through an off-screen buffer.
  void Draw(wxDC& dc, const GridRect& paintRect);
  /// Applies a scroll-bar request as the scroll bar itself would.
  void Scroll(int orientation, ScrollRequest request, int trackPosition = 0);
  std::uint32_t RowScrollPosition() const { return geometry_.RowScroll(); }
  std::uint32_t ColumnScrollPosition() const { return geometry_.ColumnScroll(); }

  bool doubleBuffered = true;
  wxColour backColor;
  wxColour textColor;

 protected:
  virtual void OnBeginDraw(wxDC& dc, const GridRect& rect, const GridRect& clientRect);
  virtual void OnEndDraw(wxDC& dc, const GridRect& rect, const GridRect& clientRect);
  /// cellRect has exclusive right and bottom edges.
  virtual void DrawCell(wxDC& dc, std::uint32_t row, std::uint32_t column, const GridRect& cellRect);
  /// Invalidates a cell when it has a rectangle.
  void InvalidateCell(std::uint32_t row, std::uint32_t column);
  CGridGeometry& Geometry() { return geometry_; }

  virtual void OnScrollWin(wxScrollWinEvent& event);
  virtual void OnSize(wxSizeEvent& event);

 private:
  void OnPaint(wxPaintEvent& event);
  // Asking GTK for the client size costs microseconds, too much for every
  // word notification, so the geometry keeps it and is told on changes.
  void SyncClientSize();
  void DrawRange(wxDC& dc, std::uint32_t r0, std::uint32_t r1, std::uint32_t c0, std::uint32_t c1,
                 const GridRect& region, const GridRect& visible);
  void CountsChanged();

  void FlushInvalidCells();

  CGridGeometry geometry_;
  // Cells invalidated since the last flush. A device read changes thousands
  // of words in a row; GTK merges every invalid rectangle into one region at
  // a cost that grows with the region, so a burst is handed over as its
  // bounding box once it exceeds kMaxInvalidCells.
  static constexpr std::size_t kMaxInvalidCells = 64;
  std::vector<wxRect> invalidCells_;
  wxRect invalidBox_;
  bool flushPosted_ = false;
};
