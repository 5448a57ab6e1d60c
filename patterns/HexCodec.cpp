/*
 * Reads and writes Intel HEX lines against the pattern buffer. ParseRecord walks a line with
 * Cursor, which skips whitespace, checks the record's checksum, and then either stores data bytes
 * through StoreData or sets the caller's segment. Bytes map onto words in lanes: the first Size()
 * bytes fill the low byte of every word, the next Size() the second byte, and so on. Write walks
 * the words in that same lane order, so a saved file reads back into the same layout.
 */
#include "patterns/HexCodec.h"

#include <array>

#include "patterns/PatternLayout.h"

namespace hex {

namespace {

// Every non-hex character maps to -1, which Digit and Byte pass on as failure.
constexpr std::array<std::int8_t, 256> MakeDigitTable() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<std::int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) t[c] = static_cast<std::int8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c) t[c] = static_cast<std::int8_t>(c - 'a' + 10);
  return t;
}
constexpr std::array<std::int8_t, 256> kDigit = MakeDigitTable();

constexpr char kHexChars[] = "0123456789ABCDEF";

constexpr std::uint8_t kData = 0x00;
constexpr std::uint8_t kEndOfFile = 0x01;
constexpr std::uint8_t kSegment = 0x02;
constexpr std::uint8_t kLinear = 0x04;

// Segment numbers from here on need five hex digits, which a type-02 record
// cannot hold.
constexpr std::uint32_t kFirstLinearSegment = 16;

// Walks the characters of a line as if every CR, LF, blank and tab had been
// removed from it.
class Cursor {
 public:
  explicit Cursor(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}

  // The next character, or -1 at the end.
  int Next() {
    while (p_ != end_ && (*p_ == '\n' || *p_ == '\r' || *p_ == ' ' || *p_ == '\t')) ++p_;
    // Cast through unsigned char so a byte of 0x80 or more indexes the table at 128 to 255 rather
    // than at a negative index.
    return p_ == end_ ? -1 : static_cast<unsigned char>(*p_++);
  }
  // The value of the next hex digit, or -1.
  int Digit() {
    const int c = Next();
    return c < 0 ? -1 : kDigit[static_cast<std::size_t>(c)];
  }
  // The next two hex digits as a byte, or -1.
  int Byte() {
    const int hi = Digit();
    if (hi < 0) return -1;
    const int lo = Digit();
    return lo < 0 ? -1 : hi * 16 + lo;
  }

 private:
  const char* p_;
  const char* end_;
};

bool StoreData(const std::uint8_t* data, std::size_t count, std::uint64_t address, CBuffer& pattern) {
  const std::uint32_t words = pattern.Size();
  const int lanes = patterns::BytesPerWord(pattern.WordSize());
  const std::uint64_t capacity = std::uint64_t{words} * static_cast<unsigned>(lanes);
  for (std::size_t i = 0; i < count; ++i, ++address) {
    if (address >= capacity) return false;
    // With one byte per word the byte address is the word index.
    if (lanes == 1) {
      pattern.Write(static_cast<std::uint32_t>(address), data[i]);
      continue;
    }
    // Example: 1024 words of two bytes, address 1030 gives lane 1 and word 6, so the byte is ORed
    // into bits 8 to 15 of word 6 and the other lane's byte is kept.
    const auto lane = static_cast<std::uint32_t>(address / words);
    const auto word = static_cast<std::uint32_t>(address - std::uint64_t{lane} * words);
    pattern.Write(word, pattern.Read(word) | std::uint32_t{data[i]} << (8 * lane));
  }
  return true;
}

}  // namespace

bool ParseRecord(std::string_view line, CBuffer& pattern, std::uint32_t& segment) {
  Cursor in(line);
  if (in.Next() != ':') return false;
  const int count = in.Byte();
  const int high = in.Byte();
  const int low = in.Byte();
  // The type field's first digit must be 0; the second digit alone is the type.
  if (count < 0 || high < 0 || low < 0 || in.Digit() != 0) return false;
  const int type = in.Digit();
  if (type != kData && type != kEndOfFile && type != kSegment && type != kLinear) return false;
  if (static_cast<std::size_t>(count) > kRecordBufferSize) return false;

  std::uint8_t data[kRecordBufferSize];
  // A record is valid when all its bytes, the checksum included, add to 0 modulo 256; for
  // ":00000001FF", 0 + 0 + 0 + 1 + 0xFF = 0x100 gives 0.
  unsigned sum = static_cast<unsigned>(type + low + high + count);
  for (int i = 0; i < count; ++i) {
    const int b = in.Byte();
    if (b < 0) return false;
    data[i] = static_cast<std::uint8_t>(b);
    sum += static_cast<unsigned>(b);
  }
  const int checksum = in.Byte();
  if (checksum < 0 || ((sum + static_cast<unsigned>(checksum)) & 0xFF) != 0) return false;

  const auto n = static_cast<std::size_t>(count);
  switch (type) {
    case kData: {
      // segment counts 16-byte units: a type 04 record of 0x0001 sets segment to 0x1000, and 16 ×
      // 0x1000 gives a base of 0x10000.
      const std::uint64_t address = static_cast<std::uint64_t>(high * 256 + low) + 16 * std::uint64_t{segment};
      return StoreData(data, n, address, pattern);
    }
    case kSegment:
    case kLinear: {
      if (n != 2) return false;
      // The two data bytes are big-endian; type 02 stores them as a segment number, type 04 shifts
      // them by 12 so that 16 × segment is value × 65536.
      const std::uint32_t value = data[0] * 256u + data[1];
      segment = type == kSegment ? value : value << 12;
      return true;
    }
    default: return true;  // end of file: the lines after it are still read
  }
}

