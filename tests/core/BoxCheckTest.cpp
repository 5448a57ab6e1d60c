/*
 * Tests the startup box check against a simulated box. Run parses a simulator config string and
 * builds a SimDriver. It keeps the driver and box pointers, then passes the driver to a CBoxCheck,
 * which gets the fixture firmware directory and a callback that records pauses. Afterwards Run
 * reads back the link the check left on the host. Each test queues the user's answers in
 * user.answers. It then compares the outcome, the logged lines, the questions asked and their
 * buttons, and whether the host ends up holding a hardware object.
 */
#include <vector>

#include "SimBoxFixture.h"
#include "app/startup/BoxCheck.h"
#include "app/text/Format.h"
#include "box/Hardware.h"

namespace {

using Lines = std::vector<std::u16string>;
using Outcome = CBoxCheck::Outcome;

constexpr const char16_t* kInit = CBoxCheck::kInitializing;
constexpr const char16_t* kFound = CUsbLink::kFoundDriver;
constexpr const char16_t* kId = u"    Box ID: 5B090001";

class BoxCheckTest : public SimBoxTest {
 protected:
  // Drops the link the check left on the host, so it does not carry into the next test.
  ~BoxCheckTest() override { Host().SetLink(nullptr); }

  // A config that fails to parse is only reported through EXPECT_TRUE with the parser's error. The
  // run still goes on with whatever settings were filled in.
  Outcome Run(const std::string& config) {
    CSimConfig settings;
    std::string error;
    EXPECT_TRUE(CSimConfig::Parse(config, settings, error)) << error;
    auto d = std::make_unique<SimDriver>(settings);
    // The driver and box pointers must be taken before d is moved into the check, because d is
    // empty after the move.
    driver = d.get();
    box = d->Box();
    // Waits are recorded in milliseconds instead of slept. FirmwareDecisions expects exactly one
    // 300 ms pause per run.
    CBoxCheck check(calvex::FromUtf8(CALVEX_FIXTURES "/firmware"), [this](int ms) { pauses.push_back(ms); });
    const Outcome outcome = check.Run(std::move(d));
    // Read only after Run, because the check is what puts the link on the host.
    link = Host().Link();
    return outcome;
  }

