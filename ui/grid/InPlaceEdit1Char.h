#pragma once

#include "ui/grid/InPlaceEdit.h"

/// The editor of a character cell: any character, as many as the word holds.
class CInPlaceEdit1Char : public CInPlaceEdit {
 public:
  using CInPlaceEdit::CInPlaceEdit;
};
