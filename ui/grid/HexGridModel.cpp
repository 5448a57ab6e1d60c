/*
 * Turns a buffer into a 34-column grid: row 0 is the header, column 0 the addresses, columns 1 to
 * 16 the words in hex, 17 a separator and 18 to 33 the same words as characters. Measure must run
 * before the sizes and formats are used; it derives them from a text measurer the caller passes
 * in, so the model needs no window. WordIndex, IsDataCell and GetCellText map cells to buffer
 * words. Navigate, StartAction, CharLimit and EditValue are static rules the window applies to the
 * cursor and to the in-place editor.
 */
#include "ui/grid/HexGridModel.h"

#include <algorithm>

#include "app/text/Format.h"
#include "device/Buffer.h"

using calvex::Format;

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

bool IsPrintable(std::uint32_t c) { return c >= 0x20 && c <= 0x7E; }
// Anything outside printable ASCII is shown as a dot.
char16_t Shown(std::uint32_t c) { return IsPrintable(c) ? static_cast<char16_t>(c) : u'.'; }

// The largest extent of n copies of each hex digit, plus a 2-pixel margin.
TextExtent DigitBox(int n, const std::function<TextExtent(const std::u16string&)>& measure) {
  // Each digit is measured repeated n times, so the widest digit decides the box; for n = 2 it
  // measures "00", "11", and so on up to "FF".
  TextExtent box;
  for (char16_t digit : std::u16string_view(kHexDigits)) {
    const TextExtent e = measure(std::u16string(static_cast<std::size_t>(n), digit));
    box.width = std::max(box.width, e.width);
    box.height = std::max(box.height, e.height);
  }
  return {box.width + 2, box.height + 2};
}

}  // namespace

// Digits for a word of wordSize bits: one per 4 bits, rounded up, up to 16 bits, then 6 up to 24
// and 8 beyond; for example 10 gives 3, 20 gives 6 and 32 gives 8.
int CHexGridModel::HexDigits(int wordSize) {
  if (wordSize <= 4) return 1;
  if (wordSize <= 8) return 2;
  if (wordSize <= 12) return 3;
  if (wordSize <= 16) return 4;
  if (wordSize <= 24) return 6;
  return 8;
}

void CHexGridModel::Measure(const std::function<TextExtent(const std::u16string&)>& measure) {
  const int wordSize = buffer_.WordSize();
  const int digits = HexDigits(wordSize);
  // %% is a literal percent sign, so 4 digits builds the word format %04X.
  hexFormat_ = Format(u"%%0%dX", digits);
  const TextExtent hexBox = DigitBox(digits, measure);
  hexCellWidth_ = hexBox.width;
  dataRowHeight_ = hexBox.height;

  // The character cells get the width of the widest header label, and the header row its height.
  // Labels are measured as three digits for 13- to 24-bit words and as a dot and two digits
  // otherwise.
  charCellWidth_ = 0;
  headerRowHeight_ = 0;
  for (int i = 0; i < 16; ++i) {
    const TextExtent e = measure(MiddleWordSize(wordSize) ? Format(u"%03X", i) : Format(u".%02X", i));
    charCellWidth_ = std::max(charCellWidth_, e.width);
    headerRowHeight_ = std::max(headerRowHeight_, e.height);
  }
  // Header labels are drawn with two digits, whatever was measured above.
  headerFormat_ = u"%02X";
  // A hex cell is never narrower than a character cell, so the header label over a hex column fits
  // as well.
  hexCellWidth_ = std::max(hexCellWidth_, charCellWidth_);

  int addressDigits = 1;
  // Takes the fewest digits whose reach 16^n is at least Size, at most 8. Size 256: reach 16 < 256
  // gives 2 digits, and reach 256 stops the loop. Size 257 gives 3, and Size 0 keeps 1.
  for (std::uint64_t reach = 16; reach < buffer_.Size() && addressDigits < 8; reach *= 16) ++addressDigits;
  addressFormat_ = Format(u"%%0%dX", addressDigits);
  const TextExtent addressBox = DigitBox(addressDigits, measure);
  addressColumnWidth_ = addressBox.width;
  // The header row is also tall enough for the address text.
  headerRowHeight_ = std::max(headerRowHeight_, addressBox.height);
}

