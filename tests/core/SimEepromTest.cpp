// The emulated EEPROMs of the simulated box, driven with raw request frames.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "SimBoxFixture.h"
#include "boxsim/SimEepromModels.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Helpers that put the emulated part into the socket and read it back with raw frames.
class SimEepromTest : public SimFrameTest {
 protected:
  void Socket(std::uint8_t pins, std::uint8_t bus, std::uint16_t vcc = 2704) {
    // Five configuration bytes: the pins, a byte that is 1 only for bus 1, the bus, then two
    // zeros.
    Power({pins, static_cast<std::uint8_t>(bus == 1 ? 1 : 0), bus, 0, 0}, vcc);
  }
  // Two-wire: powered, WP low, the box told the part's size code.
  void TwoWireReady(std::uint8_t code, std::uint8_t pins = 180) {
    Socket(pins, 1);
    // The box echoes the size code followed by two zeros when it accepts it. An ASSERT inside this
    // helper only returns from the helper; the calling test goes on.
    ASSERT_EQ(Send(Frame(0x26, 2, 0, {code, 0xA0, 32})), (Bytes{code, 0, 0}));
  }
  // The reply is a status byte followed by n data bytes, so reading 8 bytes returns 9.
  Bytes Read(std::uint32_t address, std::uint8_t n) { return Send(Frame(0x24, n, address)); }
};

TEST_F(SimEepromTest, TwoWirePageBufferWrapsInsideThePage) {
  Make("chip=24C02");
  TwoWireReady(2);
  // 8-byte pages: 4 bytes from 0x06 land at 0x06, 0x07, 0x00, 0x01.
  EXPECT_EQ(Send(Frame(0x25, 4, 0x06, {1, 2, 3, 4})), Bytes{1});
  // The write to 0x06 wraps inside the 8-byte page: 1 and 2 land at 0x06 and 0x07, 3 and 4 at 0x00
  // and 0x01.
  EXPECT_EQ(Read(0, 8), (Bytes{0, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2}));
  // 0x08 starts the next page and stays erased.
  EXPECT_EQ(Read(8, 1), (Bytes{0, 0xFF}));
}

TEST_F(SimEepromTest, TwoWireAcknowledgeRules) {
  struct Case {
    const char* name;
    const char* settings;
    std::uint8_t code;
    std::uint8_t pins;
    std::uint16_t vcc;
    std::uint32_t address;
    std::uint8_t status;
  };
  // 32 bytes from 0x7FE0 end at 0x7FFF, while 32 bytes from 0x7FF0 would run to 0x800F. With
  // nack=0x105, a read from 0x100 covers 0x105, but a read from 0xE5 ends at 0x104, just before
  // it.
  const Case cases[] = {
      {"inside", "chip=24C256", 9, 180, 2704, 0x7FE0, 0},
      {"past the end", "chip=24C256", 9, 180, 2704, 0x7FF0, 1},
      {"unpowered", "chip=24C256", 9, 180, 0, 0, 1},
      {"box told another size", "chip=24C256", 8, 180, 2704, 0, 1},
      {"injected no acknowledge", "chip=24C256,nack=0x105", 9, 180, 2704, 0x100, 1},
      {"before the injected address", "chip=24C256,nack=0x105", 9, 180, 2704, 0xE5, 0},
      {"largest part", "chip=24C1024", 11, 180, 2704, 0x1FFE0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.settings);
    Socket(c.pins, 1, c.vcc);
    Send(Frame(0x26, 2, 0, {c.code, 0xA0, 32}));
    const Bytes reply = Read(c.address, 32);
    // The reply stays 33 bytes long even when the status reports a failure.
    ASSERT_EQ(reply.size(), 33u);
    EXPECT_EQ(reply[0], c.status);
  }
}

TEST_F(SimEepromTest, TwoWireWritesNeedWpLowAndAnEndingWriteCycle) {
  Make("chip=24C64,twc-timeout=0x41");
  TwoWireReady(7, 116);
  // With pins 116 the part answers the write with 1, yet the read below shows nothing was stored.
  EXPECT_EQ(Send(Frame(0x25, 1, 0x10, {0x5A})), Bytes{1}) << "the protected chip still acknowledges";
  EXPECT_EQ(Read(0x10, 1), (Bytes{0, 0xFF}));
  // Sent again with the default pins, so the writes below are stored.
  TwoWireReady(7);
  EXPECT_EQ(Send(Frame(0x25, 1, 0x10, {0x5A})), Bytes{1});
  EXPECT_EQ(Read(0x10, 1), (Bytes{0, 0x5A}));
  // twc-timeout=0x41 stalls the write cycle at 0x41. The four-byte write from 0x40 reaches it, is
  // answered with 0, and leaves 0x40 erased too.
  EXPECT_EQ(Send(Frame(0x25, 4, 0x40, {1, 2, 3, 4})), Bytes{0});
  EXPECT_EQ(Read(0x40, 2), (Bytes{0, 0xFF, 0xFF})) << "a write cycle that never ended stored nothing";
  EXPECT_EQ(Send(Frame(0x25, 1, 0x2000, {1})), Bytes{0}) << "past the end";
}

