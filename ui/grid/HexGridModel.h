// The rules of the hex grid without a window: layout and formats from measured
// text sizes, cell texts, the keyboard moves of the cursor, and how an edited
// text becomes a word. The wx control draws and routes events through it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/grid/GridGeometry.h"

class CBuffer;

struct GridCell {
  std::uint32_t row = 0;
  std::uint32_t column = 0;
  bool operator==(const GridCell&) const = default;
};

/// Keys the grid reacts to; the window layer maps its key codes onto these.
enum class GridKey { Tab, Left, Right, Up, Down, Home, End, PageUp, PageDown, Enter, Escape, Other };

/// Pixel size of a measured text.
struct TextExtent {
  int width = 0;
  int height = 0;
};

/// What the grid window tells the model about what is on screen.
struct GridView {
  std::uint32_t rowCount = 0;
  std::uint32_t firstScrolledRow = 0;
  std::uint32_t firstScrolledColumn = 0;
  GridSpan fullyVisibleRows;
  GridSpan fullyVisibleColumns;
};

/// How an editor opened by a key treats its text and the key.
enum class EditStart { CaretAtEnd, DeleteLast, SelectAll, Replace };

class CHexGridModel {
 public:
  static constexpr std::uint32_t kWordsPerRow = 16;
  static constexpr std::uint32_t kColumnCount = 34;
  static constexpr std::uint32_t kFirstHexColumn = 1;
  static constexpr std::uint32_t kLastHexColumn = 16;
  static constexpr std::uint32_t kSeparatorColumn = 17;
  static constexpr std::uint32_t kFirstCharColumn = 18;
  static constexpr std::uint32_t kLastCharColumn = 33;
  static constexpr int kSeparatorWidth = 10;
  /// Start key of an edit opened by the mouse.
  static constexpr char16_t kMouseStart = 1;

  explicit CHexGridModel(const CBuffer& buffer) : buffer_(buffer) {}

  /// Sizes and formats for the buffer's current word size and size.
  void Measure(const std::function<TextExtent(const std::u16string&)>& measure);

  /// 1 + ceiling(size / 16): the header row and the data rows.
  std::uint32_t RowCount() const;
  int GetColumnWidth(std::uint32_t column) const;
  int GetRowHeight(std::uint32_t row) const;

  static bool InHexArea(std::uint32_t column) { return column >= kFirstHexColumn && column <= kLastHexColumn; }
  static bool InCharArea(std::uint32_t column) { return column >= kFirstCharColumn && column <= kLastCharColumn; }
  /// Word shown by a cell of the hex or character area (may lie past the end).
  static std::uint64_t WordIndex(std::uint32_t row, std::uint32_t column);
  bool IsDataCell(std::uint32_t row, std::uint32_t column) const;
  /// Header rows, the address column, the separator and cells beyond the counts.
  bool IsDataAreaCell(std::uint32_t row, std::uint32_t column) const;
  std::u16string GetCellText(std::uint32_t row, std::uint32_t column) const;

  /// Where a key moves the cursor; the cursor itself when it does not move.
  static GridCell Navigate(GridKey key, bool ctrl, GridCell cursor, const GridView& view);

  static int HexDigits(int wordSize);
  /// Characters an editor of the area accepts before it moves on.
  static int CharLimit(bool hexArea, int wordSize);
  static bool IsHexDigit(char16_t c);
  static EditStart StartAction(char16_t startKey);
  /// The word an edited text stands for, before masking.
  static std::uint32_t EditValue(bool hexArea, const std::u16string& text, int wordSize);

  const std::u16string& HexFormat() const { return hexFormat_; }
  const std::u16string& HeaderFormat() const { return headerFormat_; }
  const std::u16string& AddressFormat() const { return addressFormat_; }
  int HexCellWidth() const { return hexCellWidth_; }
  int DataRowHeight() const { return dataRowHeight_; }
  int CharCellWidth() const { return charCellWidth_; }
  int HeaderRowHeight() const { return headerRowHeight_; }
  int AddressColumnWidth() const { return addressColumnWidth_; }

 private:
  static bool MiddleWordSize(int wordSize) { return wordSize >= 13 && wordSize <= 24; }
  std::u16string CharText(std::uint32_t word) const;

  const CBuffer& buffer_;
  std::u16string hexFormat_ = u"%02X";
  std::u16string headerFormat_ = u"%02X";
  std::u16string addressFormat_ = u"%02X";
  int hexCellWidth_ = 1;
  int dataRowHeight_ = 1;
  int charCellWidth_ = 1;
  int headerRowHeight_ = 1;
  int addressColumnWidth_ = 1;
};
