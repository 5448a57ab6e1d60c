/*
 * Checks Intel HEX reading and writing against a CBuffer pattern. hex::ParseRecord takes one text
 * line, the pattern and a segment value that type 02 and 04 records change. Each data byte lands
 * at segment × 16 + address, and when words are wider than 8 bits the byte is spread over byte
 * lanes. hex::Write emits data records of up to 16 bytes, a segment record each time the byte
 * address crosses a 64 K boundary, and a closing end-of-file record. Written runs the writer into
 * a temporary file and LinesOf splits the text, so the round-trip test can feed the writer's
 * output straight back into the parser.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "patterns/HexCodec.h"

namespace {

// Sizes the buffer before setting the word width, so every Read and Write below hits words that
// exist.
struct Pattern : CBuffer {
  Pattern(std::uint32_t words, int wordSize) {
    Resize(words);
    SetWordSize(wordSize);
  }
};

// Writes the pattern through a pipe-free temporary file and returns the text.
std::string Written(const CBuffer& pattern, std::uint32_t words) {
  // mkstemp replaces the X's in place, so name holds the real path for the unlink at the end.
  char name[] = "/tmp/calvex-hexcodec-XXXXXX";
  const int fd = ::mkstemp(name);
  COutputFile out;
  out.Attach(fd);
  hex::Write(pattern, words, out);
  // Commit has to succeed before the file is read back, or the text may be incomplete.
  EXPECT_TRUE(out.Commit());
  ::lseek(fd, 0, SEEK_SET);
  std::string text;
  char block[65536];
  // The writer leaves the offset at the end of the file, hence the lseek to the start. Reading
  // stops at 0 (end of file) or a negative result.
  for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) text.append(block, static_cast<std::size_t>(n));
  ::close(fd);
  ::unlink(name);
  return text;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

}  // namespace

// The parser skips leading blanks, blanks and tabs inside fields and bytes, and any text after the
// checksum, and it accepts lower-case digits. Bytes 0x41 to 0x44 must land at words 0x10 to 0x13
// with their neighbours still 0.
TEST(HexRecord, AcceptedLayouts) {
  struct Case {
    const char* name;
    std::string line;
  };
  const Case cases[] = {
      {"plain", ":0400100041424344E2"},
      {"line end kept", ":0400100041424344E2\r\n"},
      {"lower case", ":0400100041424344e2\n"},
      {"blanks and tabs between fields", " :04 0010\t00 41 42 43 44 E2\n"},
      {"blank inside a byte", ":0 400100041424344E2"},
      {"anything after the checksum", ":0400100041424344E2 trailing junk"},
  };
  // Each case gets a fresh pattern, so one case's bytes cannot make the next case pass.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pattern p(256, 8);
    std::uint32_t segment = 0;
    ASSERT_TRUE(hex::ParseRecord(c.line, p, segment));
    EXPECT_EQ(p.Read(0x0F), 0u);
    EXPECT_EQ(p.Read(0x10), 0x41u);
    EXPECT_EQ(p.Read(0x13), 0x44u);
    EXPECT_EQ(p.Read(0x14), 0u);
  }
}

TEST(HexRecord, RefusedLines) {
  struct Case {
    const char* name;
    std::string line;
  };
  const Case cases[] = {
      {"empty", ""},
      {"only blanks", " \t\r\n"},
      {"no colon", "0400100041424344E2"},
      {"checksum digit changed", ":0400100041424344E3"},
      {"non-hex digit in data", ":04001000414G4344E2"},
      {"non-hex digit in address", ":04001Z0041424344E2"},
      {"checksum missing", ":0400100041424344"},
      {"data cut short", ":04001000414243"},
      {"type 03", ":0400000300001000E9"},
      {"type 05", ":04000005000010 00E7"},
      {"type 10", ":00000010F0"},
      {"type 02 without its two bytes", ":00000002FE"},
      {"longer than the record buffer", ":65000000" + std::string(202, '0') + "9B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pattern p(256, 8);
    std::uint32_t segment = 0;
    EXPECT_FALSE(hex::ParseRecord(c.line, p, segment));
    for (std::uint32_t i = 0; i < p.Size(); ++i) ASSERT_EQ(p.Read(i), 0u) << i;
  }
}

// The checksum is the two's complement of the sum: 0x100 − 200 = 56 = 0x38. The 101-byte record
// among the refused lines is one byte past this 100-byte limit.
TEST(HexRecord, LongestRecordFitsItsBuffer) {
  // 100 data bytes of 0x01 at address 0: the sum is 100 + 100 = 200.
  std::string line = ":64000000";
  for (int i = 0; i < 100; ++i) line += "01";
  line += "38";
  Pattern p(100, 8);
  std::uint32_t segment = 0;
  ASSERT_TRUE(hex::ParseRecord(line, p, segment));
  EXPECT_EQ(p.Read(99), 1u);
}

// Segment 0x1000 and linear base 0x0001 both leave segment at 0x1000, in 16-byte units (0x0001 <<
// 16 = 0x10000 = 0x1000 × 16). A data record at address 0 then lands at word 0x10000.
TEST(HexRecord, ExtendedAddresses) {
  struct Case {
    const char* name;
    std::string addressRecord;
    std::uint32_t segment;
  };
  const Case cases[] = {
      {"segment 0x1000", ":020000021000EC", 0x1000},
      {"linear 0x0001", ":020000040001F9", 0x1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pattern p(0x10002, 8);
    std::uint32_t segment = 0;
    ASSERT_TRUE(hex::ParseRecord(c.addressRecord, p, segment));
    EXPECT_EQ(segment, c.segment);
    ASSERT_TRUE(hex::ParseRecord(":0100000055AA", p, segment));
    EXPECT_EQ(p.Read(0x10000), 0x55u);
    EXPECT_EQ(p.Read(0), 0u);
  }
}

// The end-of-file record returns true, and the segment value the caller passes in comes back
// unchanged.
TEST(HexRecord, EndOfFileRecordChangesNothing) {
  Pattern p(16, 8);
  std::uint32_t segment = 7;
  EXPECT_TRUE(hex::ParseRecord(":00000001FF", p, segment));
  EXPECT_EQ(segment, 7u);
}

// Only 0x12 words exist, so 0x10 and 0x11 are stored and 0x12 and 0x13 don't fit. The call returns
// false but keeps what it already wrote.
TEST(HexRecord, DataPastThePatternStoresWhatFits) {
  Pattern p(0x12, 8);
  std::uint32_t segment = 0;
  EXPECT_FALSE(hex::ParseRecord(":0400100041424344E2", p, segment));
  EXPECT_EQ(p.Read(0x10), 0x41u);
  EXPECT_EQ(p.Read(0x11), 0x42u);
}

TEST(HexRecord, HugeSegmentDoesNotWrap) {
  // Base 0xFFFF0000 + 0xFFFF + 0x10 passes 2^32: it must not wrap to word 0.
  Pattern p(16, 8);
  std::uint32_t segment = 0;
  ASSERT_TRUE(hex::ParseRecord(":02000004FFFFFC", p, segment));
  EXPECT_FALSE(hex::ParseRecord(":10FFFF00" + std::string(32, '1') + "41", p, segment));
  for (std::uint32_t i = 0; i < p.Size(); ++i) ASSERT_EQ(p.Read(i), 0u);
}

// For an N-word pattern, byte address b fills lane b / N of word b % N. For example, 69 with N =
// 64 gives word 5, lane 1, so 0xAB00. For 12-bit words, lane 1 is cut to the four bits that
// remain, giving 0x0B00.
TEST(HexRecord, WideWordsTakeTheirBytesFromLanes) {
  struct Case {
    const char* name;
    std::uint32_t words;
    int wordSize;
    std::uint32_t byteAddress;
    std::uint32_t word;
    std::uint32_t value;
  };
  const Case cases[] = {
      {"16-bit low byte", 64, 16, 5, 5, 0x00AB},         {"16-bit high byte", 64, 16, 69, 5, 0xAB00},
      {"N not a power of two", 100, 16, 105, 5, 0xAB00}, {"last high byte", 100, 16, 199, 99, 0xAB00},
      {"32-bit top byte", 10, 32, 35, 5, 0xAB000000},    {"12-bit high byte masked", 10, 12, 15, 5, 0x0B00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pattern p(c.words, c.wordSize);
    // Clears the target word so the read shows only the lane just written.
    p.Write(c.word, 0);
    std::uint32_t segment = 0;
    char line[32];
    // The checksum covers count, both address bytes, type 0 and the data byte. For byte address 69
    // the sum is 1 + 0 + 0x45 + 0xAB = 0xF1, so the checksum is 0x0F.
    const unsigned sum = 1 + (c.byteAddress >> 8) + (c.byteAddress & 0xFF) + 0xAB;
    std::snprintf(line, sizeof line, ":01%04X00AB%02X", c.byteAddress, (0x100 - (sum & 0xFF)) & 0xFF);
    ASSERT_TRUE(hex::ParseRecord(line, p, segment));
    EXPECT_EQ(p.Read(c.word), c.value);
  }
}

// Byte 5 is word 5's low lane and byte 0x45 (69) is its high lane. Writing one lane keeps the
// other, so the word ends up 0x1234.
TEST(HexRecord, SixteenBitBytesCombine) {
  Pattern p(64, 16);
  std::uint32_t segment = 0;
  ASSERT_TRUE(hex::ParseRecord(":0100050034C6", p, segment));
  ASSERT_TRUE(hex::ParseRecord(":0100450012A8", p, segment));
  EXPECT_EQ(p.Read(5), 0x1234u);
}

TEST(HexRecord, ByteBeyondBothLanesFails) {
  Pattern p(64, 16);
  std::uint32_t segment = 0;
  // Byte 0x80 (128) would be lane 2 of a 16-bit word, which has only two lanes.
  EXPECT_FALSE(hex::ParseRecord(":01008000AB D4", p, segment));
}

// 40 bytes become two full 16-byte records and one 8-byte record at 0x20, then the end-of-file
// record.
TEST(HexWriter, FortyWords) {
  Pattern p(40, 8);
  for (std::uint32_t i = 0; i < 40; ++i) p.Write(i, i);
  const auto lines = LinesOf(Written(p, 40));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], ":10000000000102030405060708090A0B0C0D0E0F78");
  EXPECT_EQ(lines[1], ":10001000101112131415161718191A1B1C1D1E1F68");
  EXPECT_EQ(lines[2], ":080020002021222324252627BC");
  EXPECT_EQ(lines[3], ":00000001FF");
}

TEST(HexWriter, SegmentRecordBeforeWord65536) {
  Pattern p(70000, 8);
  p.Write(65536, 0x5A);
  const auto lines = LinesOf(Written(p, 70000));
  ASSERT_GT(lines.size(), 4097u);
  // 4096 full records cover 65536 bytes, so record 4095 starts at 0xFFF0. A segment record for
  // 0x1000 × 16 follows, and the data then restarts at address 0.
  EXPECT_EQ(lines[4095].substr(0, 9), ":10FFF000");
  EXPECT_EQ(lines[4096], ":020000021000EC");
  EXPECT_EQ(lines[4097].substr(0, 11), ":100000005A");
  EXPECT_EQ(lines.back(), ":00000001FF");
}

TEST(HexWriter, SegmentRecordsFromOneMebibyteOnAreLinear) {
  const std::uint32_t words = 0x110000;
  Pattern p(words, 8);
  const auto lines = LinesOf(Written(p, words));
  std::vector<std::string> addressRecords;
  for (const auto& l : lines) {
    // Characters 7 and 8 are the record type, so this keeps every non-data record except the
    // end-of-file one.
    if (l.substr(7, 2) != "00" && l != ":00000001FF") addressRecords.push_back(l);
  }
  // 15 segment records cover 0x1000 to 0xF000. The next record resets the segment to 0, and the
  // one after sets a linear base of 0x0010, that is 0x100000, the mebibyte.
  ASSERT_EQ(addressRecords.size(), 17u);
  EXPECT_EQ(addressRecords[0], ":020000021000EC");
  EXPECT_EQ(addressRecords[14], ":02000002F0000C");
  EXPECT_EQ(addressRecords[15], ":020000020000FC");
  EXPECT_EQ(addressRecords[16], ":020000040010EA");
}

TEST(HexWriter, SixteenBitWordsWriteLowLaneThenHighLane) {
  Pattern p(10, 16);
  // Word i holds 0x1100 × (i + 1) + i. The low lanes 00 to 09 fill bytes 0 to 9 and the high lanes
  // 11 to AA fill bytes 10 to 19.
  for (std::uint32_t i = 0; i < 10; ++i) p.Write(i, 0x1100 * (i + 1) + i);
  const auto lines = LinesOf(Written(p, 10));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], ":10000000000102030405060708091122334455665E");
  EXPECT_EQ(lines[1], ":04001000778899AAAA");
}

TEST(HexWriter, WrittenRecordsParseBack) {
  struct Case {
    const char* name;
    std::uint32_t words;
    int wordSize;
  };
  const Case cases[] = {{"8-bit", 300, 8}, {"12-bit", 77, 12}, {"16-bit", 300, 16}, {"32-bit", 33, 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pattern p(c.words, c.wordSize);
    // Values wider than the word are written on purpose. Comparing back.Read with p.Read compares
    // whatever each buffer keeps after masking, not the raw values.
    for (std::uint32_t i = 0; i < c.words; ++i) p.Write(i, 0x9E3779B9u * (i + 1));
    Pattern back(c.words, c.wordSize);
    std::uint32_t segment = 0;
    // One segment variable is carried across all the lines, as the writer's segment records
    // expect.
    for (const auto& l : LinesOf(Written(p, c.words))) ASSERT_TRUE(hex::ParseRecord(l, back, segment)) << l;
    for (std::uint32_t i = 0; i < c.words; ++i) ASSERT_EQ(back.Read(i), p.Read(i)) << i;
  }
}
