// The two thermal-sensor handler plug-ins over the simulated box with the
// emulated chips: registration, the after-load checks, the requests of read,
// write and verify with the bank selection, the pin test, and whole images
// through calvex-cli.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "../../handlers/thermal/ThermalProtocol.h"
#include "HandlerFixture.h"
#include "boxsim/SimThermalChip.h"
#include "cli/Cli.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A probe request starts with 0x94 and carries the address in byte 5. BankAddress gives 0x6C for
// bank 0 and 0x6E for bank 1, and bank 7 also gives 0x6E.
TEST(ThermalProtocol, ProbeAndBankRequests) {
  const bus::Request r = thermal::ProbeRequest(0x6A);
  EXPECT_EQ(Bytes(r.begin(), r.begin() + 6), (Bytes{0x94, 0, 0, 0, 0, 0x6A}));
  EXPECT_EQ(thermal::BankAddress(0), 0x6C);
  EXPECT_EQ(thermal::BankAddress(1), 0x6E);
  EXPECT_EQ(thermal::BankAddress(7), 0x6E);
}

class ThermalHandlerTest : public HandlerTest {
 protected:
  // Sets a property from text, the way a description file would.
  void SetText(const char16_t* name, const char16_t* text) { doc.SetProperty(name, text); }
  /// Makes the property unfindable, as if the description lacked it.
  void Hide(const char16_t* name) { doc.Properties().Find(name)->name = u"Hidden"; }
  /// Set-device requests: memory-size code, select byte, transfer size.
  std::vector<Bytes> SetDevices() const {
    std::vector<Bytes> out;
    // Only 0x26 requests count; bytes 5 to 7 of each are kept, three bytes per request.
    for (const Bytes& r : Requests(0x26)) out.push_back(Bytes(r.begin() + 5, r.begin() + 8));
    return out;
  }
  // A dynamic_cast to a reference throws std::bad_cast when the simulated chip is not a thermal
  // chip, so a wrong chip setting ends the test.
  CSimThermalChip& Chip() { return dynamic_cast<CSimThermalChip&>(*box->Chip()); }
};

