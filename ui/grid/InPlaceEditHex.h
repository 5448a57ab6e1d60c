#pragma once

#include "ui/grid/InPlaceEdit.h"

/// The editor of a hex cell: printable characters other than hex digits are refused.
class CInPlaceEditHex : public CInPlaceEdit {
 public:
  using CInPlaceEdit::CInPlaceEdit;

 protected:
  bool IsCharAllowed(char16_t c) const override;
};