// Size 0 leaves only the header row; Size 33 gives 1 + 48 / 16 = 4 rows, and the last of them
// holds one word.
std::uint32_t CHexGridModel::RowCount() const { return 1 + (buffer_.Size() + kWordsPerRow - 1) / kWordsPerRow; }

int CHexGridModel::GetColumnWidth(std::uint32_t column) const {
  if (InHexArea(column)) return hexCellWidth_;
  if (column == kSeparatorColumn) return kSeparatorWidth;
  if (InCharArea(column)) return charCellWidth_;
  // Column 0 and any column past 33 fall through to the address width.
  return addressColumnWidth_;
}

int CHexGridModel::GetRowHeight(std::uint32_t row) const {
  // Row 0 and any row past the data get the header height.
  return row >= 1 && row < RowCount() ? dataRowHeight_ : headerRowHeight_;
}

std::uint64_t CHexGridModel::WordIndex(std::uint32_t row, std::uint32_t column) {
  // The row - 1 skips the header. IsDataCell tests row >= 1 before it gets here, since row 0 would
  // wrap the unsigned subtraction. For example, row 3 gives 32 + 4 = 36 for column 5, and 32 + 0
  // for column 18.
  const std::uint64_t rowStart = std::uint64_t{kWordsPerRow} * (row - 1);
  return rowStart + (InHexArea(column) ? column - kFirstHexColumn : column - kFirstCharColumn);
}

bool CHexGridModel::IsDataCell(std::uint32_t row, std::uint32_t column) const {
  // A cell of the last row that lies past Size is in the data area but is not a data cell.
  return row >= 1 && (InHexArea(column) || InCharArea(column)) && WordIndex(row, column) < buffer_.Size();
}

bool CHexGridModel::IsDataAreaCell(std::uint32_t row, std::uint32_t column) const {
  return row >= 1 && row < RowCount() && (InHexArea(column) || InCharArea(column));
}

std::u16string CHexGridModel::CharText(std::uint32_t word) const {
  // A 16-bit word shows two characters, high byte first; any other size shows one character if the
  // word fits in a byte, else a dot.
  if (buffer_.WordSize() == 16) return {Shown(word >> 8), Shown(word & 0xFF)};
  return {word < 256 ? Shown(word) : u'.'};
}

std::u16string CHexGridModel::GetCellText(std::uint32_t row, std::uint32_t column) const {
  if (!InHexArea(column) && !InCharArea(column)) {
    // Only column 0 of a data row shows an address, which is the index of the row's first word;
    // row 3 shows 32 in addressFormat_.
    if (column != 0 || row == 0 || row >= RowCount()) return {};
    return Format(addressFormat_, std::uint64_t{kWordsPerRow} * (row - 1));
  }
  if (row == 0) {
    // Header labels are the word's offset in the row, 0 to F, the same in both areas.
    return Format(headerFormat_, InHexArea(column) ? column - kFirstHexColumn : column - kFirstCharColumn);
  }
  if (!IsDataCell(row, column)) return {};
  const std::uint32_t word = buffer_.Read(static_cast<std::uint32_t>(WordIndex(row, column)));
  return InHexArea(column) ? Format(hexFormat_, word) : CharText(word);
}

