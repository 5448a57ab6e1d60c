/*
 * Keeps the cursor cell valid as the grid's counts change: each count setter defers to the grid
 * window, then feeds the current cursor back through SetCursorCell, so it is clamped against the
 * new counts.
 */
#include "ui/grid/GridWndWCursor.h"

void CGridWndWCursor::SetFixedRowCount(std::uint32_t n) {
  CGridWnd::SetFixedRowCount(n);
  SetCursorCell(cursorRow_, cursorColumn_);
}

void CGridWndWCursor::SetFixedColumnCount(std::uint32_t n) {
  CGridWnd::SetFixedColumnCount(n);
  SetCursorCell(cursorRow_, cursorColumn_);
}

void CGridWndWCursor::SetColumnCount(std::uint32_t n) {
  CGridWnd::SetColumnCount(n);
  SetCursorCell(cursorRow_, cursorColumn_);
}

void CGridWndWCursor::SetRowCount(std::uint32_t n) {
  CGridWnd::SetRowCount(n);
  SetCursorCell(cursorRow_, cursorColumn_);
}

void CGridWndWCursor::SetCursorCell(std::uint32_t row, std::uint32_t column) {
  row = Geometry().ClampCursorRow(row);
  column = Geometry().ClampCursorColumn(column);
  // An unchanged cell returns early, so a count change that leaves the cursor where it was neither
  // repaints nor scrolls.
  if (row == cursorRow_ && column == cursorColumn_) return;
  InvalidateCell(cursorRow_, cursorColumn_);
  cursorRow_ = row;
  cursorColumn_ = column;
  EnsureRowVisible(row);
  EnsureColumnVisible(column);
  InvalidateCell(cursorRow_, cursorColumn_);
}
