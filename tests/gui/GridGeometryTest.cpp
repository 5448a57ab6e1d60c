// Row and column arithmetic of the grid window, without a window.
#include <gtest/gtest.h>

#include <vector>

#include "ui/grid/GridGeometry.h"

namespace {

// Column 0 is 40 wide, the others 10; row 0 is 20 high, the others 15.
class FakeMetrics : public CGridMetrics {
 public:
  // Only column 0 and row 0 differ in size, which makes the fixed band easy to tell apart in the
  // sums.
  int GetColumnWidth(std::uint32_t column) const override { return column == 0 ? 40 : 10; }
  int GetRowHeight(std::uint32_t row) const override { return row == 0 ? 20 : 15; }
};

// One fixed row and one fixed column, leaving rows 1 to 100 and columns 1 to 30 to scroll.
class GridGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.fixedRowCount = 1;
    g.fixedColumnCount = 1;
    g.rowCount = 101;
    g.columnCount = 31;
    // 40 + 10 * 10 wide, 20 + 4 * 15 + 5 high: ten full columns, four full rows and a part.
    g.SetClientSize(140, 85);
  }
  FakeMetrics metrics;
  CGridGeometry g{metrics};
};

TEST(GridGeometryEmpty, NoRowsOrColumnsGiveEmptyRangesAndSpans) {
  FakeMetrics metrics;
  CGridGeometry g(metrics);
  g.SetClientSize(300, 200);
  // With no rows or columns there is nothing to scroll, so the maxima are -1, every range is empty
  // and SetRowScroll refuses.
  EXPECT_EQ(g.MaxRowScroll(), -1);
  EXPECT_EQ(g.MaxColumnScroll(), -1);
  EXPECT_EQ(g.GetVisibleRows(g.ClientRect()).count, 0u);
  EXPECT_EQ(g.GetFullyVisibleColumns(g.ClientRect()).count, 0u);
  GridRect r;
  EXPECT_FALSE(g.GetCellRect(0, 0, r));
  std::uint32_t row = 0;
  EXPECT_FALSE(g.HitTestRow(5, row));
  EXPECT_FALSE(g.SetRowScroll(3));
  EXPECT_EQ(g.RowScroll(), 0u);
}

TEST_F(GridGeometryTest, VisibleAndFullyVisibleSpans) {
  EXPECT_EQ(g.GetFixedRowsHeight(), 20);
  EXPECT_EQ(g.GetFixedColumnsWidth(), 40);
  // Spans are {first, count}. Four rows end at 20 + 4 x 15 = 80, so row 5 is cut at 85: five
  // visible, four fully. Ten columns end exactly at 140, so all ten are fully visible.
  EXPECT_EQ(g.GetVisibleRows(g.ClientRect()), (GridSpan{1, 5}));
  EXPECT_EQ(g.GetFullyVisibleRows(g.ClientRect()), (GridSpan{1, 4}));
  EXPECT_EQ(g.GetVisibleColumns(g.ClientRect()), (GridSpan{1, 10}));
  EXPECT_EQ(g.GetFullyVisibleColumns(g.ClientRect()), (GridSpan{1, 10}));
  // A rectangle starting inside row 2 sees it partly, but not fully.
  EXPECT_EQ(g.GetVisibleRows({0, 40, 140, 85}), (GridSpan{2, 4}));
  EXPECT_EQ(g.GetFullyVisibleRows({0, 40, 140, 85}), (GridSpan{3, 2}));
  g.SetRowScroll(98);
  // The first scrolled row is the scroll position plus the fixed row count, so 98 gives 99. Only
  // rows 99 and 100 remain.
  EXPECT_EQ(g.GetFirstScrolledRow(), 99u);
  EXPECT_EQ(g.GetVisibleRows(g.ClientRect()), (GridSpan{99, 2}));
}

