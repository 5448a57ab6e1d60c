#include "boxsim/SimTwoWireEeprom.h"

#include <algorithm>

namespace {

using simtwowire::kRead;
using simtwowire::kSetDevice;
using simtwowire::kWrite;
constexpr std::uint8_t kSelect = 0xA0;
// Configuration byte 0: bit 7 drives WP low, so the array may be written.
constexpr std::uint8_t kWriteEnable = 0x80;
// Memory-size codes 1 to 11 stand for 128 bytes to 128 KiB.
constexpr std::uint8_t kLargestCode = 11;
constexpr std::uint32_t kCodeUnit = 64;

}  // namespace

CSimTwoWireEeprom::CSimTwoWireEeprom(const SimEepromModel& model, int nackAddress, int twcTimeoutAddress)
    : model_(model), nackAddress_(nackAddress), twcTimeoutAddress_(twcTimeoutAddress), memory_(model.size, 0xFF) {}

void CSimTwoWireEeprom::SocketChanged(std::uint16_t vccCode, const std::array<std::uint8_t, 5>& config) {
  powered_ = vccCode != 0;
  onBus_ = config[1] == 1 && config[2] == 1;
  writeProtected_ = (config[0] & kWriteEnable) == 0;
}

bool CSimTwoWireEeprom::Answers() const {
  return powered_ && onBus_ && boxSize_ == model_.size && boxSelect_ == kSelect;
}

bool CSimTwoWireEeprom::Covers(int address, std::uint32_t from, std::uint32_t count) const {
  return address >= 0 && static_cast<std::uint32_t>(address) >= from &&
         static_cast<std::uint32_t>(address) - from < count;
}

std::vector<std::uint8_t> CSimTwoWireEeprom::Execute(const std::uint8_t* f) {
  const std::uint32_t address = SimFrameAddress(f);
  const std::uint32_t count = SimTransferCount(f);
  switch (f[0]) {
    case kRead: return Read(address, count);
    case kWrite: return {Write(address, count, f + 5)};
    case kSetDevice: {
      const std::uint8_t code = f[5];
      boxSize_ = code >= 1 && code <= kLargestCode ? kCodeUnit << code : 0;
      boxSelect_ = f[6];
      return {code, 0, 0};
    }
    default: return {};
  }
}

// Reply byte 0 is 0 only when every byte was acknowledged; the bus reads all
// ones where nothing drives it.
std::vector<std::uint8_t> CSimTwoWireEeprom::Read(std::uint32_t address, std::uint32_t count) const {
  std::vector<std::uint8_t> reply(count + 1, 0xFF);
  if (!Answers()) {
    reply[0] = 1;
    return reply;
  }
  reply[0] = 0;
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::uint32_t at = address + k;
    if (at >= model_.size || Covers(nackAddress_, at, 1)) {
      reply[0] = 1;
      break;
    }
    reply[k + 1] = memory_[at];
  }
  return reply;
}

// The page buffer takes the bytes at the low address bits, so a transfer that
// runs over the end of a page wraps to its start. The box polls the chip until
// it acknowledges again after the write cycle and answers 0 when it never does.
std::uint8_t CSimTwoWireEeprom::Write(std::uint32_t address, std::uint32_t count, const std::uint8_t* data) {
  if (!Answers() || count == 0 || address >= model_.size) return 0;
  const std::uint32_t page = model_.pageSize;
  const std::uint32_t base = address & ~(page - 1);
  std::vector<std::uint8_t> buffer(memory_.begin() + base, memory_.begin() + base + page);
  bool timesOut = false;
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::uint32_t offset = (address - base + k) & (page - 1);
    buffer[offset] = data[k];
    timesOut = timesOut || Covers(twcTimeoutAddress_, base + offset, 1);
  }
  if (timesOut) return 0;
  // With WP high the chip takes the bytes but starts no write cycle.
  if (writeProtected_) return 1;
  std::copy(buffer.begin(), buffer.end(), memory_.begin() + base);
  ++writeCycles_;
  return 1;
}
