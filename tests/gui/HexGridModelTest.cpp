// Layout, cell texts, cursor moves and edit values of the hex grid, on a real
// buffer and a fixed-pitch stand-in for the font.
#include <gtest/gtest.h>

#include "device/Buffer.h"
#include "ui/grid/HexGridModel.h"

namespace {

// Every character 8 pixels wide and 13 high.
TextExtent FixedPitch(const std::u16string& text) { return {8 * static_cast<int>(text.size()), 13}; }

// The word size is set before resizing, and Measure runs last so formats and widths reflect both.
class HexGridModelTest : public ::testing::Test {
 protected:
  void SetSize(std::uint32_t words, int bits) {
    buffer.SetWordSize(bits);
    buffer.Resize(words);
    model.Measure(FixedPitch);
  }
  CBuffer buffer;
  CHexGridModel model{buffer};
};

// ceil(300 / 16) = 19 data rows plus the header row gives 20. The last address, 0x12B, needs three
// digits. Row 19 starts at 18 x 16 = 288 = 0x120, whose byte is 0x20 (a space). Byte 299 holds
// 0x2B, shown as "+" in column 29.
TEST_F(HexGridModelTest, ThreeHundredBytesGiveNineteenDataRows) {
  SetSize(300, 8);
  for (std::uint32_t i = 0; i < 300; ++i) buffer.Write(i, i);
  EXPECT_EQ(model.RowCount(), 20u);
  EXPECT_EQ(model.AddressFormat(), u"%03X");
  EXPECT_EQ(model.HexFormat(), u"%02X");
  EXPECT_EQ(model.GetCellText(19, 0), u"120");
  EXPECT_EQ(model.GetCellText(19, 1), u"20");
  EXPECT_EQ(model.GetCellText(19, 12), u"2B");
  EXPECT_EQ(model.GetCellText(19, 18), u" ");
  EXPECT_EQ(model.GetCellText(19, 29), u"+");
  // Columns 13 to 16 and 30 to 33 lie past the last byte: empty and not data cells, yet still
  // inside the data area.
  for (std::uint32_t column : {13u, 16u, 30u, 33u}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(model.GetCellText(19, column), u"");
    EXPECT_FALSE(model.IsDataCell(19, column));
    EXPECT_TRUE(model.IsDataAreaCell(19, column));
  }
  EXPECT_TRUE(model.IsDataCell(19, 12));
  EXPECT_FALSE(model.IsDataAreaCell(20, 1)) << "beyond the row count";
}

TEST_F(HexGridModelTest, FixedTextsOfHeadersAddressesAndSeparator) {
  // With 256 bytes the last address is 0xFF, so two digits are enough.
  SetSize(256, 8);
  EXPECT_EQ(model.AddressFormat(), u"%02X");
  EXPECT_EQ(model.GetCellText(0, 0), u"");
  EXPECT_EQ(model.GetCellText(0, 1), u"00");
  EXPECT_EQ(model.GetCellText(0, 16), u"0F");
  // Column 0 holds addresses, 1 to 16 the hex words, 17 an empty separator and 18 to 33 the
  // characters. Both headers count offsets 00 to 0F.
  EXPECT_EQ(model.GetCellText(0, 18), u"00");
  EXPECT_EQ(model.GetCellText(0, 33), u"0F");
  EXPECT_EQ(model.GetCellText(0, 17), u"");
  EXPECT_EQ(model.GetCellText(16, 17), u"");
  // Row 16 starts at (16 - 1) x 16 = 0xF0.
  EXPECT_EQ(model.GetCellText(16, 0), u"F0");
}

TEST_F(HexGridModelTest, FormatsAndSizesFollowWordSizeAndBufferSize) {
  struct Case {
    const char* name;
    std::uint32_t words;
    int bits;
    const char16_t* hexFormat;
    const char16_t* addressFormat;
    int hexWidth, charWidth, addressWidth, rowHeight, headerHeight;
  };
  // Digit boxes are 8 px per digit + 2; character columns measure ".%02X" (3
  // characters) or, for 13-24 bits, "%03X"; hex columns are never narrower.
  const Case cases[] = {
      {"4 bits", 16, 4, u"%01X", u"%01X", 24, 24, 10, 15, 15},
      {"8 bits, 16 words", 17, 8, u"%02X", u"%02X", 24, 24, 18, 15, 15},
      {"12 bits", 4096, 12, u"%03X", u"%03X", 26, 24, 26, 15, 15},
      {"16 bits", 65537, 16, u"%04X", u"%05X", 34, 24, 42, 15, 15},
      {"24 bits", 1, 24, u"%06X", u"%01X", 50, 24, 10, 15, 15},
      {"32 bits, 16M words", 16u << 20, 32, u"%08X", u"%06X", 66, 24, 50, 15, 15},
  };
  // Examples: 16-bit words give 4 x 8 + 2 = 34. Words 65537 end at address 0x10000, five digits,
  // so 42. Rows are 13 + 2 = 15 high. Column 34 is past the columns and reports the address width.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSize(c.words, c.bits);
    EXPECT_EQ(model.HexFormat(), c.hexFormat);
    EXPECT_EQ(model.AddressFormat(), c.addressFormat);
    EXPECT_EQ(model.HeaderFormat(), u"%02X");
    EXPECT_EQ(model.HexCellWidth(), c.hexWidth);
    EXPECT_EQ(model.CharCellWidth(), c.charWidth);
    EXPECT_EQ(model.AddressColumnWidth(), c.addressWidth);
    EXPECT_EQ(model.DataRowHeight(), c.rowHeight);
    EXPECT_EQ(model.HeaderRowHeight(), c.headerHeight);
    EXPECT_EQ(model.GetColumnWidth(17), 10);
    EXPECT_EQ(model.GetColumnWidth(34), c.addressWidth) << "beyond the columns";
  }
}

