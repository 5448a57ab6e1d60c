/*
 * Does the grid's row and column arithmetic for whichever axis the rows flag picks. Fixed rows or
 * columns always sit at the start; the rest scroll by whole items, with the first scrolled index
 * being the fixed count plus the scroll position. Visible spans, cell edges and hit tests all walk
 * item sizes from the fixed band's end onward, starting at that first scrolled index.
 */
#include "ui/grid/GridGeometry.h"

#include <algorithm>

bool CGridGeometry::SetScroll(std::uint32_t& position, std::int64_t wanted, std::int64_t max) {
  // Clamps into 0 .. max; with no scrolled items max is −1, and the outer max still yields 0.
  // Example: 10 rows, 1 fixed gives max 8, so a wanted 20 stores 8.
  const auto clamped = static_cast<std::uint32_t>(std::max<std::int64_t>(0, std::min(wanted, max)));
  if (clamped == position) return false;
  position = clamped;
  return true;
}

bool CGridGeometry::SetRowScroll(std::int64_t position) { return SetScroll(rowScroll_, position, MaxRowScroll()); }

bool CGridGeometry::SetColumnScroll(std::int64_t position) {
  return SetScroll(columnScroll_, position, MaxColumnScroll());
}

// Feeding the current positions back through the setters re-clamps them against the maxima of the
// new counts.
void CGridGeometry::ClampScroll() {
  SetRowScroll(rowScroll_);
  SetColumnScroll(columnScroll_);
}

int CGridGeometry::FixedSize(bool rows) const {
  int size = 0;
  // The fixed count may exceed the item count; the min keeps the loop from asking sizes of items
  // that do not exist.
  const std::uint32_t fixed = std::min(Fixed(rows), Count(rows));
  for (std::uint32_t i = 0; i < fixed; ++i) size += Size(rows, i);
  return size;
}

int CGridGeometry::GetFixedRowsHeight() const { return FixedSize(true); }
int CGridGeometry::GetFixedColumnsWidth() const { return FixedSize(false); }

GridSpan CGridGeometry::Visible(bool rows, int from, int to) const {
  std::uint32_t index = FirstScrolled(rows);
  const std::uint32_t count = Count(rows);
  int edge = FixedSize(rows);
  while (index < count && edge + Size(rows, index) <= from) edge += Size(rows, index++);
  GridSpan span{index, 0};
  while (index < count && edge < to) {
    edge += Size(rows, index++);
    ++span.count;
  }
  return span;
}

GridSpan CGridGeometry::FullyVisible(bool rows, int from, int to) const {
  std::uint32_t index = FirstScrolled(rows);
  const std::uint32_t count = Count(rows);
  int edge = FixedSize(rows);
  while (index < count && edge < from) edge += Size(rows, index++);
  GridSpan span{index, 0};
  while (index < count) {
    edge += Size(rows, index++);
    if (edge > to) break;
    ++span.count;
  }
  return span;
}

GridSpan CGridGeometry::GetVisibleRows(const GridRect& r) const { return Visible(true, r.top, r.bottom); }
GridSpan CGridGeometry::GetVisibleColumns(const GridRect& r) const { return Visible(false, r.left, r.right); }
GridSpan CGridGeometry::GetFullyVisibleRows(const GridRect& r) const { return FullyVisible(true, r.top, r.bottom); }
GridSpan CGridGeometry::GetFullyVisibleColumns(const GridRect& r) const { return FullyVisible(false, r.left, r.right); }

bool CGridGeometry::CellEdge(bool rows, std::uint32_t index, int& start) const {
  if (index >= Count(rows)) return false;
  const int end = ClientEnd(rows);
  std::uint32_t i = 0;
  int edge = 0;
  if (index >= Fixed(rows)) {
    i = FirstScrolled(rows);
    // A scrolled item that lies before the first scrolled one is out of view, so it has no edge.
    if (index < i) return false;
    edge = FixedSize(rows);
  }
  for (; i < index; ++i) {
    edge += Size(rows, i);
    // Stops as soon as the client end is reached, so the cost is bounded by the visible items; an
    // item starting at or past the end cannot be seen.
    if (edge >= end) return false;
  }
  if (edge >= end) return false;
  start = edge;
  return true;
}

