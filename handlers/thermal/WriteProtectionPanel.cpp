/*
 * Holds the protection dialog's buttons and the cached flags behind them. Buttons picks the button
 * set by chip, and Open reads the flags that Enabled and Press rely on. Enabled derives each
 * button's state only from those cached flags. Press runs the command and then rereads the
 * affected flags, so the cache follows the chip.
 */
#include "WriteProtectionPanel.h"

namespace {

// Block to button id; BlockOf is the inverse and gives -1 for any other id.
constexpr int kBlockButtons[CWriteProtection::kBlocks] = {
    CWriteProtectionPanel::kSetSwp0, CWriteProtectionPanel::kSetSwp1, CWriteProtectionPanel::kSetSwp2,
    CWriteProtectionPanel::kSetSwp3};

}  // namespace

const std::vector<CWriteProtectionPanel::Button>& CWriteProtectionPanel::Buttons(const thermal::Variant& chip) {
  static const std::vector<Button> single = {
      {kSetRswp, "Set RSWP", "Set RSWP", "Use this button to set the Reversible Software Write Protection feature"},
      {kClearRswp, "Clear RSWP", "Clear RWSP",
       "Use this button to clear the Reversible Software Write Protection feature"},
      {kSetPswp, "Set PSWP", "Set PSWP",
       "Use this button to set the Permanent Software Write Protection feature\nATTENTION! You can not clear this "
       "flag"},
  };
  static const std::vector<Button> banked = {
      {kSetSwp0, "Set SWP 0", "Set SWP for block 0", "Use this button to set the SWP for block 0"},
      {kSetSwp1, "Set SWP 1", "Set SWP for block 1", "Use this button to set the SWP for block 1"},
      {kSetSwp2, "Set SWP 2", "Set SWP for block 2", "Use this button to set the SWP for block 2"},
      {kSetSwp3, "Set SWP 3", "Set SWP for block 3", "Use this button to set the SWP for block 3"},
      {kClearAllSwp, "Clear ALL SWP", "Clear SWP for all blocks", "Use this button to clear the SWP for all blocks"},
  };
  // Both tables are built once, on the first call.
  return chip.banked ? banked : single;
}

std::u16string CWriteProtectionPanel::TipDescription(const thermal::Variant& chip, int id) {
  for (const Button& b : Buttons(chip)) {
    if (b.id == id) return bus::Text("%s", b.tipDescription);
  }
  // An id not in the chip's set has no tip.
  return {};
}

int CWriteProtectionPanel::BlockOf(int id) {
  for (int block = 0; block < CWriteProtection::kBlocks; ++block) {
    if (kBlockButtons[block] == id) return block;
  }
  return -1;
}

void CWriteProtectionPanel::ReadBlocks() {
  for (int block = 0; block < CWriteProtection::kBlocks; ++block) {
    blockSet_[static_cast<std::size_t>(block)] = protection_.ReadSwp(block);
  }
}

void CWriteProtectionPanel::ReadSingleArrayFlags() {
  pswpSet_ = protection_.ReadPswp();
  // With PSWP set, RSWP is not probed and is taken as clear, whereas Open probes both.
  rswpSet_ = pswpSet_ ? false : protection_.ReadRswp();
}

void CWriteProtectionPanel::Open() {
  if (protection_.Chip().banked) {
    ReadBlocks();
    return;
  }
  pswpSet_ = protection_.ReadPswp();
  rswpSet_ = protection_.ReadRswp();
}

bool CWriteProtectionPanel::Enabled(int id) const {
  if (protection_.Chip().banked) {
    // On the banked chip, clear-all is always enabled.
    if (id == kClearAllSwp) return true;
    const int block = BlockOf(id);
    // A block's set button is enabled only while that block is unprotected.
    return block >= 0 && !BlockSet(block);
  }
  switch (id) {
    // A set PSWP disables all three single-array buttons, since it cannot be cleared.
    case kSetRswp: return !rswpSet_ && !pswpSet_;
    case kClearRswp: return rswpSet_ && !pswpSet_;
    case kSetPswp: return !pswpSet_;
    // Ids belonging to the other chip are disabled, so Press ignores them.
    default: return false;
  }
}

void CWriteProtectionPanel::Press(int id) {
  // Passing Enabled guarantees that BlockOf below finds a block, never -1.
  if (!Enabled(id)) return;
  if (protection_.Chip().banked) {
    if (id == kClearAllSwp) {
      protection_.ClearAllSwp();
      ReadBlocks();
      return;
    }
    const int block = BlockOf(id);
    protection_.SetSwp(block);
    // Only the block just set is probed again.
    blockSet_[static_cast<std::size_t>(block)] = protection_.ReadSwp(block);
    return;
  }
  switch (id) {
    case kSetRswp: protection_.SetRswp(); break;
    case kClearRswp: protection_.ClearRswp(); break;
    // Only kSetPswp reaches this default, because Enabled rejected every other id.
    default: protection_.SetPswp(); break;
  }
  ReadSingleArrayFlags();
}