TEST_F(SimEepromTest, ThreeWireOrganisationFollowsTheOrgPin) {
  Make("chip=93C66");
  Socket(75, 2);  // ORG high, PE high
  // In 16-bit mode the part takes 8 address bits.
  ASSERT_EQ(Send(Frame(0x56, 3, 0, {8, 16, 1})), (Bytes{8, 0, 0}));
  EXPECT_EQ(Send(Frame(0x55, 4, 0x10, {0x12, 0x34, 0x56, 0x78})), Bytes{1});
  EXPECT_EQ(Send(Frame(0x54, 4, 0x10)), (Bytes{0x12, 0x34, 0x56, 0x78}));
  // Only 8 address bits are kept, so 0x111 acts as word 0x11, which holds 0x56 0x78.
  EXPECT_EQ(Send(Frame(0x54, 2, 0x100 + 0x11)), (Bytes{0x56, 0x78})) << "the ninth address bit is not there";

  Socket(139, 2);  // ORG low: the same array as bytes
  Send(Frame(0x56, 3, 0, {9, 8, 1}));
  // Byte address 0x21 is 2 × 0x10 + 1, the low byte of word 0x10, so the read starts at 0x34.
  EXPECT_EQ(Send(Frame(0x54, 3, 0x21)), (Bytes{0x34, 0x56, 0x78}));
  Send(Frame(0x56, 3, 0, {8, 16, 1}));
  EXPECT_EQ(Send(Frame(0x54, 2, 0x21)), (Bytes{0, 0})) << "clocked as 16-bit words the 8-bit part answers nothing";
}

TEST_F(SimEepromTest, ThreeWireWritesNeedPeHighPowerAndAnEndingCycle) {
  Make("chip=93C46,twc-timeout=5");
  Socket(147, 2);  // ORG low, PE low
  Send(Frame(0x56, 3, 0, {7, 8, 1}));
  // With PE low the write is answered with 1, but the word reads back 0xFF.
  EXPECT_EQ(Send(Frame(0x55, 1, 3, {0x11})), Bytes{1});
  EXPECT_EQ(Send(Frame(0x54, 1, 3)), Bytes{0xFF});
  Socket(139, 2);
  // twc-timeout=5 stalls at word 5. Words 3 and 4 are written, word 5 stays 0xFF, and the reply is
  // 0.
  EXPECT_EQ(Send(Frame(0x55, 3, 3, {1, 2, 3})), Bytes{0});
  EXPECT_EQ(Send(Frame(0x54, 3, 3)), (Bytes{1, 2, 0xFF})) << "words before the stuck one were written";
  Socket(139, 2, 0);
  // With the supply at 0, reads return 0 and writes are answered with 0.
  EXPECT_EQ(Send(Frame(0x54, 1, 3)), Bytes{0});
  EXPECT_EQ(Send(Frame(0x55, 1, 3, {9})), Bytes{0});
}

// Boxes that keep their contents in a state file.
class SimEepromStateTest : public SimEepromTest {};

TEST_F(SimEepromStateTest, ContentsLastAcrossBoxes) {
  Make("chip=24C02,state=" + statePath);
  TwoWireReady(2);
  Send(Frame(0x25, 2, 0x20, {0xAB, 0xCD}));
  // No chip= here, so the part comes from the state file together with its contents.
  Make("state=" + statePath);
  TwoWireReady(2);
  EXPECT_TRUE(box->StateProblem().empty()) << box->StateProblem();
  EXPECT_EQ(Read(0x20, 2), (Bytes{0, 0xAB, 0xCD})) << "the state file's part is in the socket";
  // A different part named with the same state file starts erased.
  Make("chip=24C04,state=" + statePath);
  TwoWireReady(3);
  EXPECT_EQ(Read(0x20, 2), (Bytes{0, 0xFF, 0xFF})) << "another part starts erased";
}

TEST_F(SimEepromStateTest, HostileChipSectionsAreIgnored) {
  // A valid header and flash section, followed by a malformed chip section. For example, a 24C02
  // section needs exactly 256 bytes, so 255 and 257 are both rejected.
  const std::string flash = "calvex-boxsim-state 1\nflash\n" + std::string(CSimBox::kFlashSize, '\0');
  struct Case {
    const char* name;
    std::string tail;
  };
  const Case cases[] = {
      {"no tag", "24C02\n" + std::string(256, 'x')},
      {"unknown part", "chip 24C99\n" + std::string(256, 'x')},
      {"contents short", "chip 24C02\n" + std::string(255, 'x')},
      {"contents long", "chip 24C02\n" + std::string(257, 'x')},
      {"no line end", "chip " + std::string(200000, '2')},
      {"empty name", "chip \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous box saves its state when it goes. Resetting it before the file is written keeps
    // that save from overwriting the malformed file.
    box.reset();
    std::ofstream(statePath, std::ios::binary) << flash << c.tail;
    Make("chip=24C02,state=" + statePath);
    EXPECT_FALSE(box->StateProblem().empty());
    TwoWireReady(2);
    // A rejected section leaves the part erased.
    EXPECT_EQ(Read(0, 1), (Bytes{0, 0xFF}));
  }
}

// Every model must be found by its own name and yield that same entry. A repeated name would make
// the later entry fail this check.
TEST(SimEepromModels, TableIsConsistent) {
  for (const SimEepromModel& m : SimEepromModels()) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(FindSimEepromModel(m.name), &m);
    // x & (x - 1) is zero only for powers of two (and for zero).
    EXPECT_EQ(m.size & (m.size - 1), 0u);
    if (m.bus != SimEepromModel::Bus::ThreeWire) {
      EXPECT_EQ(m.pageSize & (m.pageSize - 1), 0u);
    } else {
      EXPECT_EQ(m.addressBits8, m.addressBits16 + 1);
      // 8-bit mode needs one more address bit than 16-bit mode, and 2^addressBits16 words must
      // cover size / 2. For example, 512 bytes are 256 words and need 8 bits.
      EXPECT_GE(1u << m.addressBits16, m.size / 2);
    }
  }
}

}  // namespace
