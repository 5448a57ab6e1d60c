/*
 * Simulates the box in memory: a flash array holding the firmware and its version, a socket that
 * may hold one simulated EEPROM, and the supply and config values that chip sees. Execute decodes
 * each frame by its first byte. It answers from the flash, changes the socket state, or passes the
 * frame through Socket to the chip. With statePath set, the constructor loads the flash and chip
 * contents and the destructor writes them back. With chips set, PinTest acts as a production line
 * that inserts and removes chips.
 */
#include "boxsim/SimBox.h"

#include <algorithm>
#include <fstream>

#include "boxsim/SimEepromModels.h"

namespace {

constexpr char kStateHeader[] = "calvex-boxsim-state 1\nflash\n";
constexpr std::size_t kStateHeaderLength = sizeof kStateHeader - 1;
constexpr char kChipTag[] = "chip ";
constexpr std::size_t kChipTagLength = sizeof kChipTag - 1;
constexpr std::size_t kLongestChipLine = 32;
constexpr std::size_t kLargestChip = 128 * 1024;
constexpr std::size_t kMaxFlashTransfer = 32;

}  // namespace

// The flash starts as all 0xFF, as if erased. The version is written unless a state file loaded
// and no firmware is configured; for example, 5.79 stores 0x00 0x05 0x00 0x4F at kVersionAt.
CSimBox::CSimBox(const CSimConfig& config) : settings_(config) {
  flash_.fill(0xFF);
  bool loaded = false;
  std::string stateChip;
  std::vector<std::uint8_t> stateContents;
  if (!config.statePath.empty() && std::ifstream(config.statePath, std::ios::binary).is_open()) {
    loaded = LoadState(config.statePath, stateProblem_, stateChip, stateContents);
  }
  InsertConfiguredChip(stateChip, stateContents);
  // A production line starts with the socket empty.
  if (settings_.chips > 0) chip_.reset();
  if (loaded && !config.firmware) return;
  const std::uint16_t major = config.firmware ? config.firmware->first : 5;
  const std::uint16_t minor = config.firmware ? config.firmware->second : 79;
  flash_[kVersionAt] = static_cast<std::uint8_t>(major >> 8);
  flash_[kVersionAt + 1] = static_cast<std::uint8_t>(major);
  flash_[kVersionAt + 2] = static_cast<std::uint8_t>(minor >> 8);
  flash_[kVersionAt + 3] = static_cast<std::uint8_t>(minor);
}

CSimBox::~CSimBox() {
  if (!settings_.statePath.empty()) SaveState(settings_.statePath);
}

void CSimBox::InsertConfiguredChip(const std::string& stateChip, std::vector<std::uint8_t>& stateContents) {
  // The configured chip name wins over the one in the state file, and an unknown name leaves the
  // socket empty. The saved contents go into the chip only when the state names the same model.
  const SimEepromModel* model = FindSimEepromModel(settings_.chip.empty() ? stateChip : settings_.chip);
  if (!model) return;
  InsertChip(MakeSimEeprom(*model, settings_));
  // Another part in the socket starts erased.
  if (model == FindSimEepromModel(stateChip)) chip_->Memory()->swap(stateContents);
}

void CSimBox::InsertChip(std::unique_ptr<CSimChip> chip) {
  chip_ = std::move(chip);
  if (chip_) chip_->SocketChanged(vcc_, config_);
}

// The file: the header, the flash, then optionally "chip NAME\n" and the
// chip's array, exactly as long as that part's.
bool CSimBox::LoadState(const std::string& path, std::string& problem, std::string& chipName,
                        std::vector<std::uint8_t>& chipContents) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    problem = "cannot open " + path;
    return false;
  }
  // Read one byte more than the longest good file holds, so a longer one shows.
  constexpr std::size_t kFlashEnd = kStateHeaderLength + kFlashSize;
  std::vector<char> data(kFlashEnd + kLongestChipLine + kLargestChip + 1);
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  const std::size_t got = static_cast<std::size_t>(in.gcount());
  problem = path + " is not a simulator state file";
  // A file shorter than header plus flash, or one with another header, is refused, and the flash
  // stays unchanged.
  if (got < kFlashEnd || !std::equal(kStateHeader, kStateHeader + kStateHeaderLength, data.begin())) return false;
  std::string name;
  std::size_t contentsAt = got;
  // Bytes past the flash must begin with a newline-ended "chip NAME" line of at most 32 bytes with
  // a nonempty name. The rest must equal SimStateSize for that model exactly. A file that ends
  // right after the flash loads with no chip.
  if (got > kFlashEnd) {
    const auto lineStart = data.begin() + kFlashEnd;
    const auto lineEnd = std::find(lineStart, data.begin() + std::min(got, kFlashEnd + kLongestChipLine), '\n');
    if (lineEnd - lineStart <= static_cast<std::ptrdiff_t>(kChipTagLength) || *lineEnd != '\n' ||
        !std::equal(kChipTag, kChipTag + kChipTagLength, lineStart)) {
      return false;
    }
    name.assign(lineStart + kChipTagLength, lineEnd);
    contentsAt = static_cast<std::size_t>(lineEnd - data.begin()) + 1;
    const SimEepromModel* model = FindSimEepromModel(name);
    if (!model || got - contentsAt != SimStateSize(*model)) return false;
  }
  problem.clear();
  std::copy_n(data.begin() + kStateHeaderLength, kFlashSize, flash_.begin());
  chipName = name;
  chipContents.assign(data.begin() + static_cast<std::ptrdiff_t>(contentsAt),
                      data.begin() + static_cast<std::ptrdiff_t>(got));
  return true;
}