  std::vector<int> pauses;
};

// Every case answers No to whatever is asked, and every run ends in Continue. With 5.079 as the
// expected firmware: 5.078 is old and asks kOldFirmware; 5.080 is an error with no question.
// 65535.0 and 0.000 both print as "<invalid version>", but only the first asks to upload, and
// 0.100 counts as old.
TEST_F(BoxCheckTest, FirmwareDecisions) {
  struct Case {
    const char* name;
    const char* config;
    Lines lines;
    std::vector<std::u16string> questions;
  };
  const std::u16string declined[] = {CBoxCheck::kDeclined, CBoxCheck::kDeclinedDetail};
  const Case cases[] = {
      {"expected",
       "fw=5.079",
       {kInit, kFound, kId, u"    Bootloader: 1.002   -   Firmware: 5.079", u"    Firmware is updated !"},
       {}},
      {"older",
       "fw=5.078",
       {kInit, kFound, kId, u"    Bootloader: 1.002   -   Firmware: 5.078", declined[0], declined[1]},
       {CBoxCheck::kOldFirmware}},
      {"newer",
       "fw=5.080",
       {kInit, kFound, kId, u"    Bootloader: 1.002   -   Firmware: 5.080",
        u"ERROR: Invalid firmware - Please contact the manufacturer !"},
       {}},
      {"no valid firmware",
       "fw=65535.0",
       {kInit, kFound, kId, u"    Bootloader: 1.002   -   Firmware: <invalid version>", declined[0], declined[1]},
       {u"Warning: The box need the the firmware - OK to upload the firmware ?"}},
      {"major 0 minor 0",
       "fw=0.000",
       {kInit, kFound, kId, u"    Bootloader: 1.002   -   Firmware: <invalid version>"},
       {}},
      {"major 0 minor 100",
       "fw=0.100",
       {kInit, kFound, kId, u"    Bootloader: 1.002   -   Firmware: <invalid version>", declined[0], declined[1]},
       {CBoxCheck::kOldFirmware}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user.lines.clear();
    user.messages.clear();
    // Exactly one answer is queued. No case here expects more than one question.
    user.answers = {MsgAnswer::No};
    EXPECT_EQ(Run(c.config), Outcome::Continue);
    EXPECT_EQ(user.lines, c.lines);
    EXPECT_EQ(user.MessageTexts(), c.questions);
    for (const auto& m : user.messages) EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    // pauses is a fixture member that lives across the loop, so it is cleared after each case.
    EXPECT_EQ(pauses, std::vector<int>{300});
    pauses.clear();
    ASSERT_NE(Host().Hardware(), nullptr);
    // The CHardware constructor sends 0x11 and then 0x12, so a final 0x12 request shows that the
    // hardware object was built last.
    EXPECT_EQ(box->Requests().back()[0], 0x12) << "the hardware object ends with SetConfig";
  }
}

// A missing box makes the info query fail and ask kNotConnected. Ignore still gives Continue and a
// hardware object.
TEST_F(BoxCheckTest, WithoutABoxTheFailingQueryAsks) {
  user.answers = {MsgAnswer::Ignore};
  EXPECT_EQ(Run("no-box"), Outcome::Continue);
  EXPECT_EQ(user.MessageTexts(), std::vector<std::u16string>{CBoxCheck::kNotConnected});
  EXPECT_NE(Host().Hardware(), nullptr);
}

TEST_F(BoxCheckTest, FailedDiscoveryAsksNothing) {
  CSimConfig settings;
  settings.noBox = true;
  auto d = std::make_unique<SimDriver>(settings);
  // Every interface index is filled with a busy interface, so discovery finds nothing to open.
  for (int i = 0; i < CUsbLink::kInterfaceIndices; ++i) d->AddInterface(u"busy", SimDriver::kSimInstance, nullptr);
  // The firmware path is empty and the pause callback does nothing, since neither is reached when
  // discovery fails.
  CBoxCheck check(u"", [](int) {});
  EXPECT_EQ(check.Run(std::move(d)), Outcome::Continue);
  EXPECT_TRUE(user.messages.empty());
  EXPECT_FALSE(check.Info());
  EXPECT_NE(Host().Hardware(), nullptr);
}

// A silent box asks kNotConnected with Abort/Retry/Ignore once per answer. Each Retry asks again,
// and Abort is the only answer that ends without hardware.
TEST_F(BoxCheckTest, BoxNotAnswering) {
  struct Case {
    const char* name;
    std::deque<MsgAnswer> answers;
    Outcome outcome;
    std::size_t questions;
    bool hardware;
  };
  const Case cases[] = {
      {"abort", {MsgAnswer::Abort}, Outcome::Aborted, 1, false},
      {"ignore", {MsgAnswer::Ignore}, Outcome::Continue, 1, true},
      {"retry twice, then ignore", {MsgAnswer::Retry, MsgAnswer::Retry, MsgAnswer::Ignore}, Outcome::Continue, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user.messages.clear();
    user.lines.clear();
    user.answers = c.answers;
    EXPECT_EQ(Run("silent"), c.outcome);
    ASSERT_EQ(user.messages.size(), c.questions);
    for (const auto& m : user.messages) {
      EXPECT_EQ(m.text, CBoxCheck::kNotConnected);
      EXPECT_EQ(m.buttons, MsgButtons::AbortRetryIgnore);
    }
    EXPECT_EQ(Host().Hardware() != nullptr, c.hardware);
    // Lines starting with "    Firmware" or "Warning" would mean the firmware check ran even
    // though the box never answered.
    for (const auto& l : user.lines)
      EXPECT_FALSE(l.starts_with(u"    Firmware") || l.starts_with(u"Warning")) << "no firmware check";
  }
}

// Answers Retry once the box has come to life.
class ReviveOnQuestion : public RecordingUser {
 public:
  // This points at the fixture's driver pointer rather than at a driver, because Run only sets
  // that pointer when it builds the driver. Reading through it at question time reaches the driver
  // of the current run.
  SimDriver** driver = nullptr;
  // Records the question first, then un-silences the box so that the retry's query gets an answer.
  MsgAnswer MessageBox(const std::u16string& text, MsgIcon icon, MsgButtons buttons) override {
    RecordingUser::MessageBox(text, icon, buttons);
    (*driver)->SetSilent(false);
    return MsgAnswer::Retry;
  }
};

// One Retry is enough. The last four lines are then the same log a box that answered first time
// would leave.
TEST_F(BoxCheckTest, RetryThatSucceedsLogsTheBoxAndChecksTheFirmware) {
  ReviveOnQuestion reviving;
  reviving.driver = &driver;
  Host().AttachUi(&reviving);
  EXPECT_EQ(Run("silent"), Outcome::Continue);
  // Puts the fixture's recording UI back before reviving goes out of scope.
  Host().AttachUi(&user);
  EXPECT_EQ(reviving.messages.size(), 1u);
  ASSERT_GE(reviving.lines.size(), 4u);
  EXPECT_EQ((Lines(reviving.lines.end() - 4, reviving.lines.end())),
            (Lines{kFound, kId, u"    Bootloader: 1.002   -   Firmware: 5.079", u"    Firmware is updated !"}));
}

// Yes to kOldFirmware starts an update from the fixture file. minorAfter is the flash word at
// 0x2002, high byte first, so 79 means bytes 0x00 and 0x4F. A stuck verify still leaves 79
// written. A refused write leaves the erased 0xFFFF, and a refused erase keeps 78. Only Continue
// leaves a hardware object.
TEST_F(BoxCheckTest, UpdateOutcomes) {
  struct Case {
    const char* name;
    const char* config;
    std::deque<MsgAnswer> answers;
    Outcome outcome;
    std::vector<std::u16string> messages;
    std::uint16_t minorAfter;
  };
  const Case cases[] = {
      {"restart",
       "fw=5.078",
       {MsgAnswer::Yes, MsgAnswer::Yes},
       Outcome::RestartRequested,
       {CBoxCheck::kOldFirmware, CBoxCheck::kRestart},
       79},
      {"no restart",
       "fw=5.078",
       {MsgAnswer::Yes, MsgAnswer::No},
       Outcome::Continue,
       {CBoxCheck::kOldFirmware, CBoxCheck::kRestart},
       79},
      {"verify fails",
       "fw=5.078,stuck=0x1960",
       {MsgAnswer::Yes},
       Outcome::UpdateFailed,
       {CBoxCheck::kOldFirmware, CBoxCheck::kUpdateFailed},
       79},
      // The flash is no longer what it was: a failure, never the restart question.
      {"write refused",
       "fw=5.078,refuse-write=16",
       {MsgAnswer::Yes},
       Outcome::UpdateFailed,
       {CBoxCheck::kOldFirmware, CBoxCheck::kUpdateFailed},
       0xFFFF},
      {"erase refused",
       "fw=5.078,refuse-erase=13",
       {MsgAnswer::Yes},
       Outcome::UpdateFailed,
       {CBoxCheck::kOldFirmware, CBoxCheck::kUpdateFailed},
       78},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user.messages.clear();
    user.answers = c.answers;
    EXPECT_EQ(Run(c.config), c.outcome);
    EXPECT_EQ(user.MessageTexts(), c.messages);
    EXPECT_EQ(box->Flash()[0x2002] << 8 | box->Flash()[0x2003], c.minorAfter);
    EXPECT_EQ(Host().Hardware() != nullptr, c.outcome == Outcome::Continue);
  }
}

// The file name is built from the directory plus "/Firmware-5.079.s19". Failing to open it is
// logged, and the run still continues with hardware.
TEST_F(BoxCheckTest, MissingFirmwareFileGoesOn) {
  user.answers = {MsgAnswer::Yes};
  CSimConfig settings;
  settings.firmware = {{5, 78}};
  CBoxCheck check(u"/nonexistent", [](int) {});
  EXPECT_EQ(check.Run(std::make_unique<SimDriver>(settings)), Outcome::Continue);
  EXPECT_EQ(user.lines.back(), u"ERROR: Could not open the firmware file </nonexistent/Firmware-5.079.s19>");
  EXPECT_NE(Host().Hardware(), nullptr);
}

}  // namespace
