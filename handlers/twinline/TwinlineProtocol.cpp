/*
 * Builds and sends the two-wire handler's requests: the set-device announcement, and reads and
 * writes of a range in chunks over pipes that each function opens and closes itself, with every
 * request sent as many times as repeat asks. The chunk and page arithmetic sits beside them.
 */
#include "TwinlineProtocol.h"

#include "CalvexApi.h"

namespace twinline {

std::uint8_t MemorySizeCode(int memorySize) {
  // 128 bytes is code 1, and each doubling adds one, up to 128 KiB.
  for (std::uint8_t code = 1; code <= 11; ++code) {
    // Code 1 is 64 << 1 = 128, and code 11 is 131072.
    if (memorySize == 64 << code) return code;
  }
  return 2;
}

bus::Request SetDeviceRequest(std::uint8_t code, std::uint8_t select, std::uint8_t transferSize) {
  bus::Request r = bus::MakeRequest(kSetDevice, 2, 0);
  r[5] = code;
  r[6] = select;
  r[7] = transferSize;
  return r;
}

void SendSetDevice(std::uint8_t code, std::uint8_t select, std::uint8_t transferSize) {
  // Without pipes, nothing is sent or logged.
  if (!OpenPipes()) return;
  bus::Request request = SetDeviceRequest(code, select, transferSize);
  // A lost reply must not read as the box's echo of the code.
  std::uint8_t reply[kSetDeviceReplyLength] = {static_cast<std::uint8_t>(~code)};
  bus::Exchange(request, reply, kSetDeviceReplyLength);
  ClosePipes();
  if (reply[0] != code) bus::Log(bus::kSetDeviceFailed);
}

bus::Request ReadRequest(int n, std::uint32_t address) {
  return bus::MakeRequest(kRead, static_cast<std::uint8_t>(n), address);
}

void TransferRead(const bus::Range& range, bool verify, int repeat, void (*opened)()) {
  if (!OpenPipes()) return;
  if (opened) opened();
  const char* caption = verify ? bus::kVerifying : bus::kReading;
  const char* failure = nullptr;
  int differences = 0;
  for (int done = 0; done < range.size && !failure;) {
    const int n = bus::ReadChunk(range.size - done);
    bus::Request request = ReadRequest(n, static_cast<std::uint32_t>(range.start + done));
    // Byte 0 of the reply is the acknowledge status, and the n data bytes follow it.
    std::uint8_t reply[bus::kMaxChunk + 1] = {};
    if (!SendRepeated(request, reply, n + 1, repeat)) {
      failure = bus::kExchangeFailed;
    } else if (reply[0] != 0) {
      // The data of a chunk the chip did not acknowledge is not the chip's.
      failure = bus::kNoAck;
    } else {
      for (int j = 0; j < n; ++j) {
        const int index = range.bufferStart + done + j;
        if (!verify) {
          BufferWrite(index, reply[1 + j]);
        } else if (reply[1 + j] != BufferRead(index)) {
          ++differences;
          BufferWriteFlag(index, 1);
        }
      }
    }
    // done advances even for a failed chunk; the failure ends the loop after its progress.
    done += n;
    bus::ProgressOf(caption, done, range.size);
  }
  ClosePipes();
  if (failure)
    bus::Log(failure);
  else
    bus::LogPassEnd(verify, differences);
}

void TransferWrite(const bus::Range& range, int page, int repeat, void (*opened)()) {
  if (!OpenPipes()) return;
  if (opened) opened();
  const char* failure = nullptr;
  for (int done = 0; done < range.size && !failure;) {
    const std::uint32_t address = static_cast<std::uint32_t>(range.start + done);
    const int chunk = WriteChunk(page, address, range.size - done);
    bus::Request request = bus::MakeRequest(kWrite, static_cast<std::uint8_t>(chunk), address);
    // The data follows from byte 5 on.
    for (int k = 0; k < chunk; ++k)
      request[5 + k] = static_cast<std::uint8_t>(BufferRead(range.bufferStart + done + k));
    std::uint8_t reply[1] = {};
    if (!SendRepeated(request, reply, 1, repeat))
      failure = bus::kExchangeFailed;
    else if (reply[0] == 0)
      failure = bus::kWriteTimeout;
    done += chunk;
    bus::ProgressOf(bus::kWriting, done, range.size);
  }
  ClosePipes();
  bus::Log(failure ? failure : bus::kDone);
}

bool SendRepeated(bus::Request& request, std::uint8_t* reply, int replyLength, int repeat) {
  bool complete = bus::Exchange(request, reply, replyLength);
  // Exchange comes before && so that it runs every time, even after one failed; repeat 3 sends
  // three times and returns false if any reply was short.
  for (int r = 1; r < repeat; ++r) complete = bus::Exchange(request, reply, replyLength) && complete;
  return complete;
}

int RepeatCount(int repeatOperation) { return repeatOperation < 1 ? 1 : repeatOperation; }

int WriteChunk(int page, std::uint32_t address, int remaining) {
  int chunk = page;
  // Stops at the page's end: page 16 at address 0x23 leaves 16 - 3 = 13 bytes, and with 5
  // remaining the chunk is 5.
  if (page != 1) chunk = static_cast<std::uint8_t>(page - (address & static_cast<std::uint32_t>(page - 1)));
  return chunk < remaining ? chunk : remaining;
}

int WritePage(unsigned storedPage, int pageMode) {
  // A stored page of 64 in page mode gives 32.
  if (pageMode == 0 || storedPage == 0) return 1;
  return storedPage < bus::kMaxChunk ? static_cast<int>(storedPage) : bus::kMaxChunk;
}

}  // namespace twinline
