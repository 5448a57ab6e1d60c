#pragma once

#include "app/wx/PatternDoc.h"

/// A bin pattern document: one byte per word, no header.
class CBinDoc : public CPatternDoc {
 public:
  CBinDoc() : CPatternDoc(CPatternDocument::Kind::Bin) {}
};
