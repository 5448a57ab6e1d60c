// The hex grid control and its views under a real display (Xvfb).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "Screenshot.h"
#include "app/host/Host.h"
#include "device/Buffer.h"
#include "ui/grid/HexaGridView.h"
#include "ui/grid/InPlaceEdit.h"
#include "ui/grid/MyGridCtrl.h"

namespace {

// Each test gets a new frame over a member buffer of 256 words of 8 bits. The grid holds that
// buffer by reference and follows its notifications.
class MyGridCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(256, 8); }
  void TearDown() override {
    // A test that lets the grid close the frame sets frame to null, so the frame is not destroyed
    // a second time.
    if (frame) frame->Destroy();
    Settle();
  }

  // The word size and the size are both set before the grid is created, so its first layout sees
  // the buffer's final shape.
  void Open(std::uint32_t words, int bits) {
    buffer.SetWordSize(bits);
    buffer.Resize(words);
    frame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(900, 600));
    grid = new CMyGridCtrl(buffer);
    ASSERT_TRUE(grid->Create(frame, wxID_ANY, wxPoint(0, 0), frame->GetClientSize()));
    // Close requests are counted here instead of closing the frame.
    grid->SetCloseHandler([this] { ++closeRequests; });
    frame->Show();
    // Let the frame's activation (a window manager's comes a little later),
    // its last size and its focus events pass before a test opens an editor:
    // a size change the window manager makes later would end the edit.
    PumpUntil([this] { return frame->IsActive(); });
    Pump(200);
    Settle();
    grid->SetFocus();
    Settle();
  }
  // Runs the calls the grid and its editors post to themselves (closing an
  // editor), without the display's events: on a display without a window
  // manager focus changes arrive at random and would end edits.
  static void RunPosted() { wxTheApp->ProcessPendingEvents(); }
  // Keys go to the open editor, else to the grid, as the keyboard focus would.
  wxWindow* Target() const { return grid->Editor() ? static_cast<wxWindow*>(grid->Editor()) : grid; }
  // Each character becomes a char event with both the key code and the Unicode character set.
  // Target is picked again for every character, so a first key that opens an editor sends the
  // following keys into that editor.
  void Type(const std::u16string& text) {
    for (char16_t c : text) {
      wxKeyEvent event(wxEVT_CHAR);
      event.m_keyCode = c;
      event.m_uniChar = c;
      wxWindow* target = Target();
      event.SetEventObject(target);
      target->GetEventHandler()->ProcessEvent(event);
    }
    // Posted calls run once, after the whole text, so an editor the last key closed is gone by the
    // time the test checks.
    RunPosted();
  }
  void Press(int code, bool ctrl = false) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.m_controlDown = ctrl;
    wxWindow* target = Target();
    event.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(event);
    RunPosted();
  }
  GridCell Cursor() const { return {grid->CursorRow(), grid->CursorColumn()}; }
  // Makes exactly n data rows fully visible.
  void ShowDataRows(int n) {
    const CHexGridModel& m = grid->Model();
    // The height is the header plus n data rows plus half a row, and the partial row is not fully
    // visible. With a 20-pixel header and 16-pixel rows, n = 4 gives 20 + 64 + 8 = 92.
    grid->SetClientSize(800, m.HeaderRowHeight() + n * m.DataRowHeight() + m.DataRowHeight() / 2);
    Settle();
    ASSERT_EQ(grid->GetFullyVisibleRows(grid->ClientGridRect()).count, static_cast<std::uint32_t>(n));
  }

  CBuffer buffer;
  wxFrame* frame = nullptr;
  CMyGridCtrl* grid = nullptr;
  int closeRequests = 0;
};

