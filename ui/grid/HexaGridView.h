#pragma once

#include "app/commands/CommandIds.h"
#include "ui/grid/GridView.h"

/// The DUT buffer in the device document's window, with context menu 324.
class CHexaGridView : public CGridView {
 public:
  static constexpr int kMenuResource = 324;
  static constexpr int kCmdRead = cmd::kDeviceRead;
  static constexpr int kCmdWrite = cmd::kDeviceWrite;
  static constexpr int kCmdVerify = cmd::kDeviceVerify;
  static constexpr int kCmdEraseBuffer = cmd::kEraseDut;
  static constexpr int kCmdChecksum = cmd::kDutChecksum;
  static const GridMenu kMenu;

  CHexaGridView();
};
