#pragma once

#include "app/commands/CommandIds.h"
#include "ui/grid/GridView.h"

/// The pattern buffer in a pattern document's window, with context menu 325.
class CHexFileGridView : public CGridView {
 public:
  static constexpr int kMenuResource = 325;
  static constexpr int kCmdCopyToBuffer = cmd::kCopyFromPattern;
  static constexpr int kCmdCopyFromBuffer = cmd::kCopyToPattern;
  static constexpr int kCmdErase = cmd::kErasePattern;
  static constexpr int kCmdChecksum = cmd::kPatternChecksum;
  static const GridMenu kMenu;

  CHexFileGridView();
};