// Row 0 and column 0 are headers, so the first word sits at (1, 1). 256 words at 16 per row make
// 16 data rows plus the header, 17 rows in all. Hex cells are columns 1 to 16 and character cells
// start at column 18, 34 columns in all.
TEST_F(MyGridCtrlTest, StartsOnTheFirstWordWithCountsAndMeasuredSizes) {
  EXPECT_EQ(Cursor(), (GridCell{1, 1}));
  EXPECT_EQ(grid->ColumnCount(), 34u);
  EXPECT_EQ(grid->RowCount(), 17u);
  EXPECT_GT(grid->Model().HexCellWidth(), 1);
  EXPECT_GT(grid->Model().DataRowHeight(), 1);
  EXPECT_GE(grid->Model().HexCellWidth(), grid->Model().CharCellWidth());
  GridRect r;
  ASSERT_TRUE(grid->GetCellRect(1, 1, r));
  EXPECT_EQ(r.left, grid->Model().AddressColumnWidth());
  EXPECT_EQ(r.top, grid->Model().HeaderRowHeight());
}

TEST_F(MyGridCtrlTest, TypingTwoHexDigitsWritesTheWordAndMovesRight) {
  // The difference flag is set first, so the test can see the edit clear it.
  buffer.WriteFlag(0, 1);
  Type(u"4");
  ASSERT_TRUE(grid->Editing());
  // With 8-bit words, two hex digits fill the cell. One digit leaves the editor open and the
  // buffer unchanged.
  EXPECT_EQ(buffer.Read(0), 0u) << "not committed before the limit";
  Type(u"1");
  EXPECT_FALSE(grid->Editing());
  EXPECT_EQ(buffer.Read(0), 0x41u);
  EXPECT_EQ(buffer.ReadFlag(0), 0) << "editing clears the difference mark";
  // 0x41 shows as A in the same word's character cell, column 18.
  EXPECT_EQ(grid->GetCellText(1, 18), u"A");
  EXPECT_EQ(Cursor(), (GridCell{1, 2}));
}

TEST_F(MyGridCtrlTest, NonHexLetterInAHexCellDoesNothing) {
  buffer.Write(0, 0x12);
  Type(u"z");
  EXPECT_FALSE(grid->Editing());
  EXPECT_EQ(buffer.Read(0), 0x12u);
  EXPECT_EQ(Cursor(), (GridCell{1, 1}));
  // Inside a hex editor the letter is refused as well.
  Type(u"3z");
  ASSERT_TRUE(grid->Editing());
  EXPECT_EQ(grid->Editor()->GetValue(), "3");
}

TEST_F(MyGridCtrlTest, CharacterCellTakesAnyLetterAndMovesOnAtOnce) {
  // Tab moves from the first hex cell to the first character cell, column 18.
  Press(WXK_TAB);
  ASSERT_EQ(Cursor(), (GridCell{1, 18}));
  Type(u"z");
  EXPECT_FALSE(grid->Editing());
  // 'z' is 0x7A. One character fills an 8-bit word, so no editor stays open and the cursor moves
  // on.
  EXPECT_EQ(buffer.Read(0), 0x7Au);
  EXPECT_EQ(Cursor(), (GridCell{1, 19}));
}

TEST_F(MyGridCtrlTest, SpaceOpensTheCharacterEditorWithItsTextSelected) {
  buffer.Write(0, u'Q');
  Press(WXK_TAB);
  // A space here does not write 0x20. It opens the editor on the current character.
  Type(u" ");
  ASSERT_TRUE(grid->Editing());
  EXPECT_EQ(grid->Editor()->GetValue(), "Q");
  EXPECT_EQ(grid->Editor()->GetStringSelection(), "Q");
  EXPECT_EQ(buffer.Read(0), u'Q');
}