TEST_F(HexGridModelTest, CharacterTexts) {
  struct Case {
    const char* name;
    int bits;
    std::uint32_t word;
    const char16_t* text;
  };
  const Case cases[] = {
      {"16 bits, two letters", 16, 0x4142, u"AB"},
      {"16 bits, control byte high", 16, 0x0041, u".A"},
      {"16 bits, 0x7F low", 16, 0x417F, u"A."},
      {"8 bits, letter", 8, 0x41, u"A"},
      {"8 bits, tilde", 8, 0x7E, u"~"},
      {"8 bits, above 0x7E", 8, 0x80, u"."},
      {"12 bits, below 256", 12, 0x5A, u"Z"},
      {"12 bits, 256 and above", 12, 0x141, u"."},
      {"24 bits, one character only", 24, 0x4142, u"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSize(16, c.bits);
    buffer.Write(0, c.word);
    // Column 18 is the first character cell. Bytes from 0x20 to 0x7E show as themselves and others
    // as ".". A 16-bit word shows its high byte first. Words of 12 and 24 bits show one character,
    // and only values below 256 are printable.
    EXPECT_EQ(model.GetCellText(1, 18), c.text);
  }
}

TEST(HexGridEditValue, TextsBecomeWords) {
  struct Case {
    const char* name;
    bool hex;
    const char16_t* text;
    int bits;
    std::uint32_t value;
  };
  // Hex text is read as digits, and an empty hex text gives 0. In character mode with 16 bits, the
  // first character goes into the high byte, so "A" gives 0x4100.
  const Case cases[] = {
      {"hex digits", true, u"41", 8, 0x41},
      {"lower-case hex", true, u"ab", 8, 0xAB},
      {"empty hex", true, u"", 8, 0},
      {"eight hex digits", true, u"DEADBEEF", 32, 0xDEADBEEF},
      {"one character", false, u"z", 8, 0x7A},
      {"two characters, 16 bits", false, u"AB", 16, 0x4142},
      {"one character, 16 bits", false, u"A", 16, 0x4100},
      {"two characters, 8 bits use the first", false, u"AB", 8, 0x41},
      {"empty character text", false, u"", 8, 0x45},
      {"three characters, 16 bits", false, u"ABC", 16, 0x4552},
      {"three characters, 32 bits", false, u"ABC", 32, 0x45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CHexGridModel::EditValue(c.hex, c.text, c.bits), c.value);
  }
}

TEST(HexGridEditRules, LimitsAndStartKeys) {
  // Hex limits go by word size: 2 for 8 bits, 6 for 17 bits. Character limits are 1 up to 12 bits,
  // 2 from 13 to 24 bits, and 3 from 25 bits.
  EXPECT_EQ(CHexGridModel::CharLimit(true, 8), 2);
  EXPECT_EQ(CHexGridModel::CharLimit(true, 17), 6);
  EXPECT_EQ(CHexGridModel::CharLimit(false, 12), 1);
  EXPECT_EQ(CHexGridModel::CharLimit(false, 13), 2);
  EXPECT_EQ(CHexGridModel::CharLimit(false, 24), 2);
  EXPECT_EQ(CHexGridModel::CharLimit(false, 25), 3);
  struct Case {
    char16_t key;
    EditStart action;
  };
  // Backspace (8) deletes the last character. Codes 1 and 13 put the caret at the end, codes 9 up
  // to 40 select everything, and 41 and the printable keys tested replace the text.
  const Case cases[] = {{1, EditStart::CaretAtEnd}, {13, EditStart::CaretAtEnd}, {8, EditStart::DeleteLast},
                        {9, EditStart::SelectAll},  {32, EditStart::SelectAll},  {40, EditStart::SelectAll},
                        {41, EditStart::Replace},   {u'z', EditStart::Replace},  {u'4', EditStart::Replace}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    EXPECT_EQ(CHexGridModel::StartAction(c.key), c.action);
  }
}

TEST(HexGridNavigate, KeysMoveTheCursor) {
  // 20 rows (19 data rows); rows 5..8 fully visible, columns 3..10.
  const GridView view{20, 5, 3, {5, 4}, {3, 8}};
  const GridView oneRow{20, 5, 3, {5, 1}, {3, 1}};
  struct Case {
    const char* name;
    GridKey key;
    bool ctrl;
    GridCell from;
    GridCell to;
    const GridView* view = nullptr;
  };
  // Hex and character columns sit 17 apart, so Tab swaps 4 and 21. Right at column 16 wraps to
  // column 1 of the next row, and Left at 18 wraps to 33 of the row above. Cursor moves stop at
  // row 1 and row 19.
  const Case cases[] = {
      {"right", GridKey::Right, false, {3, 4}, {3, 5}},
      {"right at the row end", GridKey::Right, false, {3, 16}, {4, 1}},
      {"right at the end of the last row", GridKey::Right, false, {19, 16}, {19, 16}},
      {"right at the end of the character area", GridKey::Right, true, {3, 33}, {4, 18}},
      {"left at the row start", GridKey::Left, false, {3, 18}, {2, 33}},
      {"left on the first data row", GridKey::Left, false, {1, 1}, {1, 1}},
      {"tab to characters", GridKey::Tab, false, {3, 4}, {3, 21}},
      {"tab back to hex", GridKey::Tab, false, {3, 21}, {3, 4}},
      {"up stops below the header", GridKey::Up, false, {1, 4}, {1, 4}},
      {"down stops at the last row", GridKey::Down, false, {19, 4}, {19, 4}},
      {"home", GridKey::Home, false, {7, 25}, {7, 18}},
      {"ctrl home", GridKey::Home, true, {7, 25}, {1, 18}},
      {"end", GridKey::End, false, {7, 5}, {7, 16}},
      {"ctrl end", GridKey::End, true, {7, 5}, {19, 16}},
      {"page down, four fully visible", GridKey::PageDown, false, {7, 5}, {10, 5}},
      {"page down, one fully visible", GridKey::PageDown, false, {7, 5}, {8, 5}, &oneRow},
      {"page down stops at the last row", GridKey::PageDown, false, {18, 5}, {19, 5}},
      {"page up stops at the first data row", GridKey::PageUp, false, {3, 5}, {1, 5}},
      {"page up, four fully visible", GridKey::PageUp, false, {7, 5}, {4, 5}},
      {"ctrl page up", GridKey::PageUp, true, {7, 9}, {5, 3}},
      {"ctrl page down", GridKey::PageDown, true, {6, 5}, {8, 10}},
      {"ctrl page down, one column fully visible", GridKey::PageDown, true, {6, 5}, {5, 5}, &oneRow},
      {"other keys stay", GridKey::Other, false, {6, 5}, {6, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CHexGridModel::Navigate(c.key, c.ctrl, c.from, c.view ? *c.view : view), c.to);
  }
}

}  // namespace