// Both parts register the same six functions, each with its image, plus an after-load function
// named after the part with image 0.
TEST_F(ThermalHandlerTest, RegistersSevenFunctionsAndLeavesTheSocketOff) {
  struct Function {
    std::u16string name;
    std::u16string description;
    int image;
  };
  for (const char* chip : {"KT9120", "KT9140"}) {
    SCOPED_TRACE(chip);
    ASSERT_TRUE(Open(std::string("chip=") + chip, chip));
    const std::u16string name = calvex::FromUtf8(chip);
    const std::vector<Function> expected = {
        {u"Read", u"Read the device", 9},
        {u"Write", u"Write the device", 10},
        {u"Verify", u"Verify the device", 11},
        {u"Software Protection", u"Set/Clear the RSWP and also Set the PSWP", 17},
        {u"Thermal Sensor", u"Read/Set the thermal sensor", 18},
        {u"Opens Shorts", u"Test the pins contact", 19},
        {u"_" + name + u"_AfterDeviceLoad", u"Simple settings", 0},
    };
    const CDeviceHandler* handler = Host().Handlers().Find(name);
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(handler->At(i).name, expected[i].name);
      EXPECT_EQ(handler->At(i).description, expected[i].description);
      EXPECT_EQ(handler->At(i).image, expected[i].image);
    }
    // Closing unloads the handler. Its last two requests are 0x12 and 0x11 with all-zero payloads.
    doc.Close();
    EXPECT_TRUE(Logged(name + u" Handler: Done removing."));
    const auto& sent = box->Requests();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(Bytes(sent[sent.size() - 2].begin(), sent[sent.size() - 2].begin() + 10),
              (Bytes{0x12, 5, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(sent.back().begin(), sent.back().begin() + 7), (Bytes{0x11, 2, 0, 0, 0, 0, 0}));
  }
}

TEST_F(ThermalHandlerTest, AfterLoadChecks) {
  struct Edit {
    const char16_t* name;
    const char16_t* text;  // none hides the property
  };
  struct Case {
    const char* name;
    const char* chip;
    std::vector<Edit> edits;
    std::u16string message;  // empty: accepted
    std::uint8_t transfer;
  };
  // Presence is checked before ranges: with TypVCC missing, the missing TypVCC is reported even
  // though MaxVCC 5.5 is out of range. An accepted description sends one set-device request with
  // transfer size 16, or 32 when PageSize is 64. KT9140 needs two banks, while KT9120 takes one.
  const Case cases[] = {
      {"sample accepted", "KT9120", {}, u"", 16},
      {"two banks accepted", "KT9140", {}, u"", 16},
      {"3.6 / 1.8 / 3.3 V, page 64 used as 32", "KT9120", {{u"PageSize", u"64"}}, u"", 32},
      {"no MaxVCC", "KT9120", {{u"MaxVCC", nullptr}}, u"MaxVCC property (DEV_PROP_MAX_VCC) isn't defined !", 0},
      {"no MinVCC", "KT9120", {{u"MinVCC", nullptr}}, u"MinVCC property (DEV_PROP_MIN_VCC) isn't defined !", 0},
      {"no TypVCC, before the range",
       "KT9120",
       {{u"TypVCC", nullptr}, {u"MaxVCC", u"5.5"}},
       u"TypVCC property (DEV_PROP_TYP_VCC) isn't defined !",
       0},
      {"MaxVCC below MinVCC",
       "KT9120",
       {{u"MaxVCC", u"2.5"}, {u"MinVCC", u"3.0"}},
       u"The MaxVCC is less then MinVCC !",
       0},
      {"MaxVCC 5.5",
       "KT9120",
       {{u"MaxVCC", u"5.5"}},
       u"The MaxVCC / MinVCC are out of Calvex ver.3 range (5000 mV to 1800 mV) !",
       0},
      {"MinVCC 1.7",
       "KT9140",
       {{u"MinVCC", u"1.7"}},
       u"The MaxVCC / MinVCC are out of Calvex ver.3 range (5000 mV to 1800 mV) !",
       0},
      {"TypVCC above MaxVCC",
       "KT9120",
       {{u"TypVCC", u"3.7"}},
       u"The Typical VCC is outside the MaxVCC / MinVCC range!",
       0},
      {"TypVCC below MinVCC",
       "KT9120",
       {{u"TypVCC", u"1.7"}},
       u"The Typical VCC is outside the MaxVCC / MinVCC range!",
       0},
      {"no PageSize",
       "KT9120",
       {{u"PageSize", nullptr}},
       u"Page size property (DEV_PROP_PAGE_SIZE) isn't defined !",
       0},
      {"PageSize 0", "KT9120", {{u"PageSize", u"0"}}, u"Invalid page size (read '0' as '0')", 0},
      {"PageSize 300", "KT9140", {{u"PageSize", u"300"}}, u"Invalid page size (read '300' as '300')", 0},
      {"no MemorySize",
       "KT9120",
       {{u"MemorySize", nullptr}},
       u"Memory size property (DEV_PROP_MEM_SIZE)isn't defined !",
       0},
      {"no BankSize",
       "KT9140",
       {{u"BankSize", nullptr}},
       u"Number of memory banks property (SPD pages) (DEV_PROP_BANK_SIZE)isn't defined !",
       0},
      {"one bank", "KT9140", {{u"BankSize", u"1"}}, u"Invalid number of memory banks (SPD pages) (read '1' as '1')", 0},
      {"one bank is fine for the one-bank part", "KT9120", {{u"BankSize", u"1"}}, u"", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case adds "BankSize = 2" to the description; the edits then change or hide it.
    ASSERT_TRUE(Open(std::string("chip=") + c.chip, c.chip, "BankSize = 2\n"));
    for (const Edit& e : c.edits) {
      // A null text hides the property instead of setting it.
      if (e.text)
        SetText(e.name, e.text);
      else
        Hide(e.name);
    }
    // Messages from opening are cleared so only the after-load check's messages are compared.
    user.messages.clear();
    const int accepted = Run(u"_" + calvex::FromUtf8(c.chip) + u"_AfterDeviceLoad");
    if (c.message.empty()) {
      EXPECT_EQ(accepted, 1);
      EXPECT_TRUE(user.messages.empty());
      EXPECT_EQ(SetDevices(), (std::vector<Bytes>{{2, 0xA0, c.transfer}}));
    } else {
      EXPECT_EQ(accepted, 0);
      EXPECT_EQ(user.MessageTexts(), std::vector<std::u16string>{c.message});
      // A rejected description sends nothing to the box.
      EXPECT_TRUE(box->Requests().empty());
    }
    doc.Close();
  }
}

TEST_F(ThermalHandlerTest, TransferRequests) {
  struct Setting {
    const char16_t* name;
    int value;
  };
  struct Case {
    const char* name;
    std::vector<Setting> settings;
    const char16_t* function;
    std::uint8_t command;
    Chunks chunks;
    std::vector<Bytes> setDevices;
  };
  // Each chunk is a size and an address. The whole 256-byte array is read in eight 32-byte chunks
  // and written in sixteen 16-byte pages.
  Chunks eightReads, sixteenWrites;
  for (std::uint32_t a = 0; a < 256; a += 32) eightReads.emplace_back(32, a);
  for (std::uint32_t a = 0; a < 256; a += 16) sixteenWrites.emplace_back(16, a);
  // A read without sequential mode still chunks by 32 but sets transfer size 1. Start 5 with size
  // 40 gives 32 bytes at 5 and 8 at 37. Page writes from 8 first fill up to the 16-byte boundary:
  // 8 at 8, then 16 at 16 and 16 at 32, 40 in all. Writes send no set-device request, and with
  // page mode off each byte goes alone.
  const Case cases[] = {
      {"sequential read of the whole array", {}, u"Read", 0x24, eightReads, {{2, 0xA0, 32}}},
      {"read without sequential mode",
       {{u"DeviceSeqRead", 0}, {u"DeviceStartAddress", 5}, {u"DeviceSize", 40}},
       u"Read",
       0x24,
       {{32, 5}, {8, 37}},
       {{2, 0xA0, 1}}},
      {"verify", {{u"DeviceSize", 33}}, u"Verify", 0x24, {{32, 0}, {1, 32}}, {{2, 0xA0, 32}}},
      {"page writes of the whole array", {}, u"Write", 0x25, sixteenWrites, {}},
      {"page writes from address 8",
       {{u"DeviceStartAddress", 8}, {u"DeviceSize", 40}},
       u"Write",
       0x25,
       {{8, 8}, {16, 16}, {16, 32}},
       {}},
      {"byte writes without page mode",
       {{u"DevicePageMode", 0}, {u"DeviceSize", 3}},
       u"Write",
       0x25,
       {{1, 0}, {1, 1}, {1, 2}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open("chip=KT9120", "KT9120"));
    for (const Setting& s : c.settings) Set(s.name, s.value);
    EXPECT_EQ(Run(c.function), 0);
    EXPECT_EQ(Sent(c.command), c.chunks);
    EXPECT_EQ(SetDevices(), c.setDevices);
    // KT9120 has one bank, so no probe request may appear.
    EXPECT_TRUE(Requests(0x94).empty()) << "no bank on the one-bank part";
    doc.Close();
  }
}

TEST_F(ThermalHandlerTest, PowersUpAndDownAroundTheTransfer) {
  ASSERT_TRUE(Open("chip=KT9120", "KT9120"));
  Set(u"DeviceSize", 16);
  Run(u"Read");
  std::vector<Bytes> socket;
  for (const auto& r : box->Requests()) {
    // Only the socket-related requests are kept, in order: the first payload bytes of 0x12 and
    // 0x11, and just the opcode of 0x24.
    if (r[0] == 0x12) socket.push_back(Bytes{0x12, r[5], r[6], r[7], r[8], r[9]});
    if (r[0] == 0x11) socket.push_back(Bytes{0x11, r[5], r[6]});
    if (r[0] == 0x24) socket.push_back(Bytes{0x24});
  }
  // Before the transfer, the same 0x12 setting goes out twice, first with a zero 0x11 and then
  // with a non-zero one. After it, a zero 0x11 comes before a 0x12 that differs from the first.
  const std::vector<Bytes> expected = {
      {0x12, 0x74, 1, 1, 0, 0}, {0x11, 0, 0}, {0x12, 0x74, 1, 1, 0, 0}, {0x11, 0x0A, 0x90}, {0x24}, {0x11, 0, 0},
      {0x12, 0, 0, 1, 0, 0},
  };
  EXPECT_EQ(socket, expected);
  EXPECT_EQ(user.lines, (std::vector<std::u16string>{u"Reading from address 0x0000(0) 16 words...", u"Done."}));
  ASSERT_FALSE(user.progress.empty());
  EXPECT_EQ(user.progress.front(), (std::pair<std::u16string, int>{u"Reading the part", 0}));
  EXPECT_EQ(user.progress.back(), (std::pair<std::u16string, int>{u"Done", 100}));
}

TEST_F(ThermalHandlerTest, BankSelectionBeforeEveryTransfer) {
  struct Case {
    const char* name;
    const char* sim;
    int bank;
    const char16_t* function;
    std::uint8_t address;
    std::u16string failure;
  };
  const Case cases[] = {
      {"read bank 0", "chip=KT9140", 0, u"Read", 0x6C, u""},
      {"read bank 1", "chip=KT9140", 1, u"Read", 0x6E, u""},
      {"write bank 1", "chip=KT9140", 1, u"Write", 0x6E, u""},
      {"verify bank 1", "chip=KT9140", 1, u"Verify", 0x6E, u""},
      {"a part without banks goes on in its array", "chip=KT9120", 1, u"Read", 0x6E, u"Could not swap to bank 1 !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The KT9140 description is opened even on a KT9120 chip. The probe for bank 1 then fails and
    // is logged, but the transfer goes on without an ACK error.
    ASSERT_TRUE(Open(c.sim, "KT9140"));
    Set(u"Bank", c.bank);
    Set(u"DeviceSize", 8);
    Run(c.function);
    const auto& r = box->Requests();
    const auto probe = std::find_if(r.begin(), r.end(), [](const Bytes& q) { return q[0] == 0x94; });
    const auto transfer = std::find_if(r.begin(), r.end(), [](const Bytes& q) { return q[0] == 0x24 || q[0] == 0x25; });
    ASSERT_NE(probe, r.end());
    EXPECT_LT(probe, transfer);
    EXPECT_EQ((*probe)[5], c.address);
    EXPECT_EQ(Requests(0x94).size(), 1u);
    if (!c.failure.empty()) {
      EXPECT_TRUE(Logged(c.failure));
    }
    EXPECT_FALSE(Logged(u"ERROR: ACK not received!!"));
    doc.Close();
  }
}

TEST_F(ThermalHandlerTest, OutcomeLines) {
  struct Case {
    const char* name;
    const char* chip;
    int start;
    int size;
    const char16_t* function;
    std::u16string line;
  };
  // Start 250 with size 16 runs past the 256-byte array: a read ends on a missing ACK and a write
  // on a TWC timeout. Verifying four zero words against an erased chip finds four differences.
  const Case cases[] = {
      {"read past the array is not acknowledged", "KT9120", 250, 16, u"Read", u"ERROR: ACK not received!!"},
      {"write past the array times out", "KT9120", 250, 16, u"Write", u"ERROR: TWC timeout!!"},
      {"verify of an erased chip against zeros", "KT9140", 0, 4, u"Verify", u"Done with 4 differences"},
      {"write", "KT9140", 0, 4, u"Write", u"Done."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open(std::string("chip=") + c.chip, c.chip));
    // The first 256 buffer words are set to zero, so writes and verifies compare against known
    // data.
    for (int i = 0; i < 256; ++i) Host().DutBuffer().Write(static_cast<std::uint32_t>(i), 0);
    Set(u"DeviceStartAddress", c.start);
    Set(u"DeviceSize", c.size);
    Run(c.function);
    EXPECT_EQ(user.lines.back(), c.line);
    // VCC is back to 0 after every outcome, failures included.
    EXPECT_EQ(box->VccCode(), 0);
    doc.Close();
  }
}

TEST_F(ThermalHandlerTest, VerifyMarksOnlyTheDifferentWord) {
  ASSERT_TRUE(Open("chip=KT9120", "KT9120"));
  // A read fills the buffer from the chip, so a verify matches everywhere except where a bit is
  // flipped.
  Run(u"Read");
  CBuffer& dut = Host().DutBuffer();
  // XOR with 0x01 flips the lowest bit of word 77, making it the only difference.
  dut.Write(77, dut.Read(77) ^ 0x01);
  Run(u"Verify");
  EXPECT_EQ(user.lines.back(), u"Done with 1 differences");
  for (std::uint32_t i = 0; i < 256; ++i) EXPECT_EQ(dut.ReadFlag(i), i == 77 ? 1 : 0) << i;
  dut.Write(77, dut.Read(77) ^ 0x01);
  Run(u"Verify");
  EXPECT_EQ(user.lines.back(), u"Done with no differences.");
}

// The last byte of the chip's memory holds protection flags. On KT9120 a flag covers the lower
// half, so 0x40 and 0x70 are refused and 0x80 is not. On KT9140, flag 0x04 covers bank 1's lower
// half and 0x02 bank 0's upper half.
TEST_F(ThermalHandlerTest, WriteRefusedWhileProtected) {
  struct Case {
    const char* name;
    const char* chip;
    std::uint8_t flags;
    int bank;
    int start;
    bool refused;
  };
  const Case cases[] = {
      {"reversible protection, lower half", "KT9120", CSimThermalChip::kReversible, 0, 0x40, true},
      {"permanent protection, lower half", "KT9120", CSimThermalChip::kPermanent, 0, 0x70, true},
      {"upper half stays writable", "KT9120", CSimThermalChip::kPermanent, 0, 0x80, false},
      {"block 2 is bank 1's lower half", "KT9140", 0x04, 1, 0x00, true},
      {"bank 0 is not block 2", "KT9140", 0x04, 0, 0x00, false},
      {"block 1 is bank 0's upper half", "KT9140", 0x02, 0, 0xC0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open(std::string("chip=") + c.chip, c.chip));
    Chip().Memory()->back() = c.flags;
    // Filling with 0x3C makes a stored byte easy to tell from the erased value 0xFF.
    for (int i = 0; i < 256; ++i) Host().DutBuffer().Write(static_cast<std::uint32_t>(i), 0x3C);
    Set(u"Bank", c.bank);
    Set(u"DeviceStartAddress", c.start);
    // With the buffer start equal to the device start, the chip address and the buffer index
    // coincide.
    Set(u"DeviceBufferStartAddress", c.start);
    Set(u"DeviceSize", 16);
    Run(u"Write");
    EXPECT_EQ(user.lines.back(), c.refused ? u"ERROR: TWC timeout!!" : u"Done.");
    // Memory lies bank after bank, 256 bytes each, so bank 1 at 0 is index 256. A refused write
    // leaves the byte erased at 0xFF.
    const std::uint8_t stored = (*Chip().Memory())[static_cast<std::size_t>(c.bank * 256 + c.start)];
    EXPECT_EQ(stored, c.refused ? 0xFF : 0x3C);
    doc.Close();
  }
}

TEST_F(ThermalHandlerTest, PinTestNamesTheEventPin) {
  struct Case {
    const char* name;
    const char* sim;
    const char* extra;
    std::u16string line;
  };
  // Each set bit in fail-pins makes one pin fail, and the failing pins are named in the line.
  // PinMask = 33 is 0x21, so fail-pins 0x21 covers every tested pin and reports all pins. Mask
  // 0x06 lies entirely outside the tested pins, so that test passes.
  const Case cases[] = {
      {"EV", "chip=KT9120,fail-pins=0x20", "", u"ERROR: Opens Shorts fails on:  EV  "},
      {"SDA and SCL", "chip=KT9120,fail-pins=0x18", "", u"ERROR: Opens Shorts fails on:  SDA   SCL  "},
      {"A0 and EV", "chip=KT9140,fail-pins=0x21", "", u"ERROR: Opens Shorts fails on:  A0   EV  "},
      {"every tested pin", "chip=KT9120,fail-pins=0x21", "PinMask = 33\n", u"ERROR: Opens Shorts fails on all pins"},
      {"untested pins do not count", "chip=KT9120,fail-pins=0x06", "PinMask = 33\n", u"Opens Shorts succeeded"},
      {"all pass", "chip=KT9140", "", u"Opens Shorts succeeded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // substr(5, 6) skips "chip=" and keeps the six-character part name, such as "KT9120".
    const std::string chip = std::string(c.sim).substr(5, 6);
    ASSERT_TRUE(Open(c.sim, chip, c.extra));
    // A passing test leaves one line and no message. Failing cases are checked through
    // RunFailingPinTest, both for the pin test itself and for Write.
    if (c.line == u"Opens Shorts succeeded") {
      user.messages.clear();
      EXPECT_EQ(Run(u"Opens Shorts"), 0);
      EXPECT_EQ(user.lines, std::vector<std::u16string>{c.line});
      EXPECT_TRUE(user.MessageTexts().empty());
    } else {
      EXPECT_EQ(RunFailingPinTest(u"Opens Shorts", c.line), 0);
      RunFailingPinTest(u"Write", c.line);
    }
    doc.Close();
  }
}

TEST_F(ThermalHandlerTest, DialogFunctionsNeedTheDesktop) {
  struct Case {
    const char* chip;
    const char16_t* function;
    std::u16string message;
  };
  const Case cases[] = {
      {"KT9120", u"Software Protection", u"The software protection dialog needs the desktop program."},
      {"KT9140", u"Thermal Sensor", u"The thermal sensor dialog needs the desktop program."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chip);
    ASSERT_TRUE(Open(std::string("chip=") + c.chip, c.chip));
    user.messages.clear();
    EXPECT_EQ(Run(c.function), 0);
    EXPECT_EQ(user.MessageTexts(), std::vector<std::u16string>{c.message});
    // The dialog functions only show their message; nothing is sent to the box.
    EXPECT_TRUE(box->Requests().empty());
    doc.Close();
  }
}

// Through calvex-cli: what goes into bank 1 comes back from bank 1 and
// leaves bank 0 alone; the pin test names the EVENT pin.
TEST(ThermalCli, SecondBankAndPinTest) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("calvex-thermal-cli-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string dev = (fs::path(CALVEX_BIN_DIR) / "Devices" / "KT9140.dev").string();
  const std::string box = "--box=sim:chip=KT9140,state=" + (dir / "chip.state").string();
  std::string image(256, '\0');
  // A fixed seed gives the same 256-byte image on every run.
  std::mt19937 random(9);
  for (char& c : image) c = static_cast<char>(random());
  std::ofstream((dir / "image.bin").string(), std::ios::binary) << image;
  const auto slurp = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::ostringstream out, err;
  // All runs share one state file, so each run sees the chip as the previous run left it.
  ASSERT_EQ(RunCli({box, "write", dev, "-i", (dir / "image.bin").string(), "--bank", "1"}, out, err), 0)
      << out.str() << err.str();
  ASSERT_EQ(RunCli({box, "read", dev, "-o", (dir / "bank1.bin").string(), "--bank", "1"}, out, err), 0)
      << out.str() << err.str();
  ASSERT_EQ(RunCli({box, "read", dev, "-o", (dir / "bank0.bin").string(), "--bank", "0"}, out, err), 0)
      << out.str() << err.str();
  EXPECT_EQ(slurp(dir / "bank1.bin"), image);
  // Writing bank 1 left bank 0 untouched, still erased at 0xFF.
  EXPECT_EQ(slurp(dir / "bank0.bin"), std::string(256, '\xFF'));
  // Verify is given no --bank and compares against bank 0, which does not hold the image, so it
  // exits with 1.
  EXPECT_EQ(RunCli({box, "verify", dev, "-i", (dir / "image.bin").string()}, out, err), 1) << "bank 0 is not the image";
  EXPECT_EQ(RunCli({box, "read", dev, "-o", (dir / "x.bin").string(), "--bank", "2"}, out, err), 2)
      << "the part has two banks: a bank it lacks is a usage error";
  std::ostringstream pinOut, pinErr;
  // A failing pin test exits with 1 and names the pin on its own line of the output.
  EXPECT_EQ(RunCli({"--box=sim:chip=KT9140,fail-pins=0x20", "pintest", dev}, pinOut, pinErr), 1);
  EXPECT_NE(pinOut.str().find("\nERROR: Opens Shorts fails on:  EV  \n"), std::string::npos) << pinOut.str();
  fs::remove_all(dir);
}

}  // namespace
