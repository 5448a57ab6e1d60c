// What the software protection dialog shows and does, apart from its
// window: the flags read from the chip, which buttons are enabled, what each
// button runs and what is read again after it, and the buttons' texts.
#pragma once

#include <array>
#include <vector>

#include "WriteProtection.h"

class CWriteProtectionPanel {
 public:
  // Control ids of the dialog's buttons.
  static constexpr int kSetRswp = 1001;
  static constexpr int kSetPswp = 1002;
  static constexpr int kClearRswp = 1003;
  static constexpr int kSetSwp0 = 1001;
  static constexpr int kSetSwp1 = 1002;
  static constexpr int kClearAllSwp = 1003;
  static constexpr int kSetSwp2 = 1004;
  static constexpr int kSetSwp3 = 1005;

  /// A button of the dialog with its tooltip.
  struct Button {
    int id;
    const char* text;
    const char* tipTitle;
    const char* tipDescription;
  };

  explicit CWriteProtectionPanel(CWriteProtection& protection) : protection_(protection) {}

  /// The chip's buttons in the order the dialog lays them out.
  static const std::vector<Button>& Buttons(const thermal::Variant& chip);
  /// The tooltip description of a control; empty for a control without one.
  static std::u16string TipDescription(const thermal::Variant& chip, int id);

  /// Reads every flag of the chip, as the dialog does before it opens.
  void Open();
  /// Whether the button may be pressed now.
  bool Enabled(int id) const;
  /// Runs the button's command and reads again what it may have changed.
  /// A button that is not enabled does nothing.
  void Press(int id);

  bool RswpSet() const { return rswpSet_; }
  bool PswpSet() const { return pswpSet_; }
  bool BlockSet(int block) const { return blockSet_[static_cast<std::size_t>(block)]; }

 private:
  /// The block a two-bank button protects, or -1 for another control.
  static int BlockOf(int id);
  void ReadBlocks();
  /// After a command on the single-array chip: the permanent flag first; the
  /// reversible one counts as not set once the permanent one is.
  void ReadSingleArrayFlags();

  CWriteProtection& protection_;
  bool rswpSet_ = false;
  bool pswpSet_ = false;
  std::array<bool, CWriteProtection::kBlocks> blockSet_{};
};
