#include "boxsim/SimThermalChip.h"

#include <algorithm>
#include <iterator>

namespace {

using simtwowire::kRead;
using simtwowire::kSetDevice;
using simtwowire::kWrite;
constexpr std::uint8_t kProbe = 0x94;
// The box addresses the array with one address byte, as for a 256-byte part.
constexpr std::uint8_t kArrayCode = 2;
constexpr std::uint8_t kArray = 0xA0;
constexpr std::uint8_t kSensor = 0x30;
constexpr std::uint8_t kSetReversible = 0x62;
constexpr std::uint8_t kClear = 0x66;
constexpr std::uint8_t kSetPermanent = 0x60;
constexpr std::uint8_t kBlockAddresses[] = {0x62, 0x68, 0x6A, 0x60};
constexpr std::uint8_t kBank0 = 0x6C;
constexpr std::uint8_t kBank1 = 0x6E;
constexpr std::uint8_t kAllBlocks = 0x0F;
// Configuration byte 0, bits 1 and 2: the levels of A1 and A2. The clear
// command of the one-bank part wants A1 high and A2 low.
constexpr std::uint8_t kStrapPins = 0x06;
constexpr std::uint8_t kClearStrap = 0x02;
constexpr std::uint16_t kOneBankDevice = 0x9120;
constexpr std::uint16_t kTwoBankDevice = 0x9140;

}  // namespace

CSimThermalChip::CSimThermalChip(const SimEepromModel& model, int sixteenths)
    : model_(model),
      banks_(std::max<std::uint32_t>(1, model.size / kBankSize)),
      state_(banks_ * kBankSize + 1, 0xFF),
      sensor_(banks_ > 1 ? kTwoBankDevice : kOneBankDevice, sixteenths) {
  state_.back() = 0;
}

void CSimThermalChip::SocketChanged(std::uint16_t vccCode, const std::array<std::uint8_t, 5>& config) {
  const bool powered = vccCode != 0;
  if (powered && !powered_) {
    sensor_.PowerOn();
    bank_ = 0;
  }
  powered_ = powered;
  onBus_ = config[1] == 1 && config[2] == 1;
  highVoltage_ = config[3] == 1;
  clearStrap_ = (config[0] & kStrapPins) == kClearStrap;
}

std::optional<bool> CSimThermalChip::EventPin() const {
  if (!powered_) return std::nullopt;
  return sensor_.EventPin();
}

std::vector<std::uint8_t> CSimThermalChip::Execute(const std::uint8_t* f) {
  const std::uint32_t address = SimFrameAddress(f);
  const std::uint32_t count = SimTransferCount(f);
  switch (f[0]) {
    case kRead: return Read(address, count);
    case kWrite: return {Write(address, count, f + 5)};
    case kSetDevice:
      boxCode_ = f[5];
      boxSelect_ = f[6];
      return {f[5], 0, 0};
    case kProbe: return {static_cast<std::uint8_t>(Command(f[5], false) ? 0 : 1)};
    default: return {};
  }
}

bool CSimThermalChip::Protects(std::uint32_t address) const {
  if (Banked()) return (Flags() >> (bank_ * 2 + address / kBlockSize)) & 1;
  return address < kBlockSize && (Flags() & (kReversible | kPermanent)) != 0;
}

// Reply byte 0 is 0 only when every byte was acknowledged; the bus reads all
// ones where nothing drives it. A register reads most significant byte first
// and repeats for longer reads.
std::vector<std::uint8_t> CSimThermalChip::Read(std::uint32_t address, std::uint32_t count) const {
  std::vector<std::uint8_t> reply(count + 1, 0xFF);
  reply[0] = 1;
  const std::uint8_t select = boxSelect_ & 0xFE;
  if (!OnBus()) return reply;
  if (select == kSensor && address < CSimThermalSensor::kCount) {
    const std::uint16_t value = sensor_.Read(address);
    for (std::uint32_t k = 0; k < count; ++k) reply[k + 1] = static_cast<std::uint8_t>(k % 2 == 0 ? value >> 8 : value);
    reply[0] = 0;
  } else if (select == kArray && boxCode_ == kArrayCode) {
    reply[0] = 0;
    for (std::uint32_t k = 0; k < count; ++k) {
      if (address + k >= kBankSize) {
        reply[0] = 1;
        break;
      }
      reply[k + 1] = state_[bank_ * kBankSize + address + k];
    }
  }
  return reply;
}

// The array takes a page at a time: bytes past the end of a 16-byte page wrap
// to its start. A write that touches a protected byte is not acknowledged and
// changes nothing. A write to a reserved address runs its command.
std::uint8_t CSimThermalChip::Write(std::uint32_t address, std::uint32_t count, const std::uint8_t* data) {
  if (!OnBus() || count == 0) return 0;
  const std::uint8_t select = boxSelect_ & 0xFE;
  if (select == kSensor)
    return count >= 2 && sensor_.Write(address, static_cast<std::uint16_t>(data[0] << 8 | data[1]));
  if (select != kArray) return Command(select, true);
  if (boxCode_ != kArrayCode || address >= kBankSize) return 0;
  const std::uint32_t base = address & ~(kPageSize - 1);
  std::vector<std::uint8_t> page(kPageSize);
  std::uint8_t* bank = state_.data() + bank_ * kBankSize;
  std::copy_n(bank + base, kPageSize, page.begin());
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::uint32_t offset = (address - base + k) & (kPageSize - 1);
    if (Protects(base + offset)) return 0;
    page[offset] = data[k];
  }
  std::copy(page.begin(), page.end(), bank + base);
  return 1;
}

bool CSimThermalChip::SetFlag(std::uint8_t flag, std::uint8_t refusedBy, bool highVoltageNeeded, bool data) {
  if ((highVoltageNeeded && !highVoltage_) || (Flags() & refusedBy)) return false;
  if (data) state_.back() |= flag;
  return true;
}

bool CSimThermalChip::Command(std::uint8_t address, bool data) {
  if (!OnBus()) return false;
  const std::uint8_t a = address & 0xFE;
  if (a == kArray || a == kSensor) return true;
  if (Banked()) {
    if (a == kBank0 || a == kBank1) {
      bank_ = a == kBank1 ? 1 : 0;
      return true;
    }
    if (a == kClear) {
      if (!highVoltage_) return false;
      if (data) state_.back() &= static_cast<std::uint8_t>(~kAllBlocks);
      return true;
    }
    const auto* block = std::find(std::begin(kBlockAddresses), std::end(kBlockAddresses), a);
    if (block == std::end(kBlockAddresses)) return false;
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (block - std::begin(kBlockAddresses)));
    return SetFlag(bit, bit, true, data);
  }
  switch (a) {
    case kSetReversible: return SetFlag(kReversible, kReversible | kPermanent, true, data);
    case kSetPermanent: return SetFlag(kPermanent, kPermanent, false, data);
    case kClear:
      if (!highVoltage_ || !clearStrap_ || (Flags() & kPermanent)) return false;
      if (data) state_.back() &= static_cast<std::uint8_t>(~kReversible);
      return true;
    default: return false;
  }
}