TEST_F(MyGridCtrlTest, EscapeKeepsWordAndFlag) {
  struct Case {
    const char* name;
    std::uint32_t column;
    const char16_t* typed;
  };
  // The hex edit is opened by a digit, and the character edit by Enter, which opens the editor
  // without writing anything.
  const Case cases[] = {{"hex", 1, u"7"}, {"character", 18, u"\r"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buffer.Write(0, 0x55);
    buffer.WriteFlag(0, 1);
    grid->SetCursorCell(1, c.column);
    Type(c.typed);
    ASSERT_TRUE(grid->Editing());
    // \x1B is the Escape character, sent as a char event.
    Type(u"\x1B");
    EXPECT_FALSE(grid->Editing());
    EXPECT_EQ(buffer.Read(0), 0x55u);
    EXPECT_EQ(buffer.ReadFlag(0), 1);
    EXPECT_EQ(Cursor(), (GridCell{1, c.column}));
  }
}

TEST_F(MyGridCtrlTest, ArrowsEndAKeyStartedEditAndMoveOn) {
  Type(u"A");
  ASSERT_TRUE(grid->Editing());
  Press(WXK_DOWN);
  EXPECT_FALSE(grid->Editing());
  // The single digit A, committed by the arrow key, gives 0x0A, and the cursor moves down one row
  // in the same column.
  EXPECT_EQ(buffer.Read(0), 0xAu);
  EXPECT_EQ(Cursor(), (GridCell{2, 1}));
}

// 16-bit words take two characters, so 0x4142 reads as AB. Backspace opens the editor with the
// last character removed, leaving A, and Enter commits it as 0x4100, with A in the high byte.
TEST_F(MyGridCtrlTest, BackspaceStartDeletesTheLastCharacter) {
  buffer.SetWordSize(16);
  buffer.Resize(16);
  buffer.Write(0, 0x4142);
  grid->SetCursorCell(1, 18);
  Type(u"\b");
  ASSERT_TRUE(grid->Editing());
  EXPECT_EQ(grid->Editor()->GetValue(), "A");
  Type(u"\r");
  EXPECT_EQ(buffer.Read(0), 0x4100u);
  EXPECT_EQ(Cursor(), (GridCell{1, 18})) << "Enter does not move";
}

// Right from the last hex column, 16, wraps to the first cell of the next row. On the last data
// row, 16, the cursor stays where it is.
TEST_F(MyGridCtrlTest, RightAtTheRowEnd) {
  grid->SetCursorCell(1, 16);
  Press(WXK_RIGHT);
  EXPECT_EQ(Cursor(), (GridCell{2, 1}));
  grid->SetCursorCell(16, 16);
  Press(WXK_RIGHT);
  EXPECT_EQ(Cursor(), (GridCell{16, 16}));
}

// PageDown moves one row less than the number of fully visible rows, but at least one. From row 5
// it reaches 6 with one row visible and 8 with four. PageUp moves back the same distance.
TEST_F(MyGridCtrlTest, PageKeysWithOneAndFourFullyVisibleRows) {
  struct Case {
    int rows;
    std::uint32_t afterPageDown;
  };
  for (const Case& c : {Case{1, 6}, Case{4, 8}}) {
    SCOPED_TRACE(c.rows);
    ShowDataRows(c.rows);
    grid->SetCursorCell(5, 3);
    Press(WXK_PAGEDOWN);
    EXPECT_EQ(Cursor(), (GridCell{c.afterPageDown, 3}));
    Press(WXK_PAGEUP);
    EXPECT_EQ(Cursor(), (GridCell{5, 3}));
  }
}

// Row 4 is the last of the four fully visible rows. Moving down scrolls row 5 to the top, and the
// scroll position 4 counts data rows from 0.
TEST_F(MyGridCtrlTest, MovingBelowTheScreenScrollsTheCursorRowToTheTop) {
  ShowDataRows(4);
  grid->SetCursorCell(4, 1);
  EXPECT_EQ(grid->GetFirstScrolledRow(), 1u);
  Press(WXK_DOWN);
  EXPECT_EQ(grid->GetFirstScrolledRow(), 5u);
  EXPECT_EQ(grid->GetScrollPos(wxVERTICAL), 4);
}

TEST_F(MyGridCtrlTest, BufferChangesRelayoutOrClose) {
  // 300 words need 19 data rows (18 full rows plus 12 words), 20 with the header. Addresses up to
  // 299 fit in three hex digits, hence %03X.
  buffer.Resize(300);
  EXPECT_EQ(grid->RowCount(), 20u);
  EXPECT_EQ(grid->Model().AddressFormat(), u"%03X");
  buffer.SetWordSize(16);
  // The word-size change is followed by an explicit notification with the word-size hint, after
  // which the hex format widens to four digits.
  buffer.Notify(kHintWordSizeChanged, nullptr);
  EXPECT_EQ(grid->Model().HexFormat(), u"%04X");
  EXPECT_EQ(closeRequests, 0);
  // A resize to zero words asks for a close through the handler.
  buffer.Resize(0);
  EXPECT_EQ(closeRequests, 1);
}

TEST_F(MyGridCtrlTest, NotificationEndsAnOpenEditFirst) {
  // Any buffer notification, here a write to another word, first commits the open edit, so the 7
  // lands in word 0.
  Type(u"7");
  ASSERT_TRUE(grid->Editing());
  buffer.Write(5, 0x99);
  EXPECT_FALSE(grid->Editing());
  EXPECT_EQ(buffer.Read(0), 0x7u);
}

TEST_F(MyGridCtrlTest, EmptyBufferClosesTheWindowThatHoldsTheGrid) {
  // With no close handler set, the grid closes the frame that holds it.
  grid->SetCloseHandler({});
  bool closed = false;
  frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    closed = true;
    event.Skip();
  });
  buffer.Resize(0);
  EXPECT_FALSE(closed) << "the close is posted, not done inside the notification";
  Settle();
  EXPECT_TRUE(closed);
  // The frame is gone after the close, so TearDown must not destroy it.
  frame = nullptr;
}

