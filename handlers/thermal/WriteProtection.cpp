/*
 * Reads and sets the software write-protection flags. A flag read probes the flag's reserved
 * address, and a non-acknowledged probe means protected. A protect command points the box's
 * set-device at the reserved address with a one-byte transfer and sends. It then restores the
 * memory array's address and page size and waits kSettleMs. Both run behind the pin test with the
 * wait cursor shown, and block operations reject block numbers outside 0-3 before touching the
 * bus.
 */
#include "WriteProtection.h"

namespace {

// Reserved bus addresses of the protect commands (write form).
constexpr std::uint8_t kRswp = 0x62;
constexpr std::uint8_t kClearRswp = 0x66;
constexpr std::uint8_t kPswp = 0x60;
// Block 0 shares the RSWP address and block 3 the PSWP address; kClearAll below is the same
// address as kClearRswp.
constexpr std::uint8_t kBlockAddress[CWriteProtection::kBlocks] = {0x62, 0x68, 0x6A, 0x60};
constexpr std::uint8_t kClearAll = 0x66;
// Protect commands go out as a single byte.
constexpr std::uint8_t kProtectTransfer = 1;

// A flag read logs the flag and its state, a protect command what it did.
constexpr char kFlagSet[] = "Reading %s ... The flag is set";
constexpr char kFlagNotSet[] = "Reading %s ... The flag is not set";
constexpr char kCommandDone[] = "%s ... Done";
constexpr char kRswpFlag[] = "RSWP flag";
constexpr char kPswpFlag[] = "PSWP flag";
constexpr char kBlockFlag[] = "SWP flag for block %d";
constexpr char kSettingRswp[] = "Setting the RSWP";
constexpr char kClearingRswp[] = "Clearing the RSWP";
constexpr char kSettingPswp[] = "Setting the PSWP";
constexpr char kSettingBlock[] = "Setting the SWP for block %d";
constexpr char kClearingAll[] = "Clearing all SWPs";
constexpr char kBadReadBlock[] = "ERROR (DoReadSWP): Invalid block (%d)!";
constexpr char kBadSetBlock[] = "ERROR (DoSetSWP): Invalid block (%d)!";

bool IsBlock(int block) { return block >= 0 && block < CWriteProtection::kBlocks; }

// Formats the block number into the text and narrows it for the log.
std::string ForBlock(const char* format, int block) { return bus::Narrow(bus::Text(format, block).c_str()); }

/// Shows the wait cursor for the life of one flag read or command.
class Busy {
 public:
  // The cursor is reset on every return path, including the early returns after a failed pin test.
  explicit Busy(CSensorPort& port) : port_(port) { port_.Busy(true); }
  ~Busy() { port_.Busy(false); }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  CSensorPort& port_;
};

}  // namespace

bool CWriteProtection::ReadFlag(std::uint8_t address, bool highVoltage, const std::string& flag) {
  const Busy busy(box_.Port());
  // A failed pin test reports the flag as not set without probing.
  if (!box_.Port().CheckPins()) return false;
  box_.PowerUp(highVoltage);
  bool set = false;
  // An empty result means the probe itself failed: the flag stays false and nothing is logged.
  if (const std::optional<bool> acknowledged = box_.Acknowledges(address)) {
    set = !*acknowledged;
    box_.Port().Log(bus::Text(set ? kFlagSet : kFlagNotSet, flag.c_str()));
  }
  box_.PowerDown();
  return set;
}

void CWriteProtection::Protect(std::uint8_t address, bool highVoltage, int secondConfig, const std::string& action) {
  const Busy busy(box_.Port());
  if (!box_.Port().CheckPins()) return;
  // Retargeting first sends the command to the reserved address rather than the memory array.
  box_.SetDevice(address, kProtectTransfer);
  // The RSWP clear passes kClearConfig here; every other command passes kSocketConfig.
  box_.PowerUp(highVoltage, secondConfig);
  if (box_.SendProtectCommand()) box_.Port().Log(bus::Text(kCommandDone, action.c_str()));
  box_.PowerDown();
  // Without this restore, the next read or write would still go to the protect address with
  // one-byte transfers.
  box_.SetDevice(thermal::kArrayAddress, pageSize_);
  // The pause follows every command that passed the pin test, whether or not it went out.
  box_.Port().Pause(kSettleMs);
}

// RSWP is probed with high voltage on A0, PSWP without.
bool CWriteProtection::ReadRswp() { return ReadFlag(kRswp, true, kRswpFlag); }

bool CWriteProtection::ReadPswp() { return ReadFlag(kPswp, false, kPswpFlag); }

void CWriteProtection::SetRswp() { Protect(kRswp, true, CSensorBox::kSocketConfig, kSettingRswp); }

void CWriteProtection::ClearRswp() { Protect(kClearRswp, true, CSensorBox::kClearConfig, kClearingRswp); }

void CWriteProtection::SetPswp() { Protect(kPswp, false, CSensorBox::kSocketConfig, kSettingPswp); }

bool CWriteProtection::ReadSwp(int block) {
  if (!IsBlock(block)) {
    // Nothing is probed for a block the chip does not have.
    box_.Port().Log(bus::Text(kBadReadBlock, block));
    return false;
  }
  // Every block is probed with high voltage on A0.
  return ReadFlag(kBlockAddress[block], true, ForBlock(kBlockFlag, block));
}

void CWriteProtection::SetSwp(int block) {
  if (!IsBlock(block)) {
    // Sent to the memory array, the command would overwrite its first byte.
    box_.Port().Log(bus::Text(kBadSetBlock, block));
    return;
  }
  Protect(kBlockAddress[block], true, CSensorBox::kSocketConfig, ForBlock(kSettingBlock, block));
}

void CWriteProtection::ClearAllSwp() { Protect(kClearAll, true, CSensorBox::kSocketConfig, kClearingAll); }
