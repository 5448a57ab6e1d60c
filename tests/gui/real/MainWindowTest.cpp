// The main window as a person sees it: its title and where the keyboard goes.
#include "RealProgram.h"
#include "app/host/Host.h"
#include "device/Buffer.h"
#include "ui/MainFrame.h"
#include "ui/grid/GridColours.h"
#include "ui/grid/MyGridCtrl.h"

namespace {

using MainWindow = RealProgram;

// The title is read on the main thread while waiting. If it never matches, the frame's actual
// title is fetched again for the failure message.
TEST_F(MainWindow, TitleNamesTheActiveDocument) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    EXPECT_TRUE(WaitFor("the document's title in the frame's", [] {
      return Frame()->GetTitle() == "Calvex - DUT/BUFFER: 24C02";
    })) << OnMain([] { return Frame()->GetTitle().ToStdString(); });
  });
}

TEST_F(MainWindow, GridTakesTheKeyboardBackAfterARibbonCommand) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    // Clicking a ribbon button takes the keyboard away from the grid. The test expects the grid to
    // take it back by itself, and "5C" to land in word 0 with no cursor move in between.
    ClickDeviceFunction(u"Read");
    ASSERT_TRUE(WaitFor("the grid focused after the command", [] { return wxWindow::FindFocus() == ActiveGrid(); }));
    Type("5C");
    EXPECT_TRUE(WaitFor("0x5C typed into the first word", [] { return Host().DutBuffer().Read(0) == 0x5C; }));
  });
}

}  // namespace

namespace {

TEST_F(MainWindow, GridTextReadsOnEveryFill) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    OnMain([] {
      // Flag 1 on word 1 makes that word's cell a differing one. Word 1 sits in row 1, one column
      // to the right of kFirstHexColumn, which is where the cursor is then put.
      Host().DutBuffer().WriteFlag(1, 1);
      return true;
    });
    MoveCursorTo(1, CHexGridModel::kFirstHexColumn + 1);
    const struct {
      const char* name;
      std::uint32_t row, column;
    } cells[] = {
        {"differing word under the cursor", 1, CHexGridModel::kFirstHexColumn + 1},
        {"column header", 0, CHexGridModel::kFirstHexColumn},
        {"row address", 1, 0},
        {"plain word", 2, CHexGridModel::kFirstHexColumn},
    };
    for (const auto& cell : cells) {
      SCOPED_TRACE(cell.name);
      const double ratio = OnMain([&cell] {
        const CMyGridCtrl::CellColours colours = ActiveGrid()->ColoursOf(cell.row, cell.column);
        // A cell that is not filled is read against the grid's background colour, so each kind of
        // cell is measured against what actually lies behind its text.
        return gridcolours::ContrastRatio(colours.text, colours.filled ? colours.fill : ActiveGrid()->backColor);
      });
      EXPECT_GE(ratio, gridcolours::kReadable);
    }
    // Left moves the cursor to word 0, a plain word. The cursor's cell is then measured against
    // its fill directly.
    Press(WXK_LEFT);
    EXPECT_GE(OnMain([] {
                const CMyGridCtrl::CellColours colours = ActiveGrid()->ColoursOf(1, CHexGridModel::kFirstHexColumn);
                return gridcolours::ContrastRatio(colours.text, colours.fill);
              }),
              gridcolours::kReadable)
        << "plain word under the cursor";
  });
}

}  // namespace