bool CGridGeometry::GetCellRect(std::uint32_t row, std::uint32_t column, GridRect& rect) const {
  int left = 0;
  int top = 0;
  if (!CellEdge(false, column, left) || !CellEdge(true, row, top)) return false;
  // Right and bottom are inclusive: a 50-wide column starting at 0 spans 0 .. 49.
  rect = {left, top, left + Size(false, column) - 1, top + Size(true, row) - 1};
  return true;
}

bool CGridGeometry::HitTest(bool rows, int coordinate, std::uint32_t& index) const {
  const int end = ClientEnd(rows);
  if (coordinate < 0 || coordinate >= end) return false;
  const int fixedSize = FixedSize(rows);
  std::uint32_t i = 0;
  std::uint32_t last = std::min(Fixed(rows), Count(rows));
  int edge = 0;
  // A coordinate inside the fixed band searches only the fixed items; past it, the search starts
  // at the first scrolled item, skipping the ones scrolled away.
  if (coordinate >= fixedSize) {
    i = FirstScrolled(rows);
    last = Count(rows);
    edge = fixedSize;
  }
  // The edge <= end bound stops the walk once the client end is passed; a coordinate beyond the
  // last item returns false.
  for (; i < last && edge <= end; ++i) {
    edge += Size(rows, i);
    if (edge > coordinate) {
      index = i;
      return true;
    }
  }
  return false;
}

bool CGridGeometry::HitTestRow(int y, std::uint32_t& row) const { return HitTest(true, y, row); }
bool CGridGeometry::HitTestColumn(int x, std::uint32_t& column) const { return HitTest(false, x, column); }

bool CGridGeometry::EnsureRowVisible(std::uint32_t row) {
  const GridSpan span = GetFullyVisibleRows(ClientRect());
  if (row >= span.first && row - span.first < span.count) return false;
  // Puts the row first among the scrolled rows. A fixed row gives a negative target, which clamps
  // to scroll position 0.
  return SetRowScroll(std::int64_t{row} - fixedRowCount);
}

bool CGridGeometry::EnsureColumnVisible(std::uint32_t column) {
  const GridSpan span = GetFullyVisibleColumns(ClientRect());
  if (column >= span.first && column - span.first < span.count) return false;
  return SetColumnScroll(std::int64_t{column} - fixedColumnCount);
}

std::int64_t CGridGeometry::ScrollTarget(ScrollRequest request, std::int64_t position, std::int64_t max,
                                         std::uint32_t fullyVisible, std::int64_t trackPosition) {
  // A page is one item less than what fits fully, so one item of the previous view stays on
  // screen. Example: 11 fully visible, position 5: PageForward aims at 15, clamped to max.
  const std::int64_t page = fullyVisible > 1 ? fullyVisible - 1 : 1;
  std::int64_t target = position;
  switch (request) {
    case ScrollRequest::LineBack: target = position - 1; break;
    case ScrollRequest::LineForward: target = position + 1; break;
    case ScrollRequest::PageBack: target = position - page; break;
    case ScrollRequest::PageForward: target = position + page; break;
    case ScrollRequest::Thumb: target = trackPosition; break;
    case ScrollRequest::Start: target = 0; break;
    case ScrollRequest::End: target = max; break;
    case ScrollRequest::Other: break;
  }
  return std::max<std::int64_t>(0, std::min(target, max));
}

std::uint32_t CGridGeometry::Clamp(std::uint32_t value, std::uint32_t count, std::uint32_t fixed) {
  // With a count of 0 there is no upper bound; the result is always at least fixed. Example: count
  // 10, fixed 2: 12 gives 9, 0 gives 2.
  if (count > 0) value = std::min(value, count - 1);
  return std::max(value, fixed);
}
