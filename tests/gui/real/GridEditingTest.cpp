// Editing the device's buffer in the grid with the keyboard at a person's pace.
#include <sstream>

#include "RealProgram.h"
#include "app/host/Host.h"
#include "device/Buffer.h"
#include "ui/MainFrame.h"
#include "ui/grid/InPlaceEdit.h"
#include "ui/grid/MyGridCtrl.h"

namespace {

// Row 0 holds the column headers, as the cell table in MainWindowTest shows, so the first row of
// words is 1; an edit on this row lands in word 0, which the tests read back with Word(0).
constexpr std::uint32_t kFirstRow = 1;
constexpr std::uint32_t kHex = CHexGridModel::kFirstHexColumn;
constexpr std::uint32_t kChar = CHexGridModel::kFirstCharColumn;

// The helpers read the host's buffer and the grid. WaitFor runs its condition on the main thread
// through OnMain, so these helpers are called from inside such conditions or inside OnMain
// lambdas, never straight from the test's own thread.
class GridEditing : public RealProgram {
 protected:
  /// Opens an editor on the cell with the mouse, as a second click does.
  void OpenByMouse(std::uint32_t row, std::uint32_t column) {
    // MoveCursorTo leaves the cursor on the cell with no editor open. The click that follows is
    // then a second click on the cursor's cell, and that is what opens the editor.
    MoveCursorTo(row, column);
    ClickCell(row, column);
    ASSERT_TRUE(WaitFor("an editor open", [] { return ActiveGrid()->Editing(); }));
  }

