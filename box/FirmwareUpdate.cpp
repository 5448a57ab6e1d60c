/*
 * Loads an S-record firmware file into a 64 KiB image of 128 blocks of 512 bytes, with a flag for
 * each block that receives data, then erases, writes and verifies the flagged blocks over a
 * CUsbLink. Load has to succeed first: it needs an end record, some data and version 5.079 at
 * 0x2000, and any refusal clears the image so that the later steps find no block to touch. Erase,
 * Write and Verify each open and close the pipes themselves. Only bytes in the programming area
 * 0x1960–0xEFFF are stored, written or read back.
 */
#include "box/FirmwareUpdate.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/host/Host.h"
#include "app/text/Format.h"
#include "box/BoxCommands.h"
#include "box/UsbLink.h"

using calvex::Format;

namespace {

constexpr const char16_t* kProgressLoad = u"Loading file ";
constexpr const char16_t* kProgressLoaded = u"Done loading the file";
constexpr const char16_t* kProgressErase = u"Erase flash";
constexpr const char16_t* kProgressErased = u"Done erase flash";
constexpr const char16_t* kProgressWrite = u"Write flash";
constexpr const char16_t* kProgressWritten = u"Done write flash";
constexpr const char16_t* kProgressVerify = u"Verify flash";
constexpr const char16_t* kProgressVerified = u"Done verify flash";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/// The byte in two hex characters at `pos`, or -1.
int HexByte(std::string_view s, std::size_t pos) {
  // Reads s[pos] and s[pos + 1] without a bounds check; ParseLine checks the line length before
  // each call.
  const int hi = HexDigit(s[pos]);
  const int lo = HexDigit(s[pos + 1]);
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

/// A byte of a record's body; a pair that is not hex counts as 0xFF.
std::uint8_t BodyByte(std::string_view s, std::size_t pos) {
  const int v = HexByte(s, pos);
  // The substituted 0xFF is also what enters the checksum sum.
  return static_cast<std::uint8_t>(v < 0 ? 0xFF : v);
}

}  // namespace

std::u16string CFirmwareUpdate::FileName(const std::u16string& folder) {
  // With folder "F" this gives "F/Firmware-5.079.s19", since the minor is zero-padded to three
  // digits.
  return Format(kFileNameFormat, folder, kExpectedMajor, kExpectedMinor);
}

void CFirmwareUpdate::Clear() {
  // A cleared image reads 0xFF everywhere and no block is flagged.
  used_.fill(false);
  image_.fill(0xFF);
}

CFirmwareUpdate::LineResult CFirmwareUpdate::ParseLine(std::string_view raw) {
  std::string line;
  line.reserve(raw.size());
  for (char c : raw) {
    // Whitespace anywhere in the line is dropped, so CRLF line endings and spaced-out records
    // parse.
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') line.push_back(c);
  }
  if (line.size() < 4 || line[0] != 'S') return kLineInvalid;
  // The count at characters 2–3 covers the address, data and checksum bytes.
  const int count = HexByte(line, 2);
  if (count < 0) return kLineInvalid;
  std::size_t addressBytes = 0;
  switch (line[1]) {
    // S0 headers are accepted without a checksum check; S7, S8 and S9 end the file; S1, S2 and S3
    // carry 2, 3 and 4 address bytes.
    case '0': return kLineAccepted;
    case '7':
    case '8':
    case '9': return kLineEnd;
    case '1': addressBytes = 2; break;
    case '2': addressBytes = 3; break;
    case '3': addressBytes = 4; break;
    default: return kLineInvalid;
  }
  const std::size_t total = static_cast<std::size_t>(count);
  // For S1 with count 0x13 (19), the count must be at least 3 and the line at least 4 + 38 = 42
  // characters long.
  if (total < addressBytes + 1 || line.size() < 4 + 2 * total) return kLineInvalid;
  unsigned sum = static_cast<unsigned>(count);
  std::uint32_t address = 0;
  std::size_t pos = 4;
  for (std::size_t i = 0; i < addressBytes; ++i, pos += 2) {
    const std::uint8_t b = BodyByte(line, pos);
    sum += b;
    // The address is cut to 16 bits, so an S2 address of 0x012000 lands at 0x2000.
    address = ((address << 8) | b) & 0xFFFF;
  }
  // Data bytes are the count minus the address bytes and one checksum byte; the address advances
  // one per byte and can run past 0xFFFF, where InArea is false.
  for (std::size_t i = 0; i < total - addressBytes - 1; ++i, pos += 2, ++address) {
    const std::uint8_t b = BodyByte(line, pos);
    // Bytes outside the programming area count in the statistics and the checksum but are not
    // stored.
    if (InArea(address)) {
      image_[address] = b;
      used_[address / kBlockSize] = true;
    }
    ++stats_.bytes;
    stats_.lowest = std::min(stats_.lowest, address);
    stats_.highest = std::max(stats_.highest, address);
    sum += b;
  }
  sum += BodyByte(line, pos);
  // The checksum byte is chosen so that the low byte of the whole sum is 0xFF: count 03, address
  // 00 00 and checksum FC add up to 0xFF.
  return (sum & 0xFF) == 0xFF ? kLineAccepted : kLineChecksum;
}

int CFirmwareUpdate::Load(const std::u16string& path) {
  Host().Log(Format(kOpening, path));
  const std::string name = calvex::ToUtf8(path);
  std::error_code error;
  std::ifstream file;
  // A directory is never opened, so it ends as an open failure; the error_code overload does not
  // throw.
  if (!std::filesystem::is_directory(name, error)) file.open(name, std::ios::binary);
  if (!file.is_open()) {
    Host().Log(Format(kOpenFailed, path));
    return 0;
  }
  Clear();
  // Statistics are reset so that a second Load does not add to the first.
  stats_ = Statistics{};
  Host().Progress(kProgressLoad, 0);
  // Whatever refuses the file leaves no block marked, so nothing gets erased.
  const auto refuse = [&](const std::u16string& line) {
    if (!line.empty()) Host().Log(line);
    Clear();
    return 0;
  };
  int lineNumber = 1;
  std::string line;
  bool ended = false;
  while (!ended && std::getline(file, line)) {
    const LineResult result = ParseLine(line);
    // lineNumber grows only on accepted lines, and any refusal stops reading, so it is the 1-based
    // number of the failing line.
    if (result == kLineInvalid || result == kLineChecksum) return refuse(Format(kParseFailed, lineNumber, path));
    if (result == kLineAccepted) {
      ++lineNumber;
      continue;
    }
    // The end record stops reading; any lines after it are ignored.
    ended = true;
  }
  // A stream read error refuses the file without a message of its own.
  if (file.bad()) return refuse({});
  // A file cut short would erase the box and write only part of its firmware.
  if (!ended) return refuse(Format(kNoEndRecord, path));
  if (std::none_of(used_.begin(), used_.end(), [](bool used) { return used; })) return refuse(Format(kNoData, path));
  // Major and minor are big-endian 16-bit values at 0x2000–0x2003, compared as major × 1000 +
  // minor: 5.079 gives 5079.
  const int major = image_[kVersionAddress] << 8 | image_[kVersionAddress + 1];
  const int minor = image_[kVersionAddress + 2] << 8 | image_[kVersionAddress + 3];
  if (major * 1000 + minor != kExpectedMajor * 1000 + kExpectedMinor)
    return refuse(Format(kWrongVersion, path, major, minor));
  // lineNumber here counts the accepted lines plus the end record.
  Host().Log(Format(kParsed, lineNumber, stats_.bytes, stats_.lowest, stats_.highest));
  Host().Progress(kProgressLoaded, 100);
  return 1;
}

bool CFirmwareUpdate::OpenPipes(CUsbLink* link) {
  if (!link) return false;
  if (link->OpenPipes()) return true;
  // Said here, so a flash without a box never ends without a reason (a box
  // that is there but would not open was named by discovery).
  Host().Log(box::kInfoPipesFailed);
  return false;
}

int CFirmwareUpdate::Erase(CUsbLink* link) {
  if (!OpenPipes(link)) return -1;
  Host().Log(kEraseStart);
  Host().Progress(kProgressErase, 0);
  bool failed = false;
  // The loop stops at the first refused block, leaving the later blocks unerased.
  for (int block = 0; block < kBlocks && !failed; ++block) {
    if (!used_[block]) continue;
    // Block 12 starts at 0x1800, below the area, so its erase is sent for 0x1960.
    const std::uint32_t address = std::max<std::uint32_t>(block * kBlockSize, kAreaStart);
    const box::Request request = box::MakeRequest(box::kCmdFlashErase, 1, address);
    // A reply that never came reads as refused.
    std::uint8_t reply[1] = {0xFF};
    box::ReadBuffer(*link, request.data(), request.size(), reply, sizeof reply);
    if (reply[0] != 0) {
      // The address is split into high and low bytes to fit the message format.
      Host().Log(Format(kEraseRefused, address >> 8, address & 0xFF));
      failed = true;
    }
  }
  Host().Progress(kProgressErased, 100);
  if (failed) Host().Log(kEraseFailed);
  link->ClosePipes();
  return failed ? 1 : 0;
}

int CFirmwareUpdate::Write(CUsbLink* link) {
  if (!OpenPipes(link)) return -1;
  Host().Log(kWriteStart);
  Host().Progress(kProgressWrite, 0);
  bool failed = false;
  for (int block = 0; block < kBlocks && !failed; ++block) {
    if (!used_[block]) continue;
    const std::uint32_t first = block * kBlockSize;
    const std::uint32_t last = first + kBlockSize - 1;
    std::vector<std::uint8_t> chunk;
    std::uint32_t chunkStart = 0;
    // Each block is sent in chunks of up to 32 in-area bytes, flushed when full or at the block's
    // last address, so no chunk crosses a block. Block 12 yields 0x1960–0x19FF, which is 160 bytes
    // in 5 chunks.
    for (std::uint32_t address = first; address <= last && !failed; ++address) {
      if (InArea(address)) {
        if (chunk.empty()) chunkStart = address;
        chunk.push_back(image_[address]);
      }
      if (chunk.size() == kChunk || (address == last && !chunk.empty())) {
        box::Request request =
            box::MakeRequest(box::kCmdFlashWrite, static_cast<std::uint8_t>(chunk.size()), chunkStart);
        // The data goes after the 5-byte request header that MakeRequest fills in.
        std::copy(chunk.begin(), chunk.end(), request.begin() + box::kPayloadOffset);
        std::uint8_t reply[1] = {0xFF};
        box::ReadBuffer(*link, request.data(), request.size(), reply, sizeof reply);
        if (reply[0] != 0) {
          // The message names the last address of the refused chunk.
          Host().Log(Format(kWriteRefused, chunkStart + chunk.size() - 1));
          failed = true;
        }
        chunk.clear();
      }
    }
  }
  Host().Progress(kProgressWritten, 100);
  if (failed) Host().Log(kWriteFailed);
  link->ClosePipes();
  return failed ? 1 : 0;
}

int CFirmwareUpdate::Verify(CUsbLink* link) {
  if (!OpenPipes(link)) return -1;
  Host().Log(kVerifyStart);
  Host().Progress(kProgressVerify, 0);
  int differences = 0;
  // 0x1960 is a multiple of 32, so each 32-byte read stays within one block and the last one ends
  // exactly at 0xEFFF. The limit is checked once per chunk, so the count can pass 20 by up to 31.
  for (std::uint32_t address = kAreaStart; address <= kAreaEnd && differences <= kVerifyLimit; address += kChunk) {
    // Only the block of the chunk's first address is checked, which is enough because no chunk
    // crosses a block.
    if (!used_[address / kBlockSize]) continue;
    const box::Request request = box::MakeRequest(box::kCmdFlashRead, kChunk, address);
    // A reply that never came differs from the image in every byte.
    std::array<std::uint8_t, kChunk> reply;
    for (std::size_t k = 0; k < kChunk; ++k) reply[k] = static_cast<std::uint8_t>(~image_[address + k]);
    box::ReadBuffer(*link, request.data(), request.size(), reply.data(), reply.size());
    for (std::size_t k = 0; k < kChunk; ++k) {
      if (reply[k] != image_[address + k]) {
        ++differences;
        Host().Log(Format(kDifference, address + k, reply[k], image_[address + k]));
      }
    }
  }
  Host().Progress(kProgressVerified, 100);
  if (differences != 0) Host().Log(Format(kVerifyFailed, differences));
  link->ClosePipes();
  // Returns the number of differing bytes; 0 means the flash matches the image.
  return differences;
}
