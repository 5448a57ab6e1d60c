// Software write protection of the thermal-sensor chips: the probes that read
// each flag, the set and clear commands with their power-up and the memory
// array restored afterwards, and the dialog's button rules.
#include <gtest/gtest.h>

#include <functional>

#include "../../handlers/thermal/WriteProtectionPanel.h"
#include "FakeSensorPort.h"
#include "HandlerFixture.h"

namespace {

using Trace = std::vector<std::string>;

// Device type handed to the CSensorBox of the fixture below; the sim fixture at the end passes the
// same 2 as a literal.
constexpr std::uint8_t kDeviceType = 2;
// Page size given to each CWriteProtection the fixture builds; the sim tests pass 16 directly.
constexpr std::uint8_t kPageSize = 16;

// Expected power-up traces, spliced into longer traces by Join. Each first drops the supply to 0
// and then raises it to 3300. kPowerUpHigh and kPowerUpLow differ only in the fourth field of the
// second SetConfig. kPowerUpClear differs from kPowerUpHigh only in that SetConfig's first field,
// 114 instead of 116.
const Trace kPowerUpHigh = {"SetConfig 116,1,1,0,0", "SetVCC 0", "SetConfig 116,1,1,1,0", "SetVCC 3300"};
const Trace kPowerUpLow = {"SetConfig 116,1,1,0,0", "SetVCC 0", "SetConfig 116,1,1,0,0", "SetVCC 3300"};
const Trace kPowerUpClear = {"SetConfig 116,1,1,0,0", "SetVCC 0", "SetConfig 114,1,1,1,0", "SetVCC 3300"};
// Expected power-down trace. It ends every operation that powered the chip, including one whose
// probe or command got no answer.
const Trace kPowerDown = {"SetVCC 0", "SetConfig 0,0,1,0,0"};

// Concatenates the traces in the given order, so an expected trace can be assembled from the
// shared power-up and power-down pieces; an empty list gives an empty trace.
Trace Join(std::initializer_list<Trace> parts) {
  Trace all;
  for (const Trace& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class WriteProtectionTest : public ::testing::Test {
 protected:
  // Builds a fresh CWriteProtection for the chip over the shared box and destroys any earlier one.
  // A reference returned by a previous call must therefore not be used after the next call. The
  // optional lets each case pick its chip while the object lives in the fixture.
  CWriteProtection& Protection(const thermal::Variant& chip) {
    protection_.emplace(box, chip, kPageSize);
    return *protection_;
  }

  // Declared before box, so it exists when box is constructed with a reference to it; these two
  // members must keep this order.
  CFakeSensorPort port;
  CSensorBox box{port, kDeviceType};

 private:
  std::optional<CWriteProtection> protection_;
};

// Each flag is read by powering the chip, sending one probe to the flag's address and logging the
// result. An address listed in the port's unacknowledged set is answered with no acknowledgement,
// and the read then returns true.
TEST_F(WriteProtectionTest, EachFlagIsReadByProbingItsAddress) {
  struct Case {
    const char* name;
    thermal::Variant chip;
    std::function<bool(CWriteProtection&)> read;
    std::uint8_t address;
    bool highVoltage;
    bool set;
    const char* line;
  };
  // RSWP and block 0 share 0x62, and PSWP and block 3 share 0x60; blocks 1 and 2 use 0x68 and
  // 0x6A. Reading PSWP is the one case with the low-voltage power-up, while block 3 on the banked
  // chip probes the same 0x60 with the high one.
  const Case cases[] = {
      {"RSWP set", thermal::kKT9120, &CWriteProtection::ReadRswp, 0x62, true, true,
       "Reading RSWP flag ... The flag is set"},
      {"RSWP not set", thermal::kKT9120, &CWriteProtection::ReadRswp, 0x62, true, false,
       "Reading RSWP flag ... The flag is not set"},
      {"PSWP set, without high voltage", thermal::kKT9120, &CWriteProtection::ReadPswp, 0x60, false, true,
       "Reading PSWP flag ... The flag is set"},
      {"PSWP not set", thermal::kKT9120, &CWriteProtection::ReadPswp, 0x60, false, false,
       "Reading PSWP flag ... The flag is not set"},
      {"block 0 set", thermal::kKT9140, [](CWriteProtection& p) { return p.ReadSwp(0); }, 0x62, true, true,
       "Reading SWP flag for block 0 ... The flag is set"},
      {"block 1 not set", thermal::kKT9140, [](CWriteProtection& p) { return p.ReadSwp(1); }, 0x68, true, false,
       "Reading SWP flag for block 1 ... The flag is not set"},
      {"block 2 set", thermal::kKT9140, [](CWriteProtection& p) { return p.ReadSwp(2); }, 0x6A, true, true,
       "Reading SWP flag for block 2 ... The flag is set"},
      {"block 3 set, with high voltage", thermal::kKT9140, [](CWriteProtection& p) { return p.ReadSwp(3); }, 0x60, true,
       true, "Reading SWP flag for block 3 ... The flag is set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty trace with no unanswered address, then marks only its own
    // address when the flag should read as set.
    port.Clear();
    port.unacknowledged.clear();
    if (c.set) port.unacknowledged.insert(c.address);
    EXPECT_EQ(c.read(Protection(c.chip)), c.set);
    char probe[64];
    // Uppercase two-digit hex, so 0x6A prints as 6A as in the port's trace.
    std::snprintf(probe, sizeof probe, "send 94 00 00 00 00 %02X 00 00", c.address);
    // The whole read sits between busy and not busy: pin test first, then power-up, probe, log
    // line and power-down.
    EXPECT_EQ(port.trace, Join({{"busy", "pin test"},
                                c.highVoltage ? kPowerUpHigh : kPowerUpLow,
                                {probe, std::string("log ") + c.line},
                                kPowerDown,
                                {"not busy"}}));
  }
}

// Every set or clear command first sends a 26 request carrying its selection byte, then powers up,
// sends a 25 request, logs and powers down. Only after the power-down does it send the 26 request
// with A0 10, and then it pauses 500 before going idle.
TEST_F(WriteProtectionTest, SetAndClearCommandsRestoreTheMemoryArrayAndPause) {
  struct Case {
    const char* name;
    thermal::Variant chip;
    std::function<void(CWriteProtection&)> run;
    const char* select;
    Trace powerUp;
    const char* line;
  };
  // Clearing the RSWP and clearing all blocks send the same selection byte 66, but only the RSWP
  // clear uses kPowerUpClear. Setting the PSWP is the only command here with the low-voltage
  // power-up.
  const Case cases[] = {
      {"set RSWP", thermal::kKT9120, &CWriteProtection::SetRswp, "62", kPowerUpHigh, "Setting the RSWP ... Done"},
      {"clear RSWP", thermal::kKT9120, &CWriteProtection::ClearRswp, "66", kPowerUpClear, "Clearing the RSWP ... Done"},
      {"set PSWP", thermal::kKT9120, &CWriteProtection::SetPswp, "60", kPowerUpLow, "Setting the PSWP ... Done"},
      {"set block 0", thermal::kKT9140, [](CWriteProtection& p) { p.SetSwp(0); }, "62", kPowerUpHigh,
       "Setting the SWP for block 0 ... Done"},
      {"set block 1", thermal::kKT9140, [](CWriteProtection& p) { p.SetSwp(1); }, "68", kPowerUpHigh,
       "Setting the SWP for block 1 ... Done"},
      {"set block 2", thermal::kKT9140, [](CWriteProtection& p) { p.SetSwp(2); }, "6A", kPowerUpHigh,
       "Setting the SWP for block 2 ... Done"},
      {"set block 3", thermal::kKT9140, [](CWriteProtection& p) { p.SetSwp(3); }, "60", kPowerUpHigh,
       "Setting the SWP for block 3 ... Done"},
      {"clear all blocks", thermal::kKT9140, &CWriteProtection::ClearAllSwp, "66", kPowerUpHigh,
       "Clearing all SWPs ... Done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.Clear();
    c.run(Protection(c.chip));
    EXPECT_EQ(port.trace, Join({{"busy", "pin test", std::string("send 26 02 00 00 00 02 ") + c.select + " 01"},
                                c.powerUp,
                                {"send 25 01 00 00 00 00 00 00", std::string("log ") + c.line},
                                kPowerDown,
                                {"send 26 02 00 00 00 02 A0 10", "pause 500", "not busy"}}));
  }
}

// With the pin test failing, each of the three calls stops right after it, with no power, probe or
// log. Both reads return false even though both addresses are left unanswered.
TEST_F(WriteProtectionTest, AFailedPinTestSkipsTheChip) {
  port.pinsPass = false;
  port.unacknowledged = {0x62, 0x60};
  CWriteProtection& p = Protection(thermal::kKT9120);
  EXPECT_FALSE(p.ReadRswp());
  EXPECT_FALSE(p.ReadPswp());
  p.SetRswp();
  EXPECT_EQ(port.trace,
            (Trace{"busy", "pin test", "not busy", "busy", "pin test", "not busy", "busy", "pin test", "not busy"}));
}

// When the pipes do not open, no request is sent and no line is logged. The read returns false
// even though 0x68 is unanswered.
TEST_F(WriteProtectionTest, PipesThatDoNotOpenSendAndLogNothing) {
  port.pipesWork = false;
  port.unacknowledged = {0x68};
  CWriteProtection& p = Protection(thermal::kKT9140);
  EXPECT_FALSE(p.ReadSwp(1));
  p.SetSwp(1);
  EXPECT_TRUE(port.Only("send").empty());
  EXPECT_TRUE(port.lines.empty());
  // The socket is still powered down after each, and the chip given its time.
  EXPECT_EQ(port.Only("SetVCC 0").size(), 4u);
  // The read does not pause; only the set command does.
  EXPECT_EQ(port.Only("pause"), Trace{"pause 500"});
}

// A probe that gets no reply at all reads the same as an unacknowledged address: the flag counts
// as set.
TEST_F(WriteProtectionTest, ALostProbeReplyReadsAsProtected) {
  port.silent = true;
  EXPECT_TRUE(Protection(thermal::kKT9140).ReadSwp(0));
}

// Blocks 4 and -1 are rejected before busy is raised. Only the error line is logged, and the read
// returns false.
TEST_F(WriteProtectionTest, ABlockTheChipDoesNotHaveNeverReachesIt) {
  CWriteProtection& p = Protection(thermal::kKT9140);
  EXPECT_FALSE(p.ReadSwp(4));
  p.SetSwp(-1);
  EXPECT_EQ(port.trace,
            (Trace{"log ERROR (DoReadSWP): Invalid block (4)!", "log ERROR (DoSetSWP): Invalid block (-1)!"}));
}

// The failed device-type reply is logged twice: once at the selection before the command and again
// at the restoring selection after it. The command still runs, so the PSWP ends up set and the
// port's unacknowledged set is left holding 0x60.
TEST_F(WriteProtectionTest, ASetDeviceReplyWithoutTheEchoIsLoggedAndTheCommandGoesOn) {
  port.setDeviceFails = true;
  Protection(thermal::kKT9120).SetPswp();
  EXPECT_EQ(port.lines, (std::vector<std::u16string>{u"Could not set the device type!!", u"Setting the PSWP ... Done",
                                                     u"Could not set the device type!!"}));
  EXPECT_EQ(port.unacknowledged, (std::set<std::uint8_t>{0x60}));
}

// The dialog's buttons, GUI-free.
class WriteProtectionPanelTest : public WriteProtectionTest {
 protected:
  using Panel = CWriteProtectionPanel;
};

// Opening probes PSWP, then RSWP. Set RSWP is enabled only when neither flag is set, Clear RSWP
// only when RSWP is set and PSWP is clear, and Set PSWP whenever PSWP is clear. An id that is no
// button, such as 1004, is never enabled.
TEST_F(WriteProtectionPanelTest, SingleArrayButtonsFollowBothFlags) {
  struct Case {
    const char* name;
    std::set<std::uint8_t> protectedAddresses;
    bool setRswp, clearRswp, setPswp;
  };
  const Case cases[] = {
      {"nothing protected", {}, true, false, true},
      {"only RSWP", {0x62}, false, true, true},
      {"only PSWP", {0x60}, false, false, false},
      {"both", {0x60, 0x62}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.Clear();
    port.unacknowledged = c.protectedAddresses;
    Panel panel(Protection(thermal::kKT9120));
    panel.Open();
    EXPECT_EQ(port.Only("send 94"), (Trace{"send 94 00 00 00 00 60 00 00", "send 94 00 00 00 00 62 00 00"}));
    EXPECT_EQ(panel.Enabled(Panel::kSetRswp), c.setRswp);
    EXPECT_EQ(panel.Enabled(Panel::kClearRswp), c.clearRswp);
    EXPECT_EQ(panel.Enabled(Panel::kSetPswp), c.setPswp);
    EXPECT_FALSE(panel.Enabled(1004));
  }
}

// Opening probes blocks 0 to 3 in order. Each set button is enabled exactly when its block reads
// clear, and BlockSet reports the opposite. Clear all is enabled in every case.
TEST_F(WriteProtectionPanelTest, BankedButtonsFollowTheirBlock) {
  struct Case {
    const char* name;
    std::set<std::uint8_t> protectedAddresses;
    std::array<bool, 4> enabled;
  };
  const Case cases[] = {
      {"nothing protected", {}, {true, true, true, true}},
      {"block 0", {0x62}, {false, true, true, true}},
      {"blocks 1 and 3", {0x68, 0x60}, {true, false, true, false}},
      {"every block", {0x62, 0x68, 0x6A, 0x60}, {false, false, false, false}},
  };
  // Button ids indexed by block, so buttons[b] pairs with enabled[b] and BlockSet(b).
  const int buttons[] = {Panel::kSetSwp0, Panel::kSetSwp1, Panel::kSetSwp2, Panel::kSetSwp3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.Clear();
    port.unacknowledged = c.protectedAddresses;
    Panel panel(Protection(thermal::kKT9140));
    panel.Open();
    EXPECT_EQ(port.Only("send 94"), (Trace{"send 94 00 00 00 00 62 00 00", "send 94 00 00 00 00 68 00 00",
                                           "send 94 00 00 00 00 6A 00 00", "send 94 00 00 00 00 60 00 00"}));
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(panel.Enabled(buttons[b]), c.enabled[static_cast<std::size_t>(b)]) << "block " << b;
      EXPECT_EQ(panel.BlockSet(b), !c.enabled[static_cast<std::size_t>(b)]) << "block " << b;
    }
    EXPECT_TRUE(panel.Enabled(Panel::kClearAllSwp));
  }
}

// Once PSWP reads set, RSWP is shown clear without its address being probed, and all three
// single-array buttons become disabled.
TEST_F(WriteProtectionPanelTest, SettingThePermanentFlagShowsTheReversibleOneClearWithoutReadingIt) {
  port.unacknowledged = {0x62};
  Panel panel(Protection(thermal::kKT9120));
  panel.Open();
  EXPECT_TRUE(panel.RswpSet());
  port.Clear();
  panel.Press(Panel::kSetPswp);
  EXPECT_TRUE(panel.PswpSet());
  EXPECT_FALSE(panel.RswpSet());
  // The command's own selection and one probe, of the permanent flag only.
  EXPECT_EQ(port.Only("send 94"), Trace{"send 94 00 00 00 00 60 00 00"});
  for (const int id : {Panel::kSetRswp, Panel::kClearRswp, Panel::kSetPswp}) EXPECT_FALSE(panel.Enabled(id)) << id;
}

// After each command the panel reads both flags, PSWP first, and the buttons follow the new state.
// Setting RSWP enables Clear RSWP; clearing it again enables Set RSWP and disables Clear RSWP.
TEST_F(WriteProtectionPanelTest, EachSingleArrayButtonRunsItsCommandAndReadsBothFlags) {
  Panel panel(Protection(thermal::kKT9120));
  panel.Open();
  port.Clear();
  panel.Press(Panel::kSetRswp);
  EXPECT_EQ(port.Only("log"), (Trace{"log Setting the RSWP ... Done", "log Reading PSWP flag ... The flag is not set",
                                     "log Reading RSWP flag ... The flag is set"}));
  EXPECT_TRUE(panel.Enabled(Panel::kClearRswp));
  port.Clear();
  panel.Press(Panel::kClearRswp);
  EXPECT_EQ(port.Only("log"), (Trace{"log Clearing the RSWP ... Done", "log Reading PSWP flag ... The flag is not set",
                                     "log Reading RSWP flag ... The flag is not set"}));
  EXPECT_TRUE(panel.Enabled(Panel::kSetRswp));
  EXPECT_FALSE(panel.Enabled(Panel::kClearRswp));
}

// With PSWP set, every single-array button is disabled. Pressing them then sends nothing, powers
// nothing and logs nothing.
TEST_F(WriteProtectionPanelTest, ADisabledButtonRunsNothing) {
  port.unacknowledged = {0x60};
  Panel panel(Protection(thermal::kKT9120));
  panel.Open();
  port.Clear();
  for (const int id : {Panel::kSetRswp, Panel::kClearRswp, Panel::kSetPswp}) panel.Press(id);
  EXPECT_TRUE(port.trace.empty());
}

// A block's set button reads back only that block's address, while Clear all reads all four. Here
// clearAllClears60 is on, and every set button is enabled after Clear all.
TEST_F(WriteProtectionPanelTest, BankedButtonsReadBackWhatTheyChanged) {
  port.clearAllClears60 = true;
  Panel panel(Protection(thermal::kKT9140));
  panel.Open();
  port.Clear();
  panel.Press(Panel::kSetSwp2);
  EXPECT_EQ(port.Only("send 94"), Trace{"send 94 00 00 00 00 6A 00 00"});
  EXPECT_FALSE(panel.Enabled(Panel::kSetSwp2));
  panel.Press(Panel::kSetSwp3);
  EXPECT_FALSE(panel.Enabled(Panel::kSetSwp3));
  port.Clear();
  panel.Press(Panel::kClearAllSwp);
  EXPECT_EQ(port.Only("send 94").size(), 4u);
  for (const int id : {Panel::kSetSwp0, Panel::kSetSwp1, Panel::kSetSwp2, Panel::kSetSwp3}) {
    EXPECT_TRUE(panel.Enabled(id)) << id;
  }
}

// The single-array chip has three buttons and the banked chip five. A tooltip asked for an id the
// chip has no button for comes back empty.
TEST_F(WriteProtectionPanelTest, ButtonsAndTooltipsOfEachChip) {
  const auto& single = Panel::Buttons(thermal::kKT9120);
  ASSERT_EQ(single.size(), 3u);
  EXPECT_STREQ(single[1].text, "Clear RSWP");
  EXPECT_STREQ(single[1].tipTitle, "Clear RWSP");
  EXPECT_EQ(
      Panel::TipDescription(thermal::kKT9120, Panel::kSetPswp),
      u"Use this button to set the Permanent Software Write Protection feature\nATTENTION! You can not clear this "
      u"flag");
  EXPECT_EQ(Panel::TipDescription(thermal::kKT9140, Panel::kSetSwp2), u"Use this button to set the SWP for block 2");
  EXPECT_EQ(Panel::TipDescription(thermal::kKT9140, Panel::kClearAllSwp),
            u"Use this button to clear the SWP for all blocks");
  EXPECT_EQ(Panel::TipDescription(thermal::kKT9120, 1004), u"");
  EXPECT_EQ(Panel::Buttons(thermal::kKT9140).size(), 5u);
}

// The same over the simulated box with the emulated chips in the socket.
class ProtectionOverSimTest : public HandlerTest {
 protected:
  // Declared before sensorBox, which is built over it with device type 2.
  CQuickSensorApiPort port;
  CSensorBox sensorBox{port, 2};
};

// The same flag rules over the emulated chip. RSWP can be set and cleared repeatedly until PSWP is
// set. After that, setting PSWP logs only its own read, and RSWP is shown clear.
TEST_F(ProtectionOverSimTest, SingleArrayFlagsFollowTheCommands) {
  ASSERT_TRUE(Open("chip=KT9120", "KT9120"));
  CWriteProtection protection(sensorBox, thermal::kKT9120, 16);
  CWriteProtectionPanel panel(protection);
  panel.Open();
  EXPECT_FALSE(panel.RswpSet());
  EXPECT_FALSE(panel.PswpSet());
  panel.Press(CWriteProtectionPanel::kSetRswp);
  EXPECT_TRUE(panel.RswpSet());
  panel.Press(CWriteProtectionPanel::kClearRswp);
  EXPECT_FALSE(panel.RswpSet());
  panel.Press(CWriteProtectionPanel::kSetRswp);
  // Cleared so that the check below sees only the lines of the PSWP command.
  user.lines.clear();
  panel.Press(CWriteProtectionPanel::kSetPswp);
  EXPECT_EQ(user.lines,
            (std::vector<std::u16string>{u"Setting the PSWP ... Done", u"Reading PSWP flag ... The flag is set"}));
  EXPECT_FALSE(panel.RswpSet());
  for (const int id :
       {CWriteProtectionPanel::kSetRswp, CWriteProtectionPanel::kClearRswp, CWriteProtectionPanel::kSetPswp}) {
    EXPECT_FALSE(panel.Enabled(id)) << id;
  }
  // The permanent flag stays when the reversible one is cleared.
  protection.ClearRswp();
  // ClearRswp is called on the protection object directly, going round the disabled button, and
  // PSWP still reads set afterwards.
  EXPECT_TRUE(protection.ReadPswp());
}

// Setting blocks 0 and 3 leaves blocks 1 and 2 clear, and a single Clear all clears every block.
TEST_F(ProtectionOverSimTest, BlocksAreSetOneByOneAndClearedTogether) {
  ASSERT_TRUE(Open("chip=KT9140", "KT9140"));
  CWriteProtection protection(sensorBox, thermal::kKT9140, 16);
  CWriteProtectionPanel panel(protection);
  panel.Open();
  panel.Press(CWriteProtectionPanel::kSetSwp0);
  panel.Press(CWriteProtectionPanel::kSetSwp3);
  for (int block = 0; block < 4; ++block) EXPECT_EQ(panel.BlockSet(block), block == 0 || block == 3) << block;
  panel.Press(CWriteProtectionPanel::kClearAllSwp);
  for (int block = 0; block < 4; ++block) EXPECT_FALSE(panel.BlockSet(block)) << block;
}

}  // namespace
