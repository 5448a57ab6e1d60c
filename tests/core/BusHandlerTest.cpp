// The two bus handler plug-ins: their request arithmetic on its own, and the
// requests the simulated box sees when their device functions run.
#include <gtest/gtest.h>

#include "../../handlers/triline/TrilineProtocol.h"
#include "../../handlers/twinline/TwinlineProtocol.h"
#include "HandlerFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BusProtocol, MemorySizeCodes) {
  const std::pair<int, int> cases[] = {{128, 1},     {256, 2}, {512, 3}, {2048, 5},  {65536, 10},
                                       {131072, 11}, {100, 2}, {0, 2},   {262144, 2}};
  // Each doubling adds one to the code: 128 gives 1 and 131072 gives 11. Sizes outside that set
  // (100, 0, 262144) give 2.
  for (const auto& [size, code] : cases) EXPECT_EQ(twinline::MemorySizeCode(size), code) << size;
}

TEST(BusProtocol, WriteChunks) {
  struct Case {
    const char* name;
    unsigned stored;
    int pageMode;
    std::uint32_t address;
    int remaining;
    int chunk;
  };
  // A write chunk runs to the next page boundary; from 0x0A with 16-byte pages that is 0x10 - 0x0A
  // = 6. Pages larger than 32 are treated as 32. Having no page mode, or no accepted device
  // (stored page size 0), gives one-byte chunks.
  const Case cases[] = {
      {"unaligned start fills the page", 16, 1, 0x0A, 100, 6},
      {"aligned start takes a page", 16, 1, 0x10, 100, 16},
      {"the rest is shorter", 16, 1, 0x10, 5, 5},
      {"large pages are used as 32", 64, 1, 0x20, 100, 32},
      {"no page mode", 16, 0, 0x10, 100, 1},
      {"no device accepted yet", 0, 1, 0x10, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(twinline::WriteChunk(twinline::WritePage(c.stored, c.pageMode), c.address, c.remaining), c.chunk);
  }
}

TEST(BusProtocol, PinTestRequestAndFailureLines) {
  // A mask of 0 means all six pins (63), and bits past the sixth pin are dropped, so 0x41 tests
  // only pin 0.
  EXPECT_EQ(pintest::MaskToTest(0), 63);
  EXPECT_EQ(pintest::MaskToTest(0x41), 1);
  const boxframe::Request r = pintest::Request(0x21);
  // The pin mask travels at byte 5 of the request.
  EXPECT_EQ(Bytes(r.begin(), r.begin() + 8), (Bytes{20, 1, 0, 0, 0, 0x21, 180, 80}));
  const bus::PinNames pins = {" A0  ", " A1  ", " A2  ", " SDA  ", " SCL  ", " WP  "};
  // 0x09 has bits 0 and 3 set, so it names the first and fourth pin names. When every tested pin
  // fails, "all pins" is written, and when none fail the line is empty.
  EXPECT_EQ(bus::PinFailureLine(0x09, 63, pins), u"ERROR: Opens Shorts fails on:  A0   SDA  ");
  EXPECT_EQ(bus::PinFailureLine(0x21, 0x21, pins), u"ERROR: Opens Shorts fails on all pins");
  EXPECT_EQ(bus::PinFailureLine(0, 63, pins), u"");
}

TEST(BusProtocol, ThreeWireArithmetic) {
  // Write protect adds 8 to the config byte: 147 and 139 at 8 bits, 83 and 75 at 16 bits.
  EXPECT_EQ(triline::PowerUpConfig(8, 1), 147);
  EXPECT_EQ(triline::PowerUpConfig(8, 0), 139);
  EXPECT_EQ(triline::PowerUpConfig(16, 1), 83);
  EXPECT_EQ(triline::PowerUpConfig(16, 0), 75);
  // A read burst is 32 words at 8 bits and 16 words at 16 bits, so both are 32 bytes. Mode 0 reads
  // one word at a time.
  EXPECT_EQ(triline::ReadBurst(1, 16), 16);
  EXPECT_EQ(triline::ReadBurst(1, 8), 32);
  EXPECT_EQ(triline::ReadBurst(0, 8), 1);
  EXPECT_EQ(triline::ChunkBytes(20, true), 32);
  EXPECT_EQ(triline::ChunkBytes(4, true), 8);
  EXPECT_EQ(triline::ChunkBytes(40, false), 32);
  const std::uint8_t reply[] = {0x12, 0x34};
  // A 16-bit word is read high byte first from the reply.
  EXPECT_EQ(triline::WordAt(reply, 0, true), 0x1234);
  EXPECT_EQ(triline::WordAt(reply, 1, false), 0x34);
  // The three-wire supply is capped at 3800 mV. Millivolts clamps negative values to 0 and huge
  // values to 1e9.
  EXPECT_EQ(triline::SupplyMv(5000), 3800u);
  EXPECT_EQ(triline::SupplyMv(2500), 2500u);
  EXPECT_EQ(bus::Millivolts(3.3), 3300u);
  EXPECT_EQ(bus::Millivolts(-1), 0u);
  EXPECT_EQ(bus::Millivolts(1e300), 1000000000u);
}

class BusHandlerTest : public HandlerTest {
 protected:
  /// Fills the chip with a pattern of its own and keeps what the DUT buffer
  /// held before the function runs.
  void Seed() {
    std::vector<std::uint8_t>& memory = *box->Chip()->Memory();
    // Chip byte i is i * 7 + 1, and the DUT buffer holds 0x5A. A word the chip never sent
    // therefore still reads 0x5A.
    for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<std::uint8_t>(i * 7 + 1);
    CBuffer& dut = Host().DutBuffer();
    for (std::uint32_t i = 0; i < dut.Size(); ++i) dut.Write(i, 0x5A);
    before.clear();
    for (std::uint32_t i = 0; i < dut.Size(); ++i) before.push_back(dut.Read(i));
  }
  bool BufferKept() const {
    for (std::uint32_t i = 0; i < before.size(); ++i) {
      if (Host().DutBuffer().Read(i) != before[i]) return false;
    }
    return true;
  }
  /// No line says the pass went well.
  bool NoSuccessLine() const {
    return std::none_of(user.lines.begin(), user.lines.end(),
                        [](const std::u16string& l) { return l == u"Done." || l.starts_with(u"Done with"); });
  }
  bool EverPowered() const {
    const auto supplies = Requests(0x11);
    // Bytes 5 and 6 of a supply (0x11) request hold the code, so any nonzero code means the socket
    // was fed.
    return std::any_of(supplies.begin(), supplies.end(), [](const Bytes& q) { return q[5] != 0 || q[6] != 0; });
  }
  std::vector<std::uint32_t> before;
};

TEST_F(BusHandlerTest, TwoWireReadsInChunksOf32) {
  ASSERT_TRUE(Open("chip=24C02", "24C02"));
  Set(u"DeviceStartAddress", 16);
  Set(u"DeviceSize", 70);
  Run(u"Read");
  // 70 words from 16 are read in 32-word chunks: 32 at 16, 32 at 48, and the remaining 6 at 80.
  EXPECT_EQ(Sent(36), (Chunks{{32, 16}, {32, 48}, {6, 80}}));
  EXPECT_EQ(box->VccCode(), 0) << "the socket ends unpowered";
  // The socket ends unpowered with the pin config set back.
  EXPECT_EQ(box->PinConfig(), (std::array<std::uint8_t, 5>{0, 0, 1, 0, 0}));
  EXPECT_TRUE(Logged(u"Reading from address 0x0010(16) 70 words..."));
  EXPECT_TRUE(Logged(u"Done."));
}

TEST_F(BusHandlerTest, TwoWirePageWritesFromAnUnalignedStart) {
  ASSERT_TRUE(Open("chip=24C16", "24C16"));
  Set(u"DeviceStartAddress", 0x0A);
  Set(u"DeviceSize", 40);
  Run(u"Write");
  // 24C16 has 16-byte pages. From 0x0A, the 40 words go as 6 up to 0x10, then 16 and 16, and the
  // last 2 at 0x30.
  EXPECT_EQ(Sent(37), (Chunks{{6, 0x0A}, {16, 0x10}, {16, 0x20}, {2, 0x30}}));
  box->ClearRequests();
  // Without page mode, each word is a write of its own.
  Set(u"DevicePageMode", 0);
  Set(u"DeviceSize", 3);
  Run(u"Write");
  EXPECT_EQ(Sent(37), (Chunks{{1, 0x0A}, {1, 0x0B}, {1, 0x0C}}));
}

TEST_F(BusHandlerTest, TwoWireRepeatsEveryCommand) {
  ASSERT_TRUE(Open("chip=24C02", "24C02", "RepeatOperation = 1, 3,\n"));
  Set(u"DeviceSize", 40);
  Run(u"Read");
  // With repeat 3, each chunk is sent three times before the next one: 32 words at 0, then 8 at
  // 32.
  EXPECT_EQ(Sent(36), (Chunks{{32, 0}, {32, 0}, {32, 0}, {8, 32}, {8, 32}, {8, 32}}));
  EXPECT_TRUE(Logged(u"WARNING: All operations will be repeated 3 times!"));
}

TEST_F(BusHandlerTest, RepeatBelowOneSendsEachCommandOnce) {
  struct Case {
    const char* name;
    const char* repeat;
    std::size_t times;
  };
  // A repeat below one, including a lone -5, sends each command once, and 100 is still accepted.
  // 40 words need 2 read chunks and 5 write chunks with 8-byte pages.
  const Case cases[] = {
      {"minus one", "RepeatOperation = 1, -1,\n", 1},
      {"zero", "RepeatOperation = 1, 0,\n", 1},
      {"a single value", "RepeatOperation = -5\n", 1},
      {"the most allowed", "RepeatOperation = 1, 100,\n", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open("chip=24C02", "24C02", c.repeat));
    Seed();
    Set(u"DeviceSize", 40);
    Run(u"Read");
    EXPECT_EQ(Sent(36).size(), 2 * c.times);
    EXPECT_EQ(user.lines.back(), u"Done.");
    for (std::uint32_t i = 0; i < 40; ++i) ASSERT_EQ(Host().DutBuffer().Read(i), (*box->Chip()->Memory())[i]) << i;
    // Word 40 lies past the read range, so it keeps the seeded 0x5A.
    EXPECT_EQ(Host().DutBuffer().Read(40), 0x5Au);
    box->ClearRequests();
    Host().DutBuffer().Write(3, 0xC3);
    Run(u"Write");
    EXPECT_EQ(Sent(37).size(), 5 * c.times) << "8-byte pages";
    EXPECT_EQ((*box->Chip()->Memory())[3], 0xC3);
    EXPECT_EQ(user.lines.back(), u"Done.");
    // Closed so that the next case's Open loads the device afresh.
    doc.Close();
  }
}

TEST_F(BusHandlerTest, SupplyOutsideTheLimitsNeverReachesTheSocket) {
  struct Case {
    const char* name;
    const char* sim;
    const char* device;
    const char* extra;
    const char16_t* vcc;  // set as a script would, or none
    std::u16string line;
  };
  // The range shown is the overlap of the device's limits and the box's 1800 to 5000 mV. A MaxVCC
  // of 3.6 narrows the top to 3600. The three-wire part asks for 4800 mV but gets the 3800 mV cap,
  // below its 4500 mV minimum.
  const Case cases[] = {
      {"a description's own 9.99 V", "chip=24C02", "24C02", "DeviceVcc = 9.99V\n", nullptr,
       u"ERROR: Supply voltage 9990 mV is outside the range of the device and the box (1800 mV to 5000 mV): the "
       u"socket is not powered!"},
      {"below MinVCC", "chip=24C02", "24C02", "", u"1.20V",
       u"ERROR: Supply voltage 1200 mV is outside the range of the device and the box (1800 mV to 5000 mV): the "
       u"socket is not powered!"},
      {"above a 3.6 V part's MaxVCC", "chip=24C02", "24C02", "MaxVCC = 3.6\n", u"3.70V",
       u"ERROR: Supply voltage 3700 mV is outside the range of the device and the box (1800 mV to 3600 mV): the "
       u"socket is not powered!"},
      {"three-wire part the box cannot feed", "chip=93C46", "93C46-8", "MinVCC = 4.5\nTypVCC = 4.8\n", nullptr,
       u"ERROR: Supply voltage 3800 mV is outside the range of the device and the box (4500 mV to 5000 mV): the "
       u"socket is not powered!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open(c.sim, c.device, c.extra));
    // Set after Open as a script would, overriding the description's supply.
    if (c.vcc) doc.SetProperty(u"DeviceVcc", c.vcc);
    // Read, Write and Verify each log only the rejection and never power the socket.
    for (const char16_t* function : {u"Read", u"Write", u"Verify"}) {
      SCOPED_TRACE(calvex::ToUtf8(function));
      box->ClearRequests();
      user.lines.clear();
      Run(function);
      EXPECT_EQ(user.lines, std::vector<std::u16string>{c.line});
      EXPECT_FALSE(EverPowered());
      EXPECT_EQ(box->VccCode(), 0);
    }
    doc.Close();
  }
}

TEST_F(BusHandlerTest, AnExchangeThatFailsEndsThePassWithAnError) {
  struct Case {
    const char* name;
    const char* device;
    const char16_t* function;
    unsigned shortBy;
    unsigned goneAt;  // transfers from the start of the pass, 0 for never
  };
  // shortBy cuts each reply by that many bytes; 2 is one 16-bit word. goneAt makes that transfer,
  // counted from the start of the pass, fail with an invalid handle.
  const Case cases[] = {
      {"two-wire read, short replies", "24C02", u"Read", 1, 0},
      {"two-wire verify, short replies", "24C02", u"Verify", 1, 0},
      {"two-wire write, no reply byte", "24C02", u"Write", 1, 0},
      {"two-wire read, box gone mid-pass", "24C02", u"Read", 0, 14},
      {"three-wire 8-bit read, short replies", "93C46-8", u"Read", 1, 0},
      {"three-wire 16-bit read, short replies", "93C46-16", u"Read", 2, 0},
      {"three-wire verify, short replies", "93C46-8", u"Verify", 1, 0},
      {"three-wire write, no reply byte", "93C46-8", u"Write", 1, 0},
      {"three-wire read, box gone mid-pass", "93C46-16", u"Read", 0, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open(std::string("chip=") + (c.device[0] == '2' ? "24C02" : "93C46"), c.device));
    Seed();
    driver->SetShortBy(c.shortBy);
    if (c.goneAt) driver->FailTransferWithInvalidHandle(c.goneAt);
    Run(c.function);
    driver->SetShortBy(0);
    EXPECT_TRUE(Logged(u"ERROR: The box did not answer in full: the operation stopped!"));
    EXPECT_TRUE(NoSuccessLine());
    // With short replies, no word may change. A box lost mid-pass may already have stored earlier
    // chunks.
    EXPECT_TRUE(BufferKept() || c.goneAt) << "no word the chip did not send";
    EXPECT_EQ(box->VccCode(), 0);
    doc.Close();
  }
}

TEST_F(BusHandlerTest, AReadCutShortKeepsOnlyTheWordsThatCame) {
  ASSERT_TRUE(Open("chip=24C256", "24C256"));
  Seed();
  Set(u"DeviceSize", 4096);
  driver->FailTransferWithInvalidHandle(40);
  Run(u"Read");
  const std::size_t chunks = Sent(36).size();
  ASSERT_GT(chunks, 1u);
  // Every chunk sent before the failing one was stored, so (chunks - 1) * 32 words match the chip.
  // Every later word still holds 0x5A.
  const std::uint32_t stored = static_cast<std::uint32_t>(chunks - 1) * 32;
  for (std::uint32_t i = 0; i < stored; ++i) ASSERT_EQ(Host().DutBuffer().Read(i), (*box->Chip()->Memory())[i]) << i;
  for (std::uint32_t i = stored; i < 4096; ++i) ASSERT_EQ(Host().DutBuffer().Read(i), 0x5Au) << i;
}

TEST_F(BusHandlerTest, BothBusesAreDoneWithAnEmptyRange) {
  struct Case {
    const char* sim;
    const char* device;
    std::uint8_t read;
    std::uint8_t write;
  };
  // Read and write command bytes are 36 and 37 for two-wire, and 84 and 85 for three-wire.
  const Case cases[] = {{"chip=24C02", "24C02", 36, 37}, {"chip=93C46", "93C46-8", 84, 85}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    ASSERT_TRUE(Open(c.sim, c.device));
    // An empty range still logs success for every function but sends no read or write command.
    Set(u"DeviceSize", 0);
    for (const auto& [function, line] : {std::pair<const char16_t*, const char16_t*>{u"Read", u"Done."},
                                         {u"Write", u"Done."},
                                         {u"Verify", u"Done with no differences."}}) {
      SCOPED_TRACE(calvex::ToUtf8(function));
      user.lines.clear();
      Run(function);
      EXPECT_EQ(user.lines.back(), line);
    }
    EXPECT_TRUE(Sent(c.read).empty());
    EXPECT_TRUE(Sent(c.write).empty());
    doc.Close();
  }
}

TEST_F(BusHandlerTest, FailingPinsStopBeforePower) {
  struct Case {
    const char* name;
    const char* device;
    const char* sim;
    std::u16string line;
  };
  // 0x09 names A0 and SDA on the two-wire socket, and bit 5 is ORG on the three-wire one. 0xFF
  // covers every pin.
  const Case cases[] = {
      {"two-wire SDA and A0", "24C02", "chip=24C02,fail-pins=0x09", u"ERROR: Opens Shorts fails on:  A0   SDA  "},
      {"three-wire ORG", "93C46-8", "chip=93C46,fail-pins=0x20", u"ERROR: Opens Shorts fails on:  ORG "},
      {"every pin", "93C46-8", "chip=93C46,fail-pins=0xFF", u"ERROR: Opens Shorts fails on all pins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open(c.sim, c.device));
    RunFailingPinTest(u"Read", c.line);
    doc.Close();
  }
}

TEST_F(BusHandlerTest, ThreeWirePowerAndChunks) {
  struct Case {
    const char* name;
    const char* device;
    const char* extra;
    int size;
    int writeProtect;
    std::uint8_t config;
    std::uint16_t vccCode;
    Chunks reads;
  };
  // 20 16-bit words are 40 bytes: 32 at word 0, then 8 at word 16. The supply code is mV * 100 /
  // 122; 3800 mV gives 3114, and the 2.5 V part's 2500 mV gives 2049.
  const Case cases[] = {
      {"16-bit, 20 words", "93C46-16", "", 20, 0, 75, 3800 * 100 / 122, {{32, 0}, {8, 16}}},
      {"8-bit, 40 words, write protect", "93C46-8", "", 40, 1, 147, 3800 * 100 / 122, {{32, 0}, {8, 32}}},
      {"2.5 V part", "93C66-8", "MaxVCC = 2.5\nTypVCC = 2.2\n", 40, 0, 139, 2500 * 100 / 122, {{32, 0}, {8, 32}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open("chip=93C46", c.device, c.extra));
    Set(u"DeviceSize", c.size);
    Set(u"DeviceWriteProtect", c.writeProtect);
    Run(u"Read");
    EXPECT_EQ(Sent(84), c.reads);
    const auto& r = box->Requests();
    const auto config = std::find_if(r.begin(), r.end(), [](const Bytes& q) { return q[0] == 0x12; });
    ASSERT_NE(config, r.end());
    EXPECT_EQ((*config)[5], c.config);
    // Searched from the end for the last nonzero supply, because the pass ends by setting the
    // supply to 0.
    const auto supply =
        std::find_if(r.rbegin(), r.rend(), [](const Bytes& q) { return q[0] == 0x11 && (q[5] | q[6]); });
    ASSERT_NE(supply, r.rend());
    // The code is sent high byte first in bytes 5 and 6.
    EXPECT_EQ((*supply)[5] << 8 | (*supply)[6], c.vccCode);
    doc.Close();
  }
}

TEST_F(BusHandlerTest, FaultsNeverReadAsSuccess) {
  struct Case {
    const char* name;
    const char* sim;
    const char16_t* function;
    std::u16string line;
  };
  // No acknowledge on read, an endless write cycle, and a silent box each log their error and
  // never "Done.". A silent box shows up as every pin failing the pin test.
  const Case cases[] = {
      {"no acknowledge", "chip=24C02,nack=70", u"Read", u"ERROR: ACK not received!!"},
      {"write cycle never ends", "chip=24C02,twc-timeout=100", u"Write", u"ERROR: TWC timeout!!"},
      {"box answers nothing", "chip=24C02", u"Verify", u"ERROR: Opens Shorts fails on all pins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open(c.sim, "24C02"));
    // Silenced only after Open has succeeded, so only the function's own exchanges go unanswered.
    if (std::string(c.name) == "box answers nothing") driver->SetSilent(true);
    Run(c.function);
    EXPECT_TRUE(Logged(c.line));
    EXPECT_FALSE(Logged(u"Done.")) << "no success line";
    driver->SetSilent(false);
    doc.Close();
  }
}

TEST_F(BusHandlerTest, UnpluggedMidReadEndsUnpowered) {
  ASSERT_TRUE(Open("chip=24C256", "24C256"));
  Set(u"DeviceSize", 4096);
  driver->FailTransferWithInvalidHandle(40);
  Run(u"Read");
  EXPECT_TRUE(Logged(u"ERROR: The box did not answer in full: the operation stopped!"));
  EXPECT_FALSE(Logged(u"Done."));
  // 4096 words at 32 per chunk would take 128 chunks, so fewer shows the pass stopped early.
  EXPECT_LT(Sent(36).size(), 128u) << "the pass stopped";
  EXPECT_EQ(box->VccCode(), 0);
}

TEST_F(BusHandlerTest, AfterLoadRejections) {
  struct Case {
    const char* name;
    const char* device;
    const char* extra;
    std::u16string message;
  };
  // A MaxVCC of 5.5 is beyond the box, a word size of 12 is refused for the three-wire part, and a
  // repeat above 100 is refused. Each makes Open fail with that message as the first one shown.
  const Case cases[] = {
      {"supply beyond the box", "24C02", "MaxVCC = 5.5\n",
       u"The MaxVCC / MinVCC are out of Calvex ver.3 range (5000 mV to 1800 mV) !"},
      {"odd word size", "93C46-8", "WordSize = 12\n", u"Word size should be 8 or 16 !"},
      {"repeat beyond 100", "24C02", "RepeatOperation = 1, 101,\n",
       u"Invalid RepeatOperation '101' (should be at most 100)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user.messages.clear();
    EXPECT_FALSE(Open("chip=24C02", c.device, c.extra));
    EXPECT_EQ(user.MessageTexts().at(0), c.message);
    // A refused open leaves its plug-in loaded; the next case needs it gone.
    Host().Loader().Unload(std::string(c.device).starts_with("24") ? u"TWINLINE" : u"TRILINE");
  }
}

}  // namespace
