/*
 * Tests the bufferops functions that act on the host's pattern and DUT buffers. The fixture's
 * OpenDevice(words, wordSize) sizes the buffers, and SetSetting supplies parameters such as start,
 * size and value. The tests check erasing to all ones at the word size, filling a range, and
 * copying both ways with the target's mask and word notifications. They also check the checksums
 * and their logged lines, stopping with an error at the DUT buffer's end, and saving the DUT
 * buffer as HEX and reading it back.
 */
#include <gtest/gtest.h>

#include "PatternFixture.h"
#include "app/host/Host.h"
#include "patterns/BufferOperations.h"
#include "patterns/PatternDocument.h"

using calvex::Format;

namespace {

// Counts the word notifications of a buffer.
class WordCounter : public CObserver {
 public:
  // Adds the bool, so only kHintWordChanged notifications are counted.
  void Update(CObservable*, int hint, void*) override { words += hint == kHintWordChanged; }
  int words = 0;
};

}  // namespace

TEST_F(PatternTest, ErasesGiveAllOnes) {
  struct Case {
    const char* name;
    int wordSize;
    std::uint32_t ones;
  };
  const Case cases[] = {
      {"8-bit", 8, 0xFF}, {"16-bit", 16, 0xFFFF}, {"20-bit", 20, 0xFFFFF}, {"32-bit", 32, 0xFFFFFFFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenDevice(64, c.wordSize);
    CPatternDocument doc(CPatternDocument::Kind::Hex);
    ASSERT_TRUE(doc.New(u"Hex1"));
    Lines().clear();
    EXPECT_TRUE(bufferops::ErasePattern());
    EXPECT_TRUE(bufferops::EraseDut());
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"Erase pattern content", u"Successful erase the buffer"}));
    EXPECT_EQ(Host().PatternBuffer().Read(63), c.ones);
    EXPECT_EQ(Host().DutBuffer().Read(63), c.ones);
  }
}

TEST_F(PatternTest, EraseDutCoversMemorySize) {
  OpenDevice(64, 8);
  // MemorySize limits the erase: with 10, words 0 to 9 become 0xFF and word 10 stays 0.
  SetSetting(u"MemorySize", 10);
  EXPECT_TRUE(bufferops::EraseDut());
  EXPECT_EQ(Host().DutBuffer().Read(9), 0xFFu);
  EXPECT_EQ(Host().DutBuffer().Read(10), 0u);
  // 65 words do not fit in 64. The erase fails and names word 64, the first word it could not
  // reach.
  SetSetting(u"MemorySize", 65);
  EXPECT_FALSE(bufferops::EraseDut());
  EXPECT_EQ(Lines().back(), u"ERROR: Word 64 is outside the DUT buffer of 64 words; the operation stopped there");
}

TEST_F(PatternTest, FillTheDutBuffer) {
  struct Case {
    const char* name;
    std::int32_t start, size, value;
    bool filled;
    std::u16string line;
  };
  // 0x1A5 is logged as the given 421 but stored masked to 0xA5. A fill from 62 writes words 62 and
  // 63 and then stops at 64, keeping those two words. A start of -1 is taken as unsigned
  // 4294967295.
  const Case cases[] = {
      {"masked value", 16, 4, 0x1A5, true,
       u"Successful fill the buffer with <4> values <421> starting from address <16>"},
      {"to the last word", 60, 4, 7, true,
       u"Successful fill the buffer with <4> values <7> starting from address <60>"},
      {"past the end", 62, 4, 7, false,
       u"ERROR: Word 64 is outside the DUT buffer of 64 words; the operation stopped there"},
      {"negative start", -1, 1, 7, false,
       u"ERROR: Word 4294967295 is outside the DUT buffer of 64 words; the operation stopped there"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenDevice(64, 8);
    SetSetting(u"BufferStartAddress", c.start);
    SetSetting(u"BufferSize", c.size);
    SetSetting(u"BufferValue", c.value);
    EXPECT_EQ(bufferops::FillDut(), c.filled);
    EXPECT_EQ(Lines(), std::vector<std::u16string>{c.line});
    const CBuffer& dut = Host().DutBuffer();
    for (std::uint32_t i = 0; i < dut.Size(); ++i) {
      // The end is computed in 64 bits, because with 32 bits, 4294967295 + 1 would wrap to 0 and
      // mark word 0 as inside.
      const bool inside = i >= static_cast<std::uint32_t>(c.start) &&
                          i < static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.start)) + c.size;
      ASSERT_EQ(dut.Read(i), inside ? (static_cast<std::uint32_t>(c.value) & 0xFF) : 0u) << i;
    }
  }
}

