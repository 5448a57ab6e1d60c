// The main window as a person sees it: its title and where the keyboard goes.
#include "RealProgram.h"
#include "app/host/Host.h"
#include "device/Buffer.h"
#include "ui/MainFrame.h"
#include "ui/grid/MyGridCtrl.h"

namespace {

using MainWindow = RealProgram;

TEST_F(MainWindow, TitleNamesTheActiveDocument) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    EXPECT_TRUE(WaitFor("the document's title in the frame's", [] {
      return Frame()->GetTitle() == "Calvex - DUT/BUFFER: 24C02";
    })) << OnMain([] { return Frame()->GetTitle().ToStdString(); });
  });
}

TEST_F(MainWindow, GridTakesTheKeyboardBackAfterARibbonCommand) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    ClickDeviceFunction(u"Read");
    ASSERT_TRUE(WaitFor("the grid focused after the command", [] { return wxWindow::FindFocus() == ActiveGrid(); }));
    Type("5C");
    EXPECT_TRUE(WaitFor("0x5C typed into the first word", [] { return Host().DutBuffer().Read(0) == 0x5C; }));
  });
}

}  // namespace