TEST_F(GridGeometryTest, CellRectsHaveInclusiveEdges) {
  struct Case {
    const char* name;
    std::uint32_t row, column;
    bool shown;
    GridRect rect;
  };
  // Right and bottom edges are inclusive, width minus one past the left edge. For example, column
  // 3 starts at 40 + 2 x 10 = 60 and ends at 69. A partly visible row keeps its full height, 80 to
  // 94.
  const Case cases[] = {
      {"corner", 0, 0, true, {0, 0, 39, 19}},
      {"first body cell", 1, 1, true, {40, 20, 49, 34}},
      {"header of a scrolled column", 0, 3, true, {60, 0, 69, 19}},
      {"partly visible last row", 5, 1, true, {40, 80, 49, 94}},
      {"row below the client area", 6, 1, false, {}},
      {"column right of the client area", 1, 11, false, {}},
      {"row out of range", 101, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridRect r;
    ASSERT_EQ(g.GetCellRect(c.row, c.column, r), c.shown);
    if (c.shown) {
      EXPECT_EQ(r, c.rect);
    }
  }
  // Scrolled by 10, rows up to 10 are gone and row 11 sits right under the fixed row.
  g.SetRowScroll(10);
  GridRect r;
  EXPECT_FALSE(g.GetCellRect(5, 1, r)) << "scrolled away above";
  ASSERT_TRUE(g.GetCellRect(11, 1, r));
  EXPECT_EQ(r.top, 20);
}

TEST_F(GridGeometryTest, HitTests) {
  g.SetRowScroll(10);
  g.SetColumnScroll(5);
  struct Case {
    const char* name;
    int x, y;
    bool rowHit, columnHit;
    std::uint32_t row, column;
  };
  // The fixed band reports row and column 0 whatever the scroll. At (139, 84) the row is 11 + (84
  // - 20) / 15 = 15 and the column is 6 + (139 - 40) / 10 = 15.
  const Case cases[] = {
      {"fixed band", 39, 19, true, true, 0, 0},
      {"first scrolled cell", 40, 20, true, true, 11, 6},
      {"last pixel of the client", 139, 84, true, true, 15, 15},
      {"outside the client", 140, 85, false, false, 0, 0},
      {"negative", -1, -1, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint32_t row = 0, column = 0;
    EXPECT_EQ(g.HitTestRow(c.y, row), c.rowHit);
    EXPECT_EQ(g.HitTestColumn(c.x, column), c.columnHit);
    if (c.rowHit) {
      EXPECT_EQ(row, c.row);
    }
    if (c.columnHit) {
      EXPECT_EQ(column, c.column);
    }
  }
  // y 60 gives 11 + 40 / 15 = 13, which equals the new row count, so it is not a row.
  g.rowCount = 13;
  std::uint32_t row = 0;
  EXPECT_FALSE(g.HitTestRow(60, row)) << "below the last row";
}

TEST_F(GridGeometryTest, EnsureRowVisibleMakesTheRowTheFirstScrolledOne) {
  // Rows 1 to 4 are fully visible, so row 4 needs no scroll and the call returns false. Any scroll
  // it does make returns true and puts the requested row first, moving down or up.
  EXPECT_FALSE(g.EnsureRowVisible(4)) << "fully visible already";
  EXPECT_TRUE(g.EnsureRowVisible(5));
  EXPECT_EQ(g.GetFirstScrolledRow(), 5u);
  EXPECT_TRUE(g.EnsureRowVisible(2));
  EXPECT_EQ(g.GetFirstScrolledRow(), 2u);
  // Column 30 becomes the first scrolled column even though it is the last one.
  EXPECT_TRUE(g.EnsureColumnVisible(30));
  EXPECT_EQ(g.GetFirstScrolledColumn(), 30u);
  EXPECT_TRUE(g.EnsureRowVisible(0)) << "a fixed row scrolls to the top";
  EXPECT_EQ(g.RowScroll(), 0u);
}

TEST(GridGeometryScroll, RequestsGiveClampedPositions) {
  struct Case {
    const char* name;
    ScrollRequest request;
    std::int64_t position;
    std::uint32_t fullyVisible;
    std::int64_t track;
    std::int64_t expected;
  };
  // The maximum is 99. A page moves by fully visible minus one, at least one: 5 + 3 = 8, or 5 + 1
  // = 6 when one or none is fully visible. Every result is clamped to 0..99, and Other keeps the
  // position.
  const Case cases[] = {
      {"line up", ScrollRequest::LineBack, 5, 4, 0, 4},
      {"line up at the top", ScrollRequest::LineBack, 0, 4, 0, 0},
      {"line down at the end", ScrollRequest::LineForward, 99, 4, 0, 99},
      {"page down, four fully visible", ScrollRequest::PageForward, 5, 4, 0, 8},
      {"page down, one fully visible", ScrollRequest::PageForward, 5, 1, 0, 6},
      {"page down, none fully visible", ScrollRequest::PageForward, 5, 0, 0, 6},
      {"page up, four fully visible", ScrollRequest::PageBack, 5, 4, 0, 2},
      {"page up near the top", ScrollRequest::PageBack, 1, 4, 0, 0},
      {"thumb", ScrollRequest::Thumb, 5, 4, 42, 42},
      {"thumb past the end", ScrollRequest::Thumb, 5, 4, 500, 99},
      {"top", ScrollRequest::Start, 50, 4, 0, 0},
      {"bottom", ScrollRequest::End, 50, 4, 0, 99},
      {"end of scrolling", ScrollRequest::Other, 50, 4, 0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CGridGeometry::ScrollTarget(c.request, c.position, 99, c.fullyVisible, c.track), c.expected);
  }
}

TEST_F(GridGeometryTest, CursorClampStaysInTheScrolledArea) {
  // The cursor stays within the scrolled rows 1 to 100 and columns 1 to 30.
  EXPECT_EQ(g.ClampCursorRow(1000000), 100u);
  EXPECT_EQ(g.ClampCursorRow(0), 1u);
  EXPECT_EQ(g.ClampCursorColumn(31), 30u);
  g.rowCount = 1;
  // With no scrolled rows the cursor still gets row 1, the first row below the fixed band.
  EXPECT_EQ(g.ClampCursorRow(7), 1u) << "no scrolled rows: the cursor sits below the fixed band";
}

TEST_F(GridGeometryTest, ScrollPositionsFollowShrinkingCounts) {
  g.SetRowScroll(90);
  g.rowCount = 11;
  // Eleven rows leave ten scrolled ones, so the largest scroll is 10 - 1 = 9.
  g.ClampScroll();
  EXPECT_EQ(g.RowScroll(), 9u);
}

}  // namespace
