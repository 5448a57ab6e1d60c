#include "WriteProtection.h"

namespace {

// Reserved bus addresses of the protect commands (write form).
constexpr std::uint8_t kRswp = 0x62;
constexpr std::uint8_t kClearRswp = 0x66;
constexpr std::uint8_t kPswp = 0x60;
constexpr std::uint8_t kBlockAddress[CWriteProtection::kBlocks] = {0x62, 0x68, 0x6A, 0x60};
constexpr std::uint8_t kClearAll = 0x66;
constexpr std::uint8_t kProtectTransfer = 1;

constexpr char kRswpSet[] = "Reading RSWP flag ... The flag is set";
constexpr char kRswpNotSet[] = "Reading RSWP flag ... The flag is not set";
constexpr char kPswpSet[] = "Reading PSWP flag ... The flag is set";
constexpr char kPswpNotSet[] = "Reading PSWP flag ... The flag is not set";
constexpr char kBlockSet[] = "Reading SWP flag for block %d ... The flag is set";
constexpr char kBlockNotSet[] = "Reading SWP flag for block %d ... The flag is not set";
constexpr char kSetRswpDone[] = "Setting the RSWP ... Done";
constexpr char kClearRswpDone[] = "Clearing the RSWP ... Done";
constexpr char kSetPswpDone[] = "Setting the PSWP ... Done";
constexpr char kSetBlockDone[] = "Setting the SWP for block %d ... Done";
constexpr char kClearAllDone[] = "Clearing all SWPs ... Done";
constexpr char kBadReadBlock[] = "ERROR (DoReadSWP): Invalid block (%d)!";
constexpr char kBadSetBlock[] = "ERROR (DoSetSWP): Invalid block (%d)!";

bool IsBlock(int block) { return block >= 0 && block < CWriteProtection::kBlocks; }

/// Shows the wait cursor for the life of one flag read or command.
class Busy {
public:
  explicit Busy(CSensorPort& port) : port_(port) { port_.Busy(true); }
  ~Busy() { port_.Busy(false); }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

private:
  CSensorPort& port_;
};

}  // namespace

bool CWriteProtection::ReadFlag(std::uint8_t address, bool highVoltage, const std::u16string& setLine,
                                const std::u16string& notSetLine) {
  const Busy busy(box_.Port());
  if (!box_.Port().CheckPins()) return false;
  box_.PowerUp(highVoltage);
  bool set = false;
  if (const std::optional<bool> acknowledged = box_.Acknowledges(address)) {
    set = !*acknowledged;
    box_.Port().Log(set ? setLine : notSetLine);
  }
  box_.PowerDown();
  return set;
}

void CWriteProtection::Protect(std::uint8_t address, bool highVoltage, int secondConfig, const std::u16string& done) {
  const Busy busy(box_.Port());
  if (!box_.Port().CheckPins()) return;
  box_.SetDevice(address, kProtectTransfer);
  box_.PowerUp(highVoltage, secondConfig);
  if (box_.SendProtectCommand()) box_.Port().Log(done);
  box_.PowerDown();
  box_.SetDevice(thermal::kArrayAddress, pageSize_);
  box_.Port().Pause(kSettleMs);
}

bool CWriteProtection::ReadRswp() {
  return ReadFlag(kRswp, true, bus::Text("%s", kRswpSet), bus::Text("%s", kRswpNotSet));
}

bool CWriteProtection::ReadPswp() {
  return ReadFlag(kPswp, false, bus::Text("%s", kPswpSet), bus::Text("%s", kPswpNotSet));
}

void CWriteProtection::SetRswp() { Protect(kRswp, true, CSensorBox::kSocketConfig, bus::Text("%s", kSetRswpDone)); }

void CWriteProtection::ClearRswp() {
  Protect(kClearRswp, true, CSensorBox::kClearConfig, bus::Text("%s", kClearRswpDone));
}

void CWriteProtection::SetPswp() { Protect(kPswp, false, CSensorBox::kSocketConfig, bus::Text("%s", kSetPswpDone)); }

bool CWriteProtection::ReadSwp(int block) {
  if (!IsBlock(block)) {
    // Nothing is probed for a block the chip does not have.
    box_.Port().Log(bus::Text(kBadReadBlock, block));
    return false;
  }
  return ReadFlag(kBlockAddress[block], true, bus::Text(kBlockSet, block), bus::Text(kBlockNotSet, block));
}

void CWriteProtection::SetSwp(int block) {
  if (!IsBlock(block)) {
    // Sent to the memory array, the command would overwrite its first byte.
    box_.Port().Log(bus::Text(kBadSetBlock, block));
    return;
  }
  Protect(kBlockAddress[block], true, CSensorBox::kSocketConfig, bus::Text(kSetBlockDone, block));
}

void CWriteProtection::ClearAllSwp() {
  Protect(kClearAll, true, CSensorBox::kSocketConfig, bus::Text("%s", kClearAllDone));
}
