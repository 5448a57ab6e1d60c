// The two-wire handler's requests and the arithmetic behind them, apart from
// the device functions so that they can be checked on their own.
#pragma once

#include <cstdint>

#include "../common/BusHandler.h"

namespace twinline {

inline constexpr std::uint8_t kRead = 36;
inline constexpr std::uint8_t kWrite = 37;
inline constexpr std::uint8_t kSetDevice = 38;
inline constexpr std::uint8_t kDeviceSelect = 0xA0;
inline constexpr int kSetDeviceReplyLength = 3;
/// Reply byte 0 of a read that was not acknowledged, as a lost reply reads.
inline constexpr std::uint8_t kNoAcknowledge = 1;
/// The most times a description may ask each bus command to be sent.
inline constexpr int kMaxRepeat = 100;
inline constexpr char kBadRepeat[] = "Invalid RepeatOperation '%s' (should be at most %d)";

/// The box's memory-size code for MemorySize in bytes; 2 for sizes it does not list.
std::uint8_t MemorySizeCode(int memorySize);
bus::Request SetDeviceRequest(std::uint8_t code, std::uint8_t select, std::uint8_t transferSize);
/// The set-device command over pipes of its own (nothing when they do not
/// open); logs when the box does not echo the code.
void SendSetDevice(std::uint8_t code, std::uint8_t select, std::uint8_t transferSize);
/// A read of n bytes from the chip address.
bus::Request ReadRequest(int n, std::uint32_t address);
/// The bytes of one write command from `address`: one byte without pages,
/// else what is left of the page (page a power of two, at most 32), and never
/// more than `remaining`.
int WriteChunk(int page, std::uint32_t address, int remaining);
/// Reads, or with verify compares, the range in chunks of at most 32 bytes
/// over pipes of its own, sending each request `repeat` times; `opened`
/// (none for nothing) runs once the pipes are open. Stops at the first chunk
/// not acknowledged or not answered in full, whose bytes it leaves alone, and
/// logs how the pass ended; nothing when the pipes do not open.
void TransferRead(const bus::Range& range, bool verify, int repeat, void (*opened)());
/// Writes the range in chunks of `page` (see WriteChunk) the same way; stops
/// at the first write that does not complete.
void TransferWrite(const bus::Range& range, int page, int repeat, void (*opened)());
/// Sends the request `repeat` times in a row (at least once; the last reply
/// counts): true when every exchange got its whole reply.
bool SendRepeated(bus::Request& request, std::uint8_t* reply, int replyLength, int repeat);
/// How many times each bus command goes out for a RepeatOperation value:
/// anything below 1 counts as 1.
int RepeatCount(int repeatOperation);
/// The page the write uses: the stored page size (at least 1) capped at 32,
/// or 1 without page mode.
int WritePage(unsigned storedPage, int pageMode);

}  // namespace twinline
