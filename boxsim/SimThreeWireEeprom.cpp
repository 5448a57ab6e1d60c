#include "boxsim/SimThreeWireEeprom.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kRead = 0x54;
constexpr std::uint8_t kWrite = 0x55;
constexpr std::uint8_t kSetDevice = 0x56;
// Configuration byte 0: bits 0 and 1 connect CS and SK; bit 6 drives ORG high
// (16-bit words), bit 7 drives it low (8-bit words); bit 3 drives PE high, so
// the array may be written.
constexpr std::uint8_t kClocked = 0x03;
constexpr std::uint8_t kOrgHigh = 0x40;
constexpr std::uint8_t kOrgLow = 0x80;
constexpr std::uint8_t kProgramEnable = 0x08;

}  // namespace

CSimThreeWireEeprom::CSimThreeWireEeprom(const SimEepromModel& model, int twcTimeoutAddress)
    : model_(model), twcTimeoutAddress_(twcTimeoutAddress), memory_(model.size, 0xFF) {}

void CSimThreeWireEeprom::SocketChanged(std::uint16_t vccCode, const std::array<std::uint8_t, 5>& config) {
  powered_ = vccCode != 0;
  pins_ = config[0];
  onBus_ = config[2] == 2 && (pins_ & kClocked) == kClocked;
}

std::uint32_t CSimThreeWireEeprom::WordBytes() const {
  if (!powered_ || !onBus_) return 0;
  const bool high = (pins_ & kOrgHigh) != 0, low = (pins_ & kOrgLow) != 0;
  if (high == low) return 0;
  const std::uint8_t bits = high ? model_.addressBits16 : model_.addressBits8;
  const std::uint8_t wordSize = high ? 16 : 8;
  return boxAddressLength_ == bits && boxWordSize_ == wordSize ? wordSize / 8 : 0;
}

std::vector<std::uint8_t> CSimThreeWireEeprom::Execute(const std::uint8_t* f) {
  const std::uint32_t word = SimFrameAddress(f);
  const std::uint32_t count = SimTransferCount(f);
  switch (f[0]) {
    case kRead: return Read(word, count);
    case kWrite: return {Write(word, count, f + 5)};
    case kSetDevice:
      boxAddressLength_ = f[5];
      boxWordSize_ = f[6];
      return {f[5], 0, 0};
    default: return {};
  }
}

// The chip sees only as many address bits as it has, so addresses wrap. Where
// no chip drives DO the box reads 0.
std::vector<std::uint8_t> CSimThreeWireEeprom::Read(std::uint32_t word, std::uint32_t count) const {
  std::vector<std::uint8_t> reply(count, 0);
  const std::uint32_t bytes = WordBytes();
  if (bytes == 0) return reply;
  const std::uint32_t words = model_.size / bytes;
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::uint32_t at = (word + k / bytes) % words;
    reply[k] = memory_[at * bytes + k % bytes];
  }
  return reply;
}

// One write cycle per word; the box waits for DO to show ready and answers 0
// when it never does.
std::uint8_t CSimThreeWireEeprom::Write(std::uint32_t word, std::uint32_t count, const std::uint8_t* data) {
  const std::uint32_t bytes = WordBytes();
  if (bytes == 0) return 0;
  const std::uint32_t words = model_.size / bytes;
  for (std::uint32_t k = 0; k + bytes <= count; k += bytes) {
    const std::uint32_t at = (word + k / bytes) % words;
    if (twcTimeoutAddress_ >= 0 && at == static_cast<std::uint32_t>(twcTimeoutAddress_)) return 0;
    // With PE low the chip refuses to start a write cycle.
    if (pins_ & kProgramEnable) std::copy_n(data + k, bytes, memory_.begin() + at * bytes);
  }
  return 1;
}
