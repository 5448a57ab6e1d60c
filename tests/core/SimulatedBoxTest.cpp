// The simulated box on its own: settings text, flash rules and the state file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RecordingUser.h"
#include "boxsim/SimBox.h"
#include "boxsim/SimConfig.h"
#include "cli/Cli.h"

namespace {

// Parse fills every field from one comma-separated string. A bare key such as silent sets a flag,
// and both hexadecimal and decimal numbers are accepted.
TEST(SimConfig, ReadsSettings) {
  CSimConfig c;
  std::string error;
  ASSERT_TRUE(CSimConfig::Parse("fw=5.078,fail-pins=0x09,silent,short=2,refuse-erase=13,id=0xABCDEF01", c, error));
  ASSERT_TRUE(c.firmware);
  EXPECT_EQ(c.firmware->first, 5);
  // The part after the point is read as a decimal number, so "078" yields 78 rather than a
  // fraction.
  EXPECT_EQ(c.firmware->second, 78);
  EXPECT_EQ(c.failPins, 0x09);
  EXPECT_TRUE(c.silent);
  EXPECT_EQ(c.shortBy, 2u);
  EXPECT_EQ(c.refuseEraseBlock, 13);
  EXPECT_EQ(c.boxId, 0xABCDEF01u);
}

TEST(SimConfig, VersionsAndRefusals) {
  struct Case {
    const char* name;
    const char* text;
    bool ok;
    std::uint16_t major, minor;
  };
  // Each row holds a text, whether Parse must accept it and, if it does, the firmware it must
  // yield. 65535 is the largest major that is taken; 65536 is refused. A part that goes in after
  // zero requests is refused.
  const Case cases[] = {
      {"minor in decimal", "fw=5.078", true, 5, 78},
      {"three-digit minor", "fw=0.100", true, 0, 100},
      {"no valid firmware", "fw=65535.0", true, 65535, 0},
      {"major too large", "fw=65536.0", false, 0, 0},
      {"no point", "fw=5", false, 0, 0},
      {"letters", "fw=5.x", false, 0, 0},
      {"unknown key", "socket=wide", false, 0, 0},
      {"unknown part", "chip=24C99", false, 0, 0},
      {"pin mask too wide", "fail-pins=256", false, 0, 0},
      {"block beyond the flash", "refuse-write=128", false, 0, 0},
      {"a part that goes in at once", "fw=5.079,chips=2,insert-after=0", false, 0, 0},
      {"a line of parts", "fw=5.079,chips=3,insert-after=2,remove-after=5,bad-chip=2", true, 5, 79},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSimConfig config;
    std::string error;
    EXPECT_EQ(CSimConfig::Parse(c.text, config, error), c.ok);
    // An error text is written exactly when Parse refuses, so its emptiness must match ok.
    EXPECT_EQ(error.empty(), c.ok);
    if (c.ok) {
      // Only accepted rows reach this check, and every accepted row sets fw, so firmware holds a
      // value here.
      EXPECT_EQ(config.firmware->first, c.major);
      EXPECT_EQ(config.firmware->second, c.minor);
    }
  }
}

// One box keeps its flash across all rows, so the read row sees the bytes the write row put at
// 0x1960.
TEST(SimBox, FlashRules) {
  CSimBox box{CSimConfig{}};
  struct Case {
    const char* name;
    std::vector<std::uint8_t> request;
    std::vector<std::uint8_t> reply;
  };
  // Bytes two and three hold the address with the low byte first, as the read back from 0x1960
  // shows. A reply of {0} accepts the request and {1} refuses it.
  const Case cases[] = {
      {"erase at the start of the area", {0x03, 1, 0x60, 0x19, 0}, {0}},
      {"erase below the area", {0x03, 1, 0x00, 0x18, 0}, {1}},
      {"erase inside a block", {0x03, 1, 0x20, 0x1A, 0}, {1}},
      {"erase above the area", {0x03, 1, 0x00, 0xF0, 0}, {1}},
      {"write two bytes", {0x02, 2, 0x60, 0x19, 0, 0x12, 0x34}, {0}},
      {"write 33 bytes", std::vector<std::uint8_t>(38, 0x02), {1}},
      {"write past the area", {0x02, 2, 0xFF, 0xEF, 0, 0, 0}, {1}},
      {"write without its data", {0x02, 4, 0x60, 0x19, 0, 1}, {1}},
      {"read", {0x01, 2, 0x60, 0x19, 0}, {0x12, 0x34}},
      {"read the bootloader", {0x01, 32, 0x00, 0x00, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(box.Execute(c.request.data(), c.request.size()), c.reply);
  }
  // Writing 0xF0 over 0x12 can only clear bits: 0x12 & 0xF0 leaves 0x10, and the 0xF0 is not taken
  // as written.
  const std::uint8_t rewrite[] = {0x02, 1, 0x60, 0x19, 0, 0xF0};
  box.Execute(rewrite, sizeof rewrite);
  EXPECT_EQ(box.Flash()[0x1960], 0x10) << "flash bits only clear until erased";
}

// A 65-byte request and a zero-length request both get an empty reply. The info request and the
// pin-test request get replies of fixed size, 12 and 7 bytes.
TEST(SimBox, AnswersIgnoreOversizedAndEmptyRequests) {
  CSimBox box{CSimConfig{}};
  const std::vector<std::uint8_t> big(65, 0);
  EXPECT_TRUE(box.Execute(big.data(), big.size()).empty());
  // The same buffer with a length of 0: the length passed decides, not the buffer's contents.
  EXPECT_TRUE(box.Execute(big.data(), 0).empty());
  const std::uint8_t info[] = {0x00};
  EXPECT_EQ(box.Execute(info, 1).size(), 12u);
  const std::uint8_t handlerPinTest[] = {0x14, 1, 0, 0, 0, 0x3F, 180, 80};
  EXPECT_EQ(box.Execute(handlerPinTest, sizeof handlerPinTest).size(), 7u);
}

// Counts matches including overlapping ones, since each search restarts one character past the
// last hit: "aaa" holds "aa" twice.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

// Pause callback that returns at once, so no CLI run ever waits.
void NoPause(int) {}

class StateFileTest : public ::testing::Test {
 protected:
  // Each test gets a fresh fixture, and the destructor deletes the file, so a state written by one
  // test never reaches the next.
  ~StateFileTest() override { std::filesystem::remove(path); }
  // The process id keeps this name apart from test processes running at the same time.
  std::string path =
      (std::filesystem::temp_directory_path() / ("calvex-box-" + std::to_string(::getpid()) + ".state")).string();
};

TEST_F(StateFileTest, HostileStateFilesAreIgnored) {
  struct Case {
    const char* name;
    std::string content;
  };
  // Every row falls short of a header followed by exactly kFlashSize bytes, either in content or
  // by one byte.
  const Case cases[] = {
      {"empty", ""},
      {"text", "hello\n"},
      {"header only", "calvex-boxsim-state 1\nflash\n"},
      {"one byte short", "calvex-boxsim-state 1\nflash\n" + std::string(CSimBox::kFlashSize - 1, '\0')},
      {"one byte long", "calvex-boxsim-state 1\nflash\n" + std::string(CSimBox::kFlashSize + 1, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream is flushed and closed at the end of the statement, before the box reads
    // the file.
    std::ofstream(path, std::ios::binary) << c.content;
    CSimConfig config;
    config.statePath = path;
    CSimBox box(config);
    // Each rejected file leaves a problem text and a fresh flash, so the area at 0x1960 reads
    // erased as 0xFF.
    EXPECT_FALSE(box.StateProblem().empty());
    EXPECT_EQ(box.Flash()[0x2001], 5) << "a fresh flash with the default firmware";
    EXPECT_EQ(box.Flash()[0x1960], 0xFF);
  }
  // A directory at the state path cannot be read as a file; the box must still be built without
  // throwing.
  std::filesystem::create_directory(path + ".d");
  CSimConfig config;
  config.statePath = path + ".d";
  EXPECT_NO_THROW(CSimBox{config});
  std::filesystem::remove(path + ".d");
}

// With no box, flash exits with status 3 and the error stream says nothing was written.
TEST_F(StateFileTest, CliFlashWithoutABoxSaysWhy) {
  HostFixture host;
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"--box=sim:no-box", "box", "flash", CALVEX_FIXTURES "/firmware/Firmware-5.079.s19"}, out, err,
                   nullptr, {NoPause, {}}),
            3);
  EXPECT_NE(err.str().find("no box answers; nothing was flashed"), std::string::npos) << err.str();
}

TEST_F(StateFileTest, CliFlashesInOneRunAndTheNextRunSeesTheNewFirmware) {
  HostFixture host;
  const std::string firmware = CALVEX_FIXTURES "/firmware/Firmware-5.079.s19";
  std::ostringstream out, err;
  // The first run starts from firmware 65535.0, flashes 5.079 and saves the flash to path. The
  // second run names no firmware and so reads the saved flash back.
  EXPECT_EQ(RunCli({"--box=sim:fw=65535.0,state=" + path, "box", "flash", firmware}, out, err, nullptr, {NoPause, {}}),
            0)
      << err.str();
  EXPECT_NE(out.str().find("    Verify the flash\n"), std::string::npos);
  std::ostringstream out2, err2;
  EXPECT_EQ(RunCli({"--box=sim:state=" + path, "box", "info"}, out2, err2, nullptr, {NoPause, {}}), 0) << err2.str();
  EXPECT_EQ(out2.str(),
            "Initializing the USB\n"
            "    Found the Calvex USB Driver ver.3\n"
            "    Box ID: 5B090001\n"
            "    Bootloader: 1.002   -   Firmware: 5.079\n"
            "    Firmware is updated !\n");
}

// Each "not connected" or "OK to update" in the error stream counts as one question put to the
// user.
TEST_F(StateFileTest, CliInfoAnswersFromItsOptions) {
  HostFixture host;
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* box;
    int status;
    std::size_t questions;
  };
  // With --retry 2 the silent box is asked about three times: once, then twice more before it is
  // ignored. Status 3 marks a failed box step. Status 2 marks a usage error, which asks nothing.
  const Case cases[] = {
      {"default ignores", {"info"}, "sim:silent", 3, 1},
      {"abort", {"info", "--abort"}, "sim:silent", 3, 1},
      {"retries, then ignores", {"info", "--retry", "2"}, "sim:silent", 3, 3},
      {"declines the update", {"info", "--no"}, "sim:fw=5.078", 0, 1},
      {"takes the update", {"info", "--yes"}, "sim:fw=5.078", 0, 1},
      {"the update fails", {"info", "--yes"}, "sim:fw=5.078,refuse-write=13", 3, 1},
      {"the box goes during the update", {"info", "--yes"}, "sim:fw=5.078,invalid-handle=8", 3, 1},
      {"bad option", {"info", "--maybe"}, "sim", 2, 0},
      {"both answers", {"info", "--yes", "--no"}, "sim", 2, 0},
      {"bad box", {"info"}, "sim:chip=none", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    std::vector<std::string> args = {std::string("--box=") + c.box, "box"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(RunCli(args, out, err, nullptr, {NoPause, CALVEX_FIXTURES "/firmware/"}), c.status) << out.str();
    EXPECT_EQ(Count(err.str(), "not connected") + Count(err.str(), "OK to update"), c.questions) << err.str();
  }
}

}  // namespace