TEST_F(PatternTest, CopiesMaskWithBothBuffers) {
  OpenDevice(8, 16);
  CPatternDocument doc(CPatternDocument::Kind::Bin);
  ASSERT_TRUE(doc.New(u"Bin1"));
  CBuffer& pattern = Host().PatternBuffer();
  CBuffer& dut = Host().DutBuffer();
  // The pattern's 12-bit mask turns DUT word 0xABCD + 3 = 0xABD0 into 0xBD0 when it is copied.
  pattern.SetWordSize(12);
  for (std::uint32_t i = 0; i < 8; ++i) dut.Write(i, 0xABCD + i);
  WordCounter counter;
  Attach(counter, pattern);
  Lines().clear();
  EXPECT_TRUE(bufferops::CopyToPattern());
  // One word notification per copied word, 8 in all.
  EXPECT_EQ(counter.words, 8);
  EXPECT_EQ(pattern.Read(3), 0xBD0u);
  pattern.Write(3, 0x123);
  EXPECT_TRUE(bufferops::CopyFromPattern());
  EXPECT_EQ(dut.Read(3), 0x123u);
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"Copy DUT's buffer content to pattern",
                                                  u"Copy pattern content to DUT's buffer"}));
  Detach(pattern, counter);
}

TEST_F(PatternTest, CopyStopsAtTheEndOfTheDutBuffer) {
  OpenDevice(8, 8);
  CPatternDocument doc(CPatternDocument::Kind::Hex);
  ASSERT_TRUE(doc.New(u"Hex1"));
  // The pattern is 10 words long and the DUT buffer 8, so words 0 to 7 are copied before the copy
  // fails at word 8.
  Host().PatternBuffer().Resize(10);
  for (std::uint32_t i = 0; i < 10; ++i) Host().PatternBuffer().Write(i, 0x11);
  EXPECT_FALSE(bufferops::CopyFromPattern());
  EXPECT_EQ(Host().DutBuffer().Read(7), 0x11u);
  EXPECT_EQ(Lines().back(), u"ERROR: Word 8 is outside the DUT buffer of 8 words; the operation stopped there");
  EXPECT_FALSE(bufferops::CopyToPattern());
}

TEST_F(PatternTest, Checksums) {
  OpenDevice(256, 8);
  CPatternDocument doc(CPatternDocument::Kind::Hex);
  ASSERT_TRUE(doc.New(u"Hex1"));
  for (std::uint32_t i = 0; i < 256; ++i) Host().PatternBuffer().Write(i, 0xFF);
  for (std::uint32_t i = 0; i < 256; ++i) Host().DutBuffer().Write(i, i);
  Lines().clear();
  // 256 * 0xFF = 0xFF00. For the DUT buffer, 0 + 1 + … + 255 = 32640 = 0x7F80. Both are logged
  // with six hex digits.
  EXPECT_EQ(bufferops::PatternChecksum(), 0xFF00u);
  EXPECT_EQ(bufferops::DutChecksum(), 0x7F80u);
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"Hex file checksum on <256> bytes is: 0x00FF00",
                                                  u"DUT buffer checksum on <256> bytes is: 0x007F80"}));
}

TEST_F(PatternTest, ChecksumWrapsAt32Bits) {
  OpenDevice(3, 32);
  for (std::uint32_t i = 0; i < 3; ++i) Host().DutBuffer().Write(i, 0x80000001);
  // 3 * 0x80000001 = 0x180000003, which keeps only its low 32 bits, 0x80000003. That value is
  // logged with all eight digits.
  EXPECT_EQ(bufferops::DutChecksum(), 0x80000003u);
  EXPECT_EQ(Lines().back(), u"DUT buffer checksum on <3> bytes is: 0x80000003");
}

TEST_F(PatternTest, SaveTheDutBufferAsHex) {
  OpenDevice(300, 16);
  // With 16-bit words, HEX stores all 300 low bytes at 0 to 299 and then the high bytes from 300.
  // A round trip therefore checks both byte lanes.
  for (std::uint32_t i = 0; i < 300; ++i) Host().DutBuffer().Write(i, i * 0x0101 + 7);
  {
    CPatternDocument doc(CPatternDocument::Kind::Hex);
    ASSERT_TRUE(doc.New(u"Hex1"));
    ASSERT_TRUE(bufferops::CopyToPattern());
    ASSERT_TRUE(doc.Save(Path16("dut.hex")));
  }
  Host().PatternBuffer().Resize(300);
  CPatternDocument reopened(CPatternDocument::Kind::Hex);
  ASSERT_TRUE(reopened.Open(Path16("dut.hex")));
  for (std::uint32_t i = 0; i < 300; ++i) ASSERT_EQ(Host().PatternBuffer().Read(i), Host().DutBuffer().Read(i)) << i;
}
