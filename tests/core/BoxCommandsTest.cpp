/*
 * Tests the low-level box commands on a simulated link. It covers box::ReadBuffer's length limit
 * and failure lines, and the two requests the CHardware constructor sends (0x11, then 0x12). It
 * also covers the calvex::boxapi wrappers for supply, pin config, pin test and pin read, and the
 * decoding of the box info record. MakeHardware installs a CHardware on the host and then clears
 * the request log and logged lines, so each test sees only its own traffic.
 */
#include <array>
#include <vector>

#include "SimBoxFixture.h"
#include "app/host/BoxFunctions.h"
#include "box/BoxCommands.h"
#include "box/Hardware.h"

namespace {

using Lines = std::vector<std::u16string>;

class BoxCommandsTest : public SimBoxTest {
 protected:
  void MakeHardware() {
    Host().SetHardware(std::make_unique<CHardware>(*link));
    // Cleared after construction because the constructor itself sends two requests.
    box->ClearRequests();
    user.lines.clear();
  }
};

// 65 bytes is over the 64-byte limit, so it is refused with a logged line before anything is sent.
// A 300-byte request is accepted, and the box records a 44-byte request.
TEST_F(BoxCommandsTest, ReadBufferRequestLengths) {
  Attach();
  // ReadBuffer needs the pipes open, so opening is asserted first.
  ASSERT_EQ(link->OpenPipes(), 1);
  std::vector<std::uint8_t> request(300, 0);
  request[0] = 0x24;
  request[1] = 4;
  std::uint8_t reply[5] = {};
  EXPECT_EQ(box::ReadBuffer(*link, request.data(), 65, reply, sizeof reply), 0);
  EXPECT_EQ(user.lines, Lines{u"ERROR (USB): Send_length parameter (65) exceed maxim allowed (64) bytes"});
  EXPECT_TRUE(box->Requests().empty());

  user.lines.clear();
  EXPECT_EQ(box::ReadBuffer(*link, request.data(), 300, reply, sizeof reply), 0);
  ASSERT_EQ(box->Requests().size(), 1u);
  EXPECT_EQ(box->Requests()[0].size(), 44u);
  EXPECT_TRUE(user.lines.empty());
  EXPECT_EQ(reply[0], 1) << "the empty socket does not acknowledge";
}

TEST_F(BoxCommandsTest, ReadBufferReportsAFailedOrShortExchange) {
  struct Case {
    const char* name;
    const char* config;
    Lines lines;
  };
  // A reply one byte short reports code 2. A silent box logs "Error Code (3e5)" first and then
  // reports code 0.
  const Case cases[] = {
      {"short", "short=1", {u"ERROR (USB): Communication failed with code (2)"}},
      {"silent", "silent", {u"Error Code (3e5)", u"ERROR (USB): Communication failed with code (0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Attach(c.config);
    ASSERT_EQ(link->OpenPipes(), 1);
    const box::Request request = box::MakeRequest(box::kCmdBoxInfo, 12);
    std::array<std::uint8_t, 12> reply{};
    EXPECT_EQ(box::ReadBuffer(*link, request.data(), request.size(), reply.data(), 12 + 256), 0);
    EXPECT_EQ(user.lines, c.lines);
    // Closed per case, because the next case attaches a fresh link.
    link->ClosePipes();
  }
}

TEST_F(BoxCommandsTest, HardwareStartsTheSocketOffAndEncodesTheVoltage) {
  Attach("");
  Host().SetHardware(std::make_unique<CHardware>(*link));
  ASSERT_EQ(box->Requests().size(), 2u);
  EXPECT_EQ(box->Requests()[0][0], 0x11);
  EXPECT_EQ(box->Requests()[1][0], 0x12);
  EXPECT_EQ(box->VccCode(), 0);
  struct Case {
    int millivolts;
    std::uint16_t code;
  };
  // The code is millivolts * 100 / 122, truncated. For example, 5000 gives 4098 (0x1002), 3300
  // gives 2704 (0x0A90) and 1800 gives 1475. Zero and negative values give 0.
  const Case cases[] = {{5000, 0x1002}, {3300, 0x0A90}, {1800, 1475}, {0, 0}, {-1, 0}, {-5000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.millivolts);
    // Setting 2000 mV first leaves a nonzero code, so a 0 afterwards shows that the call under
    // test did run.
    Host().Hardware()->SetVCC(2000);
    calvex::boxapi::SetVCC(c.millivolts);
    EXPECT_EQ(box->VccCode(), c.code);
    EXPECT_FALSE(link->PipesOpen());
  }
  const auto& last = box->Requests().back();
  EXPECT_EQ(last.size(), 37u);
  // Byte 1 counts the payload bytes: 2 for the two supply code bytes, as SetConfig's five bytes
  // give 5.
  EXPECT_EQ(last[1], 2);
}

TEST_F(BoxCommandsTest, SetConfigSendsTheLowBytes) {
  Attach();
  MakeHardware();
  // Only the low byte of each argument is sent: 0x101 becomes 1 and -1 becomes 0xFF.
  calvex::boxapi::SetConfig(180, 1, 0x101, -1, 0);
  const std::array<std::uint8_t, 5> expected = {180, 1, 1, 0xFF, 0};
  EXPECT_EQ(box->PinConfig(), expected);
  EXPECT_EQ(box->Requests().back()[1], 5);
}

// With the pipes already held, SetConfig sends nothing and logs an error. It also closes the
// pipes, leaving the driver no open pipe.
TEST_F(BoxCommandsTest, SetConfigWhilePipesAreHeldSendsNothingAndClosesThem) {
  Attach();
  MakeHardware();
  ASSERT_EQ(calvex::boxapi::OpenPipes(), 1);
  calvex::boxapi::SetConfig(116, 1, 1, 0, 0);
  EXPECT_TRUE(box->Requests().empty());
  EXPECT_EQ(user.lines, Lines{u"ERROR (USB): Pipes are already opened"});
  EXPECT_FALSE(link->PipesOpen());
  EXPECT_EQ(driver->OpenPipeCount(), 0u);
}

TEST_F(BoxCommandsTest, PinTestAndReadPin) {
  struct Case {
    const char* name;
    const char* config;
    int mask;
    int opensShorts;
    int readPin;
  };
  // Mask 0x3F tests six pins. A failing bit inside the mask (0x09) fails the test, while 0x40 lies
  // outside it and passes. A silent or short reply reads as 0 for both the pin test and the pin
  // read, even with the event pin high.
  const Case cases[] = {
      {"all pins pass", "", 0x3F, 1, 0},
      {"a tested pin fails", "fail-pins=0x09", 0x3F, 0, 0},
      {"failing pin not tested", "fail-pins=0x40", 0x3F, 1, 0},
      {"event pin high", "event=1", 0x3F, 1, 1},
      {"no reply reads as failing", "silent,event=1", 0x3F, 0, 0},
      {"short reply reads as failing", "short=1,event=1", 0x3F, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Attach(c.config);
    MakeHardware();
    EXPECT_EQ(calvex::boxapi::OpensShorts(c.mask), c.opensShorts);
    EXPECT_FALSE(link->PipesOpen());
    EXPECT_EQ(calvex::boxapi::ReadPin(), c.readPin);
    EXPECT_FALSE(link->PipesOpen());
  }
}

// With no link, every call returns 0. With a link but no hardware object, nothing reaches the box,
// yet ClosePipes returns 1.
TEST_F(BoxCommandsTest, BoxFunctionsWithoutLinkOrHardware) {
  Host().SetLink(nullptr);
  std::uint8_t request[37] = {}, reply[1] = {};
  EXPECT_EQ(calvex::boxapi::OpenPipes(), 0);
  EXPECT_EQ(calvex::boxapi::ClosePipes(), 0);
  EXPECT_EQ(calvex::boxapi::ReadBuffer(request, 37, reply, 1), 0);
  Attach();
  calvex::boxapi::SetVCC(5000);
  calvex::boxapi::SetConfig(1, 2, 3, 4, 5);
  EXPECT_EQ(calvex::boxapi::ReadPin(), 0);
  EXPECT_EQ(calvex::boxapi::OpensShorts(1), 0);
  EXPECT_TRUE(box->Requests().empty());
  EXPECT_EQ(calvex::boxapi::ClosePipes(), 1);
}

TEST_F(BoxCommandsTest, BoxInfoDecodesTheRecord) {
  Attach("id=0x12345678,boot=2.017,fw=5.079");
  box::BoxInfo info;
  ASSERT_TRUE(box::QueryBoxInfo(*link, info));
  EXPECT_EQ(info.id, 0x12345678u);
  EXPECT_EQ(info.bootMajor, 2);
  EXPECT_EQ(info.bootMinor, 17);
  EXPECT_EQ(info.firmwareMajor, 5);
  EXPECT_EQ(info.firmwareMinor, 79);
  EXPECT_FALSE(link->PipesOpen());
}

// A failed query leaves the record untouched (id stays 77), and the pipes end closed in both
// cases.
TEST_F(BoxCommandsTest, BoxInfoFailures) {
  struct Case {
    const char* name;
    const char* config;
    Lines lines;
  };
  const Case cases[] = {
      {"11-byte reply", "short=1", {u"ERROR (USB): Comunication failed with code (2)"}},
      {"no box", "no-box", {u"ERROR (USB): Could not open the pipes - Check if the box is attached to the USB cable."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Attach(c.config);
    box::BoxInfo info;
    info.id = 77;
    EXPECT_FALSE(box::QueryBoxInfo(*link, info));
    EXPECT_EQ(info.id, 77u);
    EXPECT_EQ(user.lines, c.lines);
    EXPECT_FALSE(link->PipesOpen());
  }
}

}  // namespace
