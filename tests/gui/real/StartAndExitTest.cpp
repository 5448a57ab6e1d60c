// What a person sees when the program starts with a file and after it ends.
#include <algorithm>
#include <fstream>

#include "RealProgram.h"
#include "app/host/Host.h"
#include "app/text/Format.h"
#include "device/Buffer.h"
#include "patterns/PatternDocument.h"
#include "ui/MainFrame.h"
#include "ui/grid/MyGridCtrl.h"

namespace {

using StartAndExit = RealProgram;

// Only a whole line that matches exactly counts; a line that merely contains the text does not.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Reads address 0 of the DUT buffer through Host(), so it is only called on the main thread,
// through OnMain or inside a WaitFor condition.
std::uint32_t FirstWord() { return Host().DutBuffer().Read(0); }

TEST_F(StartAndExit, PatternOnTheCommandLineKeepsTheWindowAndAsksForADevice) {
  const std::string pattern = TempPath("some.hex");
  // A hex file with the end-of-file record alone, so it opens as a pattern but holds no data.
  std::ofstream(pattern) << ":00000001FF\n";
  Run({"--box=sim:chip=24C02", pattern}, [&] {
    // Both must hold at once: a modal prompt while the main window is already shown, not a prompt
    // that comes before the window.
    ASSERT_TRUE(WaitFor("the open-device prompt over the shown main window",
                        [] { return InModalLoop() && Frame() && Frame()->IsShown(); }));
    EXPECT_TRUE(HasLine(OnMain([] { return OutputLines(); }), calvex::ToUtf8(CPatternDocument::kHexNeedsDeviceLog)));
    Press(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor("the prompt closed", [] { return !InModalLoop(); }));
    Settle();
    EXPECT_TRUE(OnMain([] { return Frame() && Frame()->IsShown(); })) << "the program stays up";
  });
}

TEST_F(StartAndExit, ChipWrittenInTheWindowIsReadBackInTheNextRun) {
  // Appended to the box option of both runs, so the simulated chip's contents outlive the first
  // child process and the second run sees them.
  const std::string state = ",state=" + TempPath("box.state");
  RunWithGrid(
      "24C02", "24C02.dev",
      [&] {
        // The typed 0x41 is expected at address 0, so this cell holds the first word.
        MoveCursorTo(1, CHexGridModel::kFirstHexColumn);
        Type("41");
        ASSERT_TRUE(WaitFor("0x41 in the buffer", [] { return FirstWord() == 0x41; }));
        // Counted first so that any later output line shows that the write reported.
        const std::size_t before = OnMain([] { return OutputLines().size(); });
        ClickDeviceFunction(u"Write");
        ASSERT_TRUE(WaitFor("the write reported", [before] { return OutputLines().size() > before; }));
        Settle();
      },
      state);
  RunWithGrid(
      "24C02", "24C02.dev",
      [&] {
        // A new run starts with an empty buffer, so 0x41 after Read can only come from the chip
        // state the first run left.
        ASSERT_EQ(OnMain(FirstWord), 0u);
        ClickDeviceFunction(u"Read");
        EXPECT_TRUE(WaitFor("the chip's 0x41 read into the buffer", [] { return FirstWord() == 0x41; }));
      },
      state);
}

TEST_F(StartAndExit, GridHasTheKeyboardAtStartUp) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    // Typing before the grid has the keyboard would send the keys to another window.
    ASSERT_TRUE(WaitFor("the grid focused", [] { return wxWindow::FindFocus() == ActiveGrid(); }));
    Type("7E");
    EXPECT_TRUE(WaitFor("0x7E typed into the first word", [] { return FirstWord() == 0x7E; }));
  });
}

}  // namespace