// The area is picked by the side of the separator the cursor is on. Left and Right stay in that
// area and wrap to the end of the previous row or the start of the next.
GridCell CHexGridModel::Navigate(GridKey key, bool ctrl, GridCell cursor, const GridView& view) {
  const bool hex = cursor.column < kSeparatorColumn;
  const std::uint32_t areaFirst = hex ? kFirstHexColumn : kFirstCharColumn;
  const std::uint32_t areaLast = hex ? kLastHexColumn : kLastCharColumn;
  const std::uint32_t firstRow = 1;
  // The last data row; with only the header row it falls back to row 1.
  const std::uint32_t lastRow = view.rowCount > 1 ? view.rowCount - 1 : 1;
  const std::uint32_t n = view.fullyVisibleRows.count;
  // A page is one less than the fully visible rows, so one row stays on screen; 10 visible rows
  // give a page of 9.
  const std::uint32_t page = n > 1 ? n - 1 : 1;
  GridCell next = cursor;
  switch (key) {
    // Tab jumps to the same word in the other area: column 5 goes to 22 and column 22 back to 5.
    case GridKey::Tab: next.column = hex ? cursor.column + 17 : cursor.column - 17; break;
    case GridKey::Left:
      if (cursor.column > areaFirst) {
        next.column = cursor.column - 1;
      } else if (cursor.row > firstRow) {
        next = {cursor.row - 1, areaLast};
      }
      break;
    case GridKey::Right:
      if (cursor.column < areaLast) {
        next.column = cursor.column + 1;
      } else if (cursor.row < lastRow) {
        next = {cursor.row + 1, areaFirst};
      }
      break;
    case GridKey::Up:
      if (cursor.row > firstRow) next.row = cursor.row - 1;
      break;
    case GridKey::Down:
      if (cursor.row < lastRow) next.row = cursor.row + 1;
      break;
    case GridKey::Home:
      next.column = areaFirst;
      if (ctrl) next.row = firstRow;
      break;
    case GridKey::End:
      next.column = areaLast;
      if (ctrl) next.row = lastRow;
      break;
    case GridKey::PageUp:
      if (ctrl) {
        // Ctrl+PageUp goes to the top-left cell of the scrolled area.
        next = {view.firstScrolledRow, view.firstScrolledColumn};
      } else {
        // PageUp stops at row 1: row 5 with a page of 9 goes to 1.
        next.row = cursor.row > firstRow + page ? cursor.row - page : firstRow;
      }
      break;
    case GridKey::PageDown:
      if (!ctrl) {
        // PageDown stops at the last data row: row 95 with a page of 9 and a last row of 100 goes
        // to 100.
        next.row = std::min(cursor.row + page, lastRow);
        break;
      }
      // Ctrl+PageDown goes to the last fully visible row, and to the last fully visible column
      // only when more than one column is fully visible.
      if (n > 0) next.row = view.fullyVisibleRows.first + n - 1;
      if (view.fullyVisibleColumns.count > 1) {
        next.column = view.fullyVisibleColumns.first + view.fullyVisibleColumns.count - 1;
      }
      break;
    case GridKey::Enter:
    case GridKey::Escape:
    case GridKey::Other: break;
  }
  return next;
}

int CHexGridModel::CharLimit(bool hexArea, int wordSize) {
  if (hexArea) return HexDigits(wordSize);
  // The character area takes 1 character for words of up to 12 bits, 2 up to 24 bits and 3 beyond.
  if (wordSize <= 12) return 1;
  return wordSize <= 24 ? 2 : 3;
}

bool CHexGridModel::IsHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

EditStart CHexGridModel::StartAction(char16_t startKey) {
  // A mouse edit or Enter keeps the text and puts the caret at its end, and Backspace deletes the
  // last character. Tab and codes 32 to 40 select all, and any other key replaces the text with
  // itself.
  if (startKey == kMouseStart || startKey == 13) return EditStart::CaretAtEnd;
  if (startKey == 8) return EditStart::DeleteLast;
  if (startKey == 9 || (startKey >= 32 && startKey <= 40)) return EditStart::SelectAll;
  return EditStart::Replace;
}

std::uint32_t CHexGridModel::EditValue(bool hexArea, const std::u16string& text, int wordSize) {
  if (hexArea) {
    std::uint32_t value = 0;
    for (char16_t c : text) {
      if (!IsHexDigit(c)) break;
      // OR-ing with 0x20 lowercases A to F, so 'B' becomes 'b' - 'a' + 10 = 11.
      const std::uint32_t digit = c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
      // Parsing stops at the first non-hex character, and high bits are shifted out past 32; the
      // caller masks the result to the word size.
      value = value << 4 | digit;
    }
    return value;
  }
  // Text of any length other than 1 or 2, including empty text, is taken as "ER".
  const std::u16string used = text.size() == 1 || text.size() == 2 ? text : u"ER";
  // A 13- to 24-bit word packs the first character into the high byte and the second, or 0, into
  // the low byte; any other size takes the first character's code alone.
  if (MiddleWordSize(wordSize)) return std::uint32_t{used[0]} << 8 | (used.size() > 1 ? used[1] : 0u);
  return used[0];
}
