#include "TwinlineProtocol.h"

namespace twinline {

std::uint8_t MemorySizeCode(int memorySize) {
  // 128 bytes is code 1, and each doubling adds one, up to 128 KiB.
  for (std::uint8_t code = 1; code <= 11; ++code) {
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

bus::Request ReadRequest(int n, std::uint32_t address) {
  return bus::MakeRequest(kRead, static_cast<std::uint8_t>(n), address);
}

int WriteChunk(int page, std::uint32_t address, int remaining) {
  int chunk = page;
  if (page != 1) chunk = static_cast<std::uint8_t>(page - (address & static_cast<std::uint32_t>(page - 1)));
  return chunk < remaining ? chunk : remaining;
}

int WritePage(unsigned storedPage, int pageMode) {
  if (pageMode == 0 || storedPage == 0) return 1;
  return storedPage < bus::kMaxChunk ? static_cast<int>(storedPage) : bus::kMaxChunk;
}

}  // namespace twinline
