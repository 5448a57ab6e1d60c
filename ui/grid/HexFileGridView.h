#pragma once

#include "ui/grid/GridView.h"

/// The pattern buffer in a pattern document's window, with context menu 325.
class CHexFileGridView : public CGridView {
 public:
  static constexpr int kMenuResource = 325;
  static constexpr int kCmdCopyToBuffer = 61320;
  static constexpr int kCmdCopyFromBuffer = 61321;
  static constexpr int kCmdErase = 61322;
  static constexpr int kCmdChecksum = 61323;
  static const GridMenu kMenu;

  CHexFileGridView();
};
