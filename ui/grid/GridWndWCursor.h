// The grid window with a cursor cell that stays inside the scrolled area.
#pragma once

#include "ui/grid/GridWnd.h"

class CGridWndWCursor : public CGridWnd {
 public:
  void SetFixedRowCount(std::uint32_t n) override;
  void SetFixedColumnCount(std::uint32_t n) override;
  void SetColumnCount(std::uint32_t n) override;
  void SetRowCount(std::uint32_t n) override;

  /// Clamps the cell into the scrolled area, repaints the old and the new
  /// cursor cell and scrolls the new one into view.
  void SetCursorCell(std::uint32_t row, std::uint32_t column);
  std::uint32_t CursorRow() const { return cursorRow_; }
  std::uint32_t CursorColumn() const { return cursorColumn_; }

 private:
  std::uint32_t cursorRow_ = 0;
  std::uint32_t cursorColumn_ = 0;
};