  static std::uint32_t Word(std::uint32_t index) { return Host().DutBuffer().Read(index); }
  static std::uint8_t Flag(std::uint32_t index) { return Host().DutBuffer().ReadFlag(index); }
  static GridCell Cursor() { return {ActiveGrid()->CursorRow(), ActiveGrid()->CursorColumn()}; }
  /// What the person sees, for failure messages.
  std::string Seen() {
    // The whole description is built in one trip to the main thread, so the word, cursor, editor
    // text and focus all come from the same moment.
    return OnMain([] {
      std::ostringstream seen;
      // std::dec is restored after the word so that the cursor's row and column print in decimal.
      seen << "first word " << std::hex << Word(0) << std::dec << ", cursor " << Cursor().row << "," << Cursor().column
           << (ActiveGrid()->Editing() ? ", editing \"" + ActiveGrid()->Editor()->GetValue().ToStdString() + "\""
                                       : std::string())
           << ", focus on " << FocusName();
      return seen.str();
    });
  }
};

// A cell's full width of input commits by itself with no Enter. Two hex digits fill a 24C02 word,
// and four fill a 93C46-16 word. A character cell takes one character on the 24C02 and two on the
// 93C46-16: "QR" gives 'Q' = 0x51 in the high byte and 'R' = 0x52 in the low byte, so 0x5152.
TEST_F(GridEditing, TypedFullValueStoresItAndMovesToTheNextCell) {
  const struct {
    const char* chip;
    const char* device;
    std::uint32_t column;
    const char* keys;
    std::uint32_t stored;
  } cases[] = {
      {"24C02", "24C02.dev", kHex, "41", 0x41},        {"24C02", "24C02.dev", kHex, "AB", 0xAB},
      {"24C02", "24C02.dev", kChar, "Q", 0x51},        {"93C46", "93C46-16.dev", kChar, "QR", 0x5152},
      {"93C46", "93C46-16.dev", kHex, "BEEF", 0xBEEF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " typing " + c.keys);
    // Each case starts a fresh program, so every case begins with its own buffer and cursor.
    RunWithGrid(c.chip, c.device, [&] {
      MoveCursorTo(kFirstRow, c.column);
      Type(c.keys);
      EXPECT_TRUE(WaitFor("the value stored and the cursor on the next cell", [&] {
        // The cursor moves on to the cell to the right of the one typed into, and the editor is
        // closed.
        return Word(0) == c.stored && Cursor() == GridCell{kFirstRow, c.column + 1} && !ActiveGrid()->Editing();
      })) << Seen();
      EXPECT_EQ(OnMain([] { return wxWindow::FindFocus() == ActiveGrid(); }), true) << "the grid keeps the keyboard";
    });
  }
}

// The 93C46-16 needs four digits, so "12" leaves the edit open. Enter commits the partial value as
// 0x12 and, unlike a full value, leaves the cursor on the same cell.
TEST_F(GridEditing, EditStaysOpenBetweenKeysUntilAKeyEndsIt) {
  RunWithGrid("93C46", "93C46-16.dev", [&] {
    MoveCursorTo(kFirstRow, kHex);
    Type("12");
    // Two of four digits typed, at a person's pace: the editor is still there.
    ASSERT_TRUE(OnMain([] { return ActiveGrid()->Editing(); }));
    EXPECT_EQ(OnMain([] { return ActiveGrid()->Editor()->GetValue().ToStdString(); }), "12");
    EXPECT_EQ(OnMain([] { return wxWindow::FindFocus() == ActiveGrid()->Editor(); }), true);
    Press(WXK_RETURN);
    EXPECT_TRUE(WaitFor("0x12 stored", [] { return Word(0) == 0x12 && !ActiveGrid()->Editing(); }));
    EXPECT_EQ(OnMain([] { return Cursor(); }), (GridCell{kFirstRow, kHex}));
  });
}

TEST_F(GridEditing, EscapeAndUnchangedCommitKeepTheWordAndItsFlag) {
  const struct {
    const char* name;
    bool backspace;
    int endKey;
  } cases[] = {
      {"Escape after a backspace", true, WXK_ESCAPE},
      {"Enter on the unchanged text", false, WXK_RETURN},
      {"Tab on the unchanged text", false, WXK_TAB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunWithGrid("24C02", "24C02.dev", [&] {
      OnMain([] {
        // Word 0 is given 0x5A with flag 1 before the edit, so the test can check that neither one
        // changes. The lambda's true is discarded.
        Host().DutBuffer().Write(0, 0x5A);
        Host().DutBuffer().WriteFlag(0, 1);
        return true;
      });
      // The editor is opened by mouse, not by typing, so it starts with the word's own text; Enter
      // and Tab then commit that unchanged text.
      OpenByMouse(kFirstRow, kHex);
      // The Backspace makes the text really differ before Escape, so the test shows that Escape
      // throws the change away.
      if (c.backspace) Press(WXK_BACK);
      Press(c.endKey);
      ASSERT_TRUE(WaitFor("the edit ended", [] { return !ActiveGrid()->Editing(); }));
      EXPECT_EQ(OnMain([] { return Word(0); }), 0x5Au);
      EXPECT_EQ(OnMain([] { return Flag(0); }), 1) << "the word still shows that it differs";
    });
  }
}

// After "3" and Alt+C, the editor still holds only "3" and is still open. "D" then completes the
// two 24C02 digits, so 0x3D is stored without any Enter.
TEST_F(GridEditing, AltKeyInTheEditorNeitherTypesNorEndsTheEdit) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    MoveCursorTo(kFirstRow, kHex);
    Type("3");
    Press('C', wxMOD_ALT);
    ASSERT_TRUE(OnMain([] { return ActiveGrid()->Editing(); }));
    EXPECT_EQ(OnMain([] { return ActiveGrid()->Editor()->GetValue().ToStdString(); }), "3");
    Type("D");
    EXPECT_TRUE(WaitFor("0x3D stored", [] { return Word(0) == 0x3D; }));
  });
}

TEST_F(GridEditing, BackspaceInACharacterCellEditsTheText) {
  RunWithGrid("93C46", "93C46-16.dev", [&] {
    OnMain([] {
      // 0x4142 is the two characters "AB". A Backspace on a character cell opens the editor with
      // the last one removed, leaving "A". Typing "Z" then fills the two-character cell as "AZ",
      // which is 0x415A.
      Host().DutBuffer().Write(0, 0x4142);
      return true;
    });
    MoveCursorTo(kFirstRow, kChar);
    Press(WXK_BACK);
    ASSERT_TRUE(OnMain([] { return ActiveGrid()->Editing(); }));
    EXPECT_EQ(OnMain([] { return ActiveGrid()->Editor()->GetValue().ToStdString(); }), "A");
    Type("Z");
    EXPECT_TRUE(WaitFor("0x415A stored", [] { return Word(0) == 0x415A; })) << Seen();
  });
}

}  // namespace
