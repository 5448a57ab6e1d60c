// The three-wire handler's requests and the word arithmetic behind them,
// apart from the device functions so that they can be checked on their own.
#pragma once

#include <cstdint>

#include "../common/BusHandler.h"

namespace triline {

inline constexpr std::uint8_t kRead = 84;
inline constexpr std::uint8_t kWrite = 85;
inline constexpr std::uint8_t kSetDevice = 86;
inline constexpr int kSetDeviceReplyLength = 3;
inline constexpr unsigned kMaxSupplyMv = 3800;

bus::Request SetDeviceRequest(std::uint8_t addressLength, std::uint8_t wordSize, std::uint8_t burst);
/// The read burst the set-device command announces before Read and Verify.
std::uint8_t ReadBurst(int seqRead, int wordSize);
/// The first pin configuration byte of the power-up: ORG for the word size,
/// PE low (write protect) or high.
int PowerUpConfig(int wordSize, int writeProtect);
/// Bytes of one transfer for the words left: two per 16-bit word, at most 32.
int ChunkBytes(int remainingWords, bool sixteenBit);
/// The word of reply bytes at `at`: 16-bit words come high byte first.
int WordAt(const std::uint8_t* bytes, int at, bool sixteenBit);
/// Puts a word into request bytes at `at`, as WordAt reads it; the bytes it took.
int PutWord(std::uint8_t* bytes, int at, int word, bool sixteenBit);
/// The supply: the lower of MaxVCC in millivolts and 3800.
unsigned SupplyMv(unsigned maxMv);

}  // namespace triline
