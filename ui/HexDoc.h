#pragma once

#include "app/wx/PatternDoc.h"

/// An Intel HEX pattern document.
class CHexDoc : public CPatternDoc {
 public:
  CHexDoc() : CPatternDoc(CPatternDocument::Kind::Hex) {}
};
