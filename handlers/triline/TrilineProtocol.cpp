/*
 * Builds the three-wire handler's set-device request and does the word and pin arithmetic its
 * device functions use, each a pure function of its arguments.
 */
#include "TrilineProtocol.h"

namespace triline {

namespace {

// Configuration byte 0: CS and SK connected, ORG low (8-bit words, 131) or
// high (16-bit words, 67); PE held low (+16) or high (+8).
constexpr int kOrgLow = 131;
constexpr int kOrgHigh = 67;
constexpr int kPeLow = 16;
constexpr int kPeHigh = 8;

}  // namespace

bus::Request SetDeviceRequest(std::uint8_t addressLength, std::uint8_t wordSize, std::uint8_t burst) {
  bus::Request r = bus::MakeRequest(kSetDevice, 3, 0);
  r[5] = addressLength;
  r[6] = wordSize;
  r[7] = burst;
  return r;
}

std::uint8_t ReadBurst(int seqRead, int wordSize) {
  // Sequential reads burst 32 for 8-bit words and 16 for any other size.
  if (seqRead == 0) return 1;
  return wordSize == 8 ? 32 : 16;
}

int PowerUpConfig(int wordSize, int writeProtect) {
  // 16-bit words without write protect give 67 + 8 = 75.
  return (wordSize == 8 ? kOrgLow : kOrgHigh) + (writeProtect != 0 ? kPeLow : kPeHigh);
}

int ChunkBytes(int remainingWords, bool sixteenBit) {
  // Widened so that a huge word count cannot overflow when doubled.
  const long long bytes = static_cast<long long>(remainingWords) * (sixteenBit ? 2 : 1);
  return bytes < bus::kMaxChunk ? static_cast<int>(bytes) : bus::kMaxChunk;
}

int WordAt(const std::uint8_t* bytes, int at, bool sixteenBit) {
  // Bytes 0x12, 0x34 read as 0x1234 for 16-bit words.
  return sixteenBit ? bytes[at] << 8 | bytes[at + 1] : bytes[at];
}

int PutWord(std::uint8_t* bytes, int at, int word, bool sixteenBit) {
  if (!sixteenBit) {
    bytes[at] = static_cast<std::uint8_t>(word);
    return 1;
  }
  bytes[at] = static_cast<std::uint8_t>(word >> 8);
  bytes[at + 1] = static_cast<std::uint8_t>(word);
  return 2;
}

unsigned SupplyMv(unsigned maxMv) { return maxMv < kMaxSupplyMv ? maxMv : kMaxSupplyMv; }

}  // namespace triline