namespace {

// Formats records into a line buffer; every record is at most
// 1 + 2 + 4 + 2 + 2 * 16 + 2 + 1 characters.
class RecordWriter {
 public:
  explicit RecordWriter(COutputFile& out) : out_(out) {}

  // Lays out ':', count, big-endian address, type, data and checksum as uppercase hex pairs, then
  // a line feed, and writes the whole line at once.
  void Record(std::uint8_t type, std::uint16_t address, const std::uint8_t* data, std::size_t count) {
    len_ = 0;
    line_[len_++] = ':';
    unsigned sum = 0;
    const auto put = [&](std::uint8_t b) {
      line_[len_++] = kHexChars[b >> 4];
      line_[len_++] = kHexChars[b & 0xF];
      sum += b;
    };
    put(static_cast<std::uint8_t>(count));
    put(static_cast<std::uint8_t>(address >> 8));
    put(static_cast<std::uint8_t>(address & 0xFF));
    put(type);
    for (std::size_t i = 0; i < count; ++i) put(data[i]);
    // The two's complement of the byte sum, so the record's bytes add to 0 modulo 256.
    put(static_cast<std::uint8_t>(-sum & 0xFF));
    line_[len_++] = '\n';
    out_.Write(line_, len_);
  }

 private:
  COutputFile& out_;
  // A record of 16 data bytes takes 44 characters, which 64 holds.
  char line_[64];
  std::size_t len_ = 0;
};

}  // namespace

// Emits an extended address record each time the byte offset crosses into a new 64 KiB block, then
// up to 16 bytes per data record, and ends with the end-of-file record.
void Write(const CBuffer& pattern, std::uint32_t words, COutputFile& out) {
  RecordWriter writer(out);
  const int lanes = patterns::BytesPerWord(pattern.WordSize());
  const std::uint64_t total = std::uint64_t{words} * static_cast<unsigned>(lanes);
  std::uint32_t segment = 0;
  std::uint32_t word = 0;
  unsigned shift = 0;
  std::uint8_t data[16];
  for (std::uint64_t c = 0; c < total;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(16, total - c));
    // Example: offset 0x30000 gives block 3; the type 02 value bytes {0x30, 0} read back as
    // segment 0x3000, which is base 0x30000.
    const auto s = static_cast<std::uint32_t>(c >> 16);
    if (s != segment) {
      segment = s;
      if (s < kFirstLinearSegment) {
        // s << 4 fits the high byte only while s is below 16.
        const std::uint8_t value[2] = {static_cast<std::uint8_t>(s << 4), 0};
        writer.Record(kSegment, 0, value, 2);
      } else {
        // Readers add the segment base and the linear base, so the segment
        // base goes back to 0 before the first linear record.
        if (s == kFirstLinearSegment) {
          const std::uint8_t zero[2] = {0, 0};
          writer.Record(kSegment, 0, zero, 2);
        }
        // Big-endian block number; the reader shifts it by 12 into segment, which is the same base
        // of s × 65536.
        const std::uint8_t value[2] = {static_cast<std::uint8_t>(s >> 8), static_cast<std::uint8_t>(s & 0xFF)};
        writer.Record(kLinear, 0, value, 2);
      }
    }
    for (std::size_t i = 0; i < n; ++i) {
      // word and shift step like StoreData's lanes: after the last word the next byte lane starts
      // at word 0.
      data[i] = static_cast<std::uint8_t>(pattern.Read(word) >> shift);
      if (++word == words) {
        word = 0;
        shift += 8;
      }
    }
    // The record address is the offset within the current 64 KiB block.
    writer.Record(kData, static_cast<std::uint16_t>(c & 0xFFFF), data, n);
    c += n;
  }
  // Written directly, after the last data record.
  static constexpr char kEnd[] = ":00000001FF\n";
  out.Write(kEnd, sizeof kEnd - 1);
}

}  // namespace hex