bool CSimBox::SaveState(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(kStateHeader, kStateHeaderLength);
  out.write(reinterpret_cast<const char*>(flash_.data()), flash_.size());
  const std::vector<std::uint8_t>* memory = chip_ ? chip_->Memory() : nullptr;
  // A chip without memory or without a name is left out, so the file ends after the flash and
  // loads back with no chip name.
  if (memory && !chip_->Name().empty()) {
    out << kChipTag << chip_->Name() << '\n';
    out.write(reinterpret_cast<const char*>(memory->data()), static_cast<std::streamsize>(memory->size()));
  }
  return static_cast<bool>(out);
}

std::vector<std::uint8_t> CSimBox::Execute(const std::uint8_t* request, std::size_t length) {
  if (keepRequests_) requests_.emplace_back(request, request + length);
  // The box takes at most one 64-byte packet; what a request leaves out reads as 0.
  if (length == 0 || length > kFrameSize) return {};
  std::array<std::uint8_t, kFrameSize> frame{};
  std::copy_n(request, length, frame.begin());
  const std::uint8_t* f = frame.data();
  switch (f[0]) {
    case 0x00: {
      // Twelve bytes, each value big-endian: the box id, the boot major, the boot minor, then the
      // four version bytes from the flash.
      const std::uint32_t id = settings_.boxId;
      return {static_cast<std::uint8_t>(id >> 24),
              static_cast<std::uint8_t>(id >> 16),
              static_cast<std::uint8_t>(id >> 8),
              static_cast<std::uint8_t>(id),
              static_cast<std::uint8_t>(settings_.bootMajor >> 8),
              static_cast<std::uint8_t>(settings_.bootMajor),
              static_cast<std::uint8_t>(settings_.bootMinor >> 8),
              static_cast<std::uint8_t>(settings_.bootMinor),
              flash_[kVersionAt],
              flash_[kVersionAt + 1],
              flash_[kVersionAt + 2],
              flash_[kVersionAt + 3]};
    }
    case 0x01: return FlashRead(f);
    case 0x02: return {FlashWrite(f, length)};
    case 0x03: return {FlashErase(f)};
    case 0x11:
      // Bytes 5 and 6 give vcc_, big-endian. The chip is told of every supply or config change.
      vcc_ = static_cast<std::uint16_t>(f[5] << 8 | f[6]);
      if (chip_) chip_->SocketChanged(vcc_, config_);
      return {0};
    case 0x12:
      std::copy_n(f + 5, config_.size(), config_.begin());
      if (chip_) chip_->SocketChanged(vcc_, config_);
      return {0};
    case 0x13: {
      // The chip's event pin wins when the chip reports one; otherwise eventHigh decides. The
      // second byte is 0 for high and 1 for low.
      const bool high = (chip_ ? chip_->EventPin() : std::nullopt).value_or(settings_.eventHigh);
      return {0, static_cast<std::uint8_t>(high ? 0 : 1)};
    }
    case 0x14: {
      const std::uint8_t failing = PinTest(f[5]);
      // With the handlers' test parameters the box adds six bytes of detail.
      if (f[6] == 180 && f[7] == 80) return {failing, 0, 0, 0, 0, 0, 0};
      return {failing};
    }
    default: return Socket(f);
  }
}

std::uint8_t CSimBox::PinTest(std::uint8_t mask) {
  // Without a production line, only pins in failPins fail. Otherwise an empty socket fails every
  // tested pin. After insertAfter such tests, a chip of the configured model goes in, up to chips
  // of them, and gets the last set-device frame replayed.
  if (settings_.chips == 0) return settings_.failPins & mask;
  const SimEepromModel* model = FindSimEepromModel(settings_.chip);
  if (!chip_) {
    if (model && inserted_ < settings_.chips && ++testsSinceMove_ >= settings_.insertAfter) {
      InsertChip(MakeSimEeprom(*model, settings_));
      if (setDevice_[0] != 0) chip_->Execute(setDevice_.data());
      ++inserted_;
      testsSinceMove_ = 0;
    }
    return mask;
  }
  // inserted_ numbers the current chip from 1, so badChip 2 fails only the second chip and 0 fails
  // all of them. The test that reaches removeAfter still reports a result, and the removed chip's
  // memory is kept in removed_.
  const bool bad = settings_.badChip == 0 || settings_.badChip == inserted_;
  if (++testsSinceMove_ >= settings_.removeAfter) {
    if (chip_->Memory()) removed_.push_back(*chip_->Memory());
    chip_.reset();
    testsSinceMove_ = 0;
  }
  return bad ? settings_.failPins & mask : 0;
}

