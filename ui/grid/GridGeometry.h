// Row and column arithmetic of the grid window: fixed bands, whole-row and
// whole-column scrolling, visibility, cell positions, hit tests and scroll
// requests. No window here: the grid window feeds in its client size and
// reads the answers, and tests drive it directly.
#pragma once

#include <cstdint>

/// Widths and heights of the grid's columns and rows, supplied by the window.
class CGridMetrics {
 public:
  virtual ~CGridMetrics() = default;
  virtual int GetColumnWidth(std::uint32_t column) const = 0;
  virtual int GetRowHeight(std::uint32_t row) const = 0;
};

/// Rectangle in client coordinates; whether right/bottom are inclusive is
/// stated by each operation.
struct GridRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const GridRect&) const = default;
};

/// A run of rows or columns: first index and count.
struct GridSpan {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  bool operator==(const GridSpan&) const = default;
};

enum class ScrollRequest { LineBack, LineForward, PageBack, PageForward, Thumb, Start, End, Other };

class CGridGeometry {
 public:
  explicit CGridGeometry(const CGridMetrics& metrics) : metrics_(metrics) {}

  std::uint32_t fixedRowCount = 0;
  std::uint32_t fixedColumnCount = 0;
  std::uint32_t rowCount = 0;
  std::uint32_t columnCount = 0;

  void SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
  }
  GridRect ClientRect() const { return {0, 0, clientWidth_, clientHeight_}; }

  /// Highest scroll position: the scrolled count minus one (−1 when none).
  std::int64_t MaxRowScroll() const { return std::int64_t{rowCount} - fixedRowCount - 1; }
  std::int64_t MaxColumnScroll() const { return std::int64_t{columnCount} - fixedColumnCount - 1; }

  std::uint32_t RowScroll() const { return rowScroll_; }
  std::uint32_t ColumnScroll() const { return columnScroll_; }
  /// Clamps into 0 .. max; true when the position changed.
  bool SetRowScroll(std::int64_t position);
  bool SetColumnScroll(std::int64_t position);
  /// Re-clamps both positions after a count changed.
  void ClampScroll();

  std::uint32_t GetFirstScrolledRow() const { return fixedRowCount + rowScroll_; }
  std::uint32_t GetFirstScrolledColumn() const { return fixedColumnCount + columnScroll_; }
  int GetFixedRowsHeight() const;
  int GetFixedColumnsWidth() const;

  GridSpan GetVisibleRows(const GridRect& rect) const;
  GridSpan GetVisibleColumns(const GridRect& rect) const;
  GridSpan GetFullyVisibleRows(const GridRect& rect) const;
  GridSpan GetFullyVisibleColumns(const GridRect& rect) const;

  /// The cell's rectangle with inclusive edges, when it can be seen.
  bool GetCellRect(std::uint32_t row, std::uint32_t column, GridRect& rect) const;
  bool HitTestRow(int y, std::uint32_t& row) const;
  bool HitTestColumn(int x, std::uint32_t& column) const;

  /// Scrolls so that the row becomes the first scrolled row unless it is
  /// fully visible already; true when the position changed.
  bool EnsureRowVisible(std::uint32_t row);
  bool EnsureColumnVisible(std::uint32_t column);

  /// New position for a scroll-bar request, clamped into 0 .. max.
  static std::int64_t ScrollTarget(ScrollRequest request, std::int64_t position, std::int64_t max,
                                   std::uint32_t fullyVisible, std::int64_t trackPosition);

  /// The cursor cell kept inside the scrolled area.
  std::uint32_t ClampCursorRow(std::uint32_t row) const { return Clamp(row, rowCount, fixedRowCount); }
  std::uint32_t ClampCursorColumn(std::uint32_t column) const { return Clamp(column, columnCount, fixedColumnCount); }

 private:
  // The private helpers serve both axes: rows (heights, top and bottom edges)
  // when `rows` is set, else columns (widths, left and right edges).
  std::uint32_t Fixed(bool rows) const { return rows ? fixedRowCount : fixedColumnCount; }
  std::uint32_t Count(bool rows) const { return rows ? rowCount : columnCount; }
  std::uint32_t FirstScrolled(bool rows) const { return rows ? GetFirstScrolledRow() : GetFirstScrolledColumn(); }
  int ClientEnd(bool rows) const { return rows ? clientHeight_ : clientWidth_; }
  int Size(bool rows, std::uint32_t index) const {
    return rows ? metrics_.GetRowHeight(index) : metrics_.GetColumnWidth(index);
  }
  int FixedSize(bool rows) const;
  GridSpan Visible(bool rows, int from, int to) const;
  GridSpan FullyVisible(bool rows, int from, int to) const;
  bool CellEdge(bool rows, std::uint32_t index, int& start) const;
  bool HitTest(bool rows, int coordinate, std::uint32_t& index) const;
  static std::uint32_t Clamp(std::uint32_t value, std::uint32_t count, std::uint32_t fixed);
  static bool SetScroll(std::uint32_t& position, std::int64_t wanted, std::int64_t max);

  const CGridMetrics& metrics_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  std::uint32_t rowScroll_ = 0;
  std::uint32_t columnScroll_ = 0;
};