TEST_F(MyGridCtrlTest, SixteenMegawordBufferScrollsToTheEnd) {
  buffer.SetWordSize(32);
  // 16 << 20 is 16,777,216 words of 32 bits. At 16 per row that makes 1 << 20 data rows, plus the
  // header.
  buffer.Resize(16u << 20);
  buffer.Write((16u << 20) - 1, 0xCAFEF00D);
  EXPECT_EQ(grid->RowCount(), 1u + (1u << 20));
  // Ctrl+End moves to the last word, at row 1 << 20 and column 16.
  Press(WXK_END, true);
  EXPECT_EQ(Cursor(), (GridCell{1u << 20, 16}));
  // The last row starts at address ((1 << 20) - 1) * 16 = 0xFFFFF0.
  EXPECT_EQ(grid->GetCellText(1u << 20, 0), u"FFFFF0");
  EXPECT_EQ(grid->GetCellText(1u << 20, 16), u"CAFEF00D");
  GridRect r;
  EXPECT_TRUE(grid->GetCellRect(1u << 20, 16, r));
  // There is no assertion after Refresh and Update, so the test only needs painting at the last
  // row's scroll position to finish.
  grid->Refresh();
  grid->Update();
}

// The view creates its grid only in InitialUpdate, and the grid it creates works on the host's DUT
// buffer.
TEST(GridViewTest, HostsAGridOverTheDutBufferThatFollowsTheViewSize) {
  Host().DutBuffer().SetWordSize(8);
  Host().DutBuffer().Resize(4096);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(800, 500));
  auto* view = new CHexaGridView();
  ASSERT_TRUE(view->Create(frame, wxID_ANY, wxPoint(0, 0), frame->GetClientSize()));
  EXPECT_EQ(view->Grid(), nullptr);
  view->InitialUpdate();
  ASSERT_NE(view->Grid(), nullptr);
  EXPECT_EQ(view->Grid()->GetId(), CGridView::kGridId);
  EXPECT_EQ(&view->Grid()->Buffer(), &Host().DutBuffer());
  frame->Show();
  view->SetSize(0, 0, 600, 300);
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(view->Grid()->GetSize(), wxSize(600, 300));
  // 4096 words at 16 per row make 256 data rows, which is the vertical scroll range.
  EXPECT_EQ(view->Grid()->GetScrollRange(wxVERTICAL), 256);
  frame->Destroy();
  wxTheApp->ProcessPendingEvents();
  // The host's buffer outlives this test, so it is shrunk to 256 words before the test ends.
  Host().DutBuffer().Resize(256);
}

}  // namespace