void CSimBox::Unplug() {
  vcc_ = 0;
  config_ = {};
  if (chip_) chip_->SocketChanged(vcc_, config_);
}

std::vector<std::uint8_t> CSimBox::FlashRead(const std::uint8_t* f) const {
  const std::uint32_t address = SimFrameAddress(f);
  // Byte 1 is the count, from 1 to 32, and the whole span must lie within
  // kProgramStart..kProgramEnd. Thirty-two bytes ending exactly at kProgramEnd are read; one byte
  // further gives an empty reply.
  const std::size_t n = f[1];
  // The bootloader never shows itself or what lies outside the firmware.
  if (n == 0 || n > kMaxFlashTransfer || address < kProgramStart || address + n - 1 > kProgramEnd) return {};
  return std::vector<std::uint8_t>(flash_.begin() + address, flash_.begin() + address + n);
}

std::uint8_t CSimBox::FlashWrite(const std::uint8_t* f, std::size_t length) {
  const std::uint32_t address = SimFrameAddress(f);
  const std::size_t n = f[1];
  // Returns 1 on refusal and 0 on success. The frame must hold 5 header bytes plus n data bytes,
  // so writing 32 bytes needs a length of at least 37.
  if (n == 0 || n > kMaxFlashTransfer || length < 5 + n) return 1;
  if (address < kProgramStart || address + n - 1 > kProgramEnd) return 1;
  const int refused = settings_.refuseWriteBlock;
  // A write is refused when its first or last byte falls in refuseWriteBlock; a negative value
  // refuses nothing.
  if (refused >= 0 && (address / kBlockSize == static_cast<std::uint32_t>(refused) ||
                       (address + n - 1) / kBlockSize == static_cast<std::uint32_t>(refused))) {
    return 1;
  }
  // Flash cells only go from 1 to 0 until erased.
  const std::uint8_t stuck = StuckValue();
  for (std::size_t k = 0; k < n; ++k) flash_[address + k] &= f[5 + k];
  RestoreStuck(stuck);
  return 0;
}

std::uint8_t CSimBox::FlashErase(const std::uint8_t* f) {
  const std::uint32_t address = SimFrameAddress(f);
  const std::uint32_t block = address / kBlockSize;
  // kProgramStart counts as a block start even when it is not aligned. The erase then runs to the
  // end of that block, clamped at kProgramEnd, and leaves the part below kProgramStart as it was.
  const bool blockStart = address % kBlockSize == 0 || address == kProgramStart;
  if (address < kProgramStart || address > kProgramEnd || !blockStart) return 1;
  if (static_cast<int>(block) == settings_.refuseEraseBlock) return 1;
  const std::uint32_t end = std::min<std::uint32_t>((block + 1) * kBlockSize - 1, kProgramEnd);
  const std::uint8_t stuck = StuckValue();
  std::fill(flash_.begin() + address, flash_.begin() + end + 1, 0xFF);
  RestoreStuck(stuck);
  return 0;
}

std::uint8_t CSimBox::StuckValue() const { return settings_.stuckAddress >= 0 ? flash_[settings_.stuckAddress] : 0; }

void CSimBox::RestoreStuck(std::uint8_t value) {
  if (settings_.stuckAddress >= 0) flash_[settings_.stuckAddress] = value;
}

// An empty socket: nothing answers on the bus.
std::vector<std::uint8_t> CSimBox::Socket(const std::uint8_t* f) {
  // Set-device frames are kept even while a chip is inserted, so PinTest can replay the last one
  // into a newly inserted chip.
  if (f[0] == simtwowire::kSetDevice || f[0] == 0x56) std::copy_n(f, kFrameSize, setDevice_.begin());
  if (chip_) return chip_->Execute(f);
  // The count is byte 1, capped at 32. Example: 0x24 with count 4 replies 1 and then four 0xFF
  // bytes.
  const std::size_t n = std::min<std::size_t>(f[1], kMaxFlashTransfer);
  switch (f[0]) {
    case 0x24: {
      std::vector<std::uint8_t> reply(n + 1, 0xFF);
      reply[0] = 1;  // no acknowledge
      return reply;
    }
    case 0x25:
    case 0x55: return {0};
    case 0x26:
    case 0x56: return {f[5], 0, 0};
    case 0x54: return std::vector<std::uint8_t>(n, 0xFF);
    case 0x94: return {1};
    default: return {};
  }
}
