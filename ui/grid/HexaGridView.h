#pragma once

#include "ui/grid/GridView.h"

/// The DUT buffer in the device document's window, with context menu 324.
class CHexaGridView : public CGridView {
 public:
  static constexpr int kMenuResource = 324;
  static constexpr int kCmdRead = 32000;
  static constexpr int kCmdWrite = 32001;
  static constexpr int kCmdVerify = 32002;
  static constexpr int kCmdEraseBuffer = 61310;
  static constexpr int kCmdChecksum = 61315;
  static const GridMenu kMenu;

  CHexaGridView();
};
