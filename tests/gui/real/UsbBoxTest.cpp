// The desktop program against a box on a real USB stack. The test runs under
// usb-box-emulator, which puts the simulated box behind an emulated device
// node: the program then reaches it through libusb as it would a real box.
#include <cstdlib>

#include "RealProgram.h"
#include "app/host/Host.h"
#include "device/Buffer.h"
#include "ui/MainFrame.h"
#include "ui/grid/MyGridCtrl.h"

namespace {

using UsbBox = RealProgram;

std::uint32_t FirstWord() { return Host().DutBuffer().Read(0); }

TEST_F(UsbBox, TheWindowWritesAndReadsTheChipThroughLibusb) {
  if (!std::getenv("UMOCKDEV_DIR")) GTEST_SKIP() << "needs the box that usb-box-emulator attaches";
  Run({"--box=usb", ProgramFolder() + "Devices/24C02.dev"}, [&] {
    ASSERT_TRUE(WaitFor("the main window active with the device's grid",
                        [] { return Frame() && Frame()->IsActive() && ActiveGrid() && ActiveGrid()->IsShownOnScreen(); }));
    Settle();
    MoveCursorTo(1, CHexGridModel::kFirstHexColumn);
    Type("41");
    ASSERT_TRUE(WaitFor("0x41 in the buffer", [] { return FirstWord() == 0x41; }));
    ClickDeviceFunction(u"Write");
    Settle();
    MoveCursorTo(1, CHexGridModel::kFirstHexColumn);
    Type("00");
    ASSERT_TRUE(WaitFor("the buffer's word typed back to 0", [] { return FirstWord() == 0; }));
    ClickDeviceFunction(u"Read");
    EXPECT_TRUE(WaitFor("the chip's 0x41 read into the buffer", [] { return FirstWord() == 0x41; }));
    EXPECT_TRUE(OnMain([] {
      const auto lines = OutputLines();
      return !lines.empty() && lines.back() == "Done.";
    })) << "the read ends with its line of success";
  });
}

}  // namespace
